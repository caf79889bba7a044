#include "tides/TideSetUp.h"

#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TidalDiamond.h"

#include <mutex>

namespace {

// The year's tables with the user's tide data files and the standard ports' high and low
// waters: the part of the set-up a worker may do apart from the objects in use.
void SetUpYearTables(CNP159& tides, CStandardPortList& standardPorts, int year)
{
    if (year != 0)
        tides.SetUpYear(year);
    else
        tides.SetUpYear();
    // The user's tide data files of the year, where there are any, replace the built-in ports
    // of the same number and add their own.
    tides.LoadDataFilePorts();
    LoadBuiltInHighLowWaters(standardPorts, tides);
}

}  // namespace

std::vector<std::string> SetUpProgramTides(CNP159& tides, CStandardPortList& standardPorts, CTidalDiamond& diamonds,
                                           DiamondSource source, int year)
{
    // The port the user chose, kept in the settings by its number and name, is shown again on
    // the new tables; one they lack is said as New Year says it.
    const CNP159::PortChoice chosen = tides.ChosenPort();
    SetUpYearTables(tides, standardPorts, year);
    tides.ShowChosenPort(chosen);
    if (source == DiamondSource::BuiltIn)
        diamonds.LoadBuiltInDiamonds();
    else if (diamonds.diamonds.empty())
        diamonds.ReadDiamondFile();
    // Every diamond is linked to its standard port; one whose port has no high and low waters
    // shows no stream.
    return diamonds.WriteMissingPorts(standardPorts, tides);
}

std::unique_ptr<YearTides> PrepareYearTides(int year)
{
    auto prepared = std::make_unique<YearTides>();
    SetUpYearTables(prepared->tides, prepared->standardPorts, year);
    return prepared;
}

std::vector<std::string> AdoptYearTides(YearTides& prepared, CNP159& tides, CStandardPortList& standardPorts,
                                        CTidalDiamond& diamonds)
{
    std::lock_guard<std::mutex> lock(diamonds.StreamMutex());
    tides.TakeTablesFrom(prepared.tides);
    standardPorts.ports.swap(prepared.standardPorts.ports);
    standardPorts.currentIndex = -1;
    for (std::string& message : prepared.standardPorts.TakeMessages())
        standardPorts.AddMessage(std::move(message));
    return diamonds.WriteMissingPorts(standardPorts, tides);
}

std::string TakeTideDataNotice(CNP159& tides, CStandardPortList& standardPorts,
                               const std::vector<std::string>& missingPorts)
{
    std::vector<std::string> problems = tides.TakeMessages();
    for (std::string& line : standardPorts.TakeMessages())
        problems.push_back(std::move(line));
    if (!missingPorts.empty()) {
        std::string codes;
        for (const std::string& code : missingPorts)
            codes += (codes.empty() ? "" : ", ") + code;
        problems.push_back("Tidal diamonds refer to standard ports without high and low waters (" + codes +
                           "); they show no stream.");
    }
    if (problems.empty())
        return {};
    std::string text = "Some tide data could not be used:";
    for (const std::string& problem : problems)
        text += "\n" + problem;
    return text;
}
