#pragma once
// The tide objects as the program starts them: the tide tables of the year with the user's tide
// data files, the high and low waters of the standard ports, and the tidal diamonds linked to
// those standard ports.

#include <memory>
#include <string>
#include <vector>

#include "tides/NP159.h"
#include "tides/StandardPorts.h"

class CTidalDiamond;

// Where the diamonds come from: the built-in table (the simulated-tides start) or the user's
// diamond file, read when the list is still empty.
enum class DiamondSource { BuiltIn, DiamondFile };

// Sets the tables up for `year` (the tables' year now when 0), adds the ports of the year's tide
// data files, fills the standard ports, shows the port the user chose (CNP159::ShowChosenPort)
// and links every diamond to its standard port. Returns the codes of the standard ports the
// diamonds name without high and low waters; the loaders' messages stay in `tides` and
// `standardPorts` for the caller to show.
std::vector<std::string> SetUpProgramTides(CNP159& tides, CStandardPortList& standardPorts, CTidalDiamond& diamonds,
                                           DiamondSource source, int year = 0);

// The tide objects of another year, set up apart from those in use: a worker thread prepares
// them while the windows go on with the old ones.
struct YearTides {
    CNP159 tides;
    CStandardPortList standardPorts;
};
// The tables of `year` with the user's tide data files and the standard ports' high and low
// waters, as the start-up sets them up (safe on a worker thread: touches nothing in use).
std::unique_ptr<YearTides> PrepareYearTides(int year);
// Puts prepared tables in place of those in use (keeping the tide settings and showing the port
// the user chose, as a start does) and links every diamond to its new standard port, all under
// the diamonds' stream mutex so the tidal-stream thread never sees half of it. Returns the
// diamonds' missing ports as SetUpProgramTides does; the new tables' messages (and a port
// chosen that they lack) go to `tides` and `standardPorts`, as a start's do.
std::vector<std::string> AdoptYearTides(YearTides& prepared, CNP159& tides, CStandardPortList& standardPorts,
                                        CTidalDiamond& diamonds);

// The notice of what the tide set-up could not use (ports, rows, records and lines left out,
// a port shown no more, diamonds without a standard port) in one text naming file and line;
// empty when all was used. Takes the messages of `tides` and `standardPorts`.
std::string TakeTideDataNotice(CNP159& tides, CStandardPortList& standardPorts,
                               const std::vector<std::string>& missingPorts);
