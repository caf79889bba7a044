/*
 * Turns a tidal port into label and value rows and shows them in a table titled with the port's
 * name. The rows are built apart from the window, so they can be checked without opening one.
 */
#include "outside/tide/TidalPortProperties.h"

#include "outside/tide/TideText.h"
#include "foundation/XY.h"
#include "tides/TidalPort.h"

std::vector<PropertyRow> TidalPortRows(const CTidalPort& port, CDatum* datum)
{
    std::vector<PropertyRow> rows = {{"Name", port.name}, {"Number", port.code}, {"Area", port.area}};
    const PropertyRow position = PositionTexts(tagXY{port.longitude, port.latitude}, datum);
    // The names pair with the position texts by index, so a result of two texts gives just
    // latitude and longitude. The bound of 4 in the loop keeps the index inside this array.
    static const char* const kPositionNames[] = {"Latitude", "Longitude", "Easting", "Northing"};
    for (std::size_t i = 0; i < position.size() && i < 4; ++i) rows.push_back({kPositionNames[i], position[i]});
    rows.push_back({"Mean Level", TideNumberText("%.2f m", port.meanLevel)});
    const struct {
        const char* name;
        double phase, amplitude;
    } constituents[] = {{"M2", port.m2Phase, port.m2Amplitude},
                        {"S2", port.s2Phase, port.s2Amplitude},
                        {"K1", port.k1Phase, port.k1Amplitude},
                        {"O1", port.o1Phase, port.o1Amplitude}};
    for (const auto& c : constituents)
        rows.push_back({c.name, TideNumberText("g %.1f", c.phase) + "  " + TideNumberText("H %.3f m", c.amplitude)});
    return rows;
}

void ViewTidalPort(const CTidalPort& port, CDatum* datum, QWidget* parent)
{
    ShowPropertyTable(port.name, {}, TidalPortRows(port, datum), parent);
}
