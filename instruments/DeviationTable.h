#pragma once
// The compass deviation card of the vessel: the deviation in degrees at compass headings 0,
// 10, ... 360 (the last entry repeats the first), read from "DEVN.DAT" in the data folder
// "MyData/Magnetic Variation" (37 lines, one number each), and the colours of its graph.
//
// An entry is what is added to a magnetic heading to give the compass heading, as the vessel
// dialog writes the file. Between the card's headings the deviation is interpolated linearly.
// The conversions are exact inverses of each other: the card is indexed by compass heading,
// so magnetic = compass - deviation(compass), and a magnetic heading is turned into the
// compass heading whose own deviation leads back to it.
//
// The main frame owns one and lends it to the vessel dialog and the route editor.

#include <cstdint>
#include <string>

class CMagHdgDevnGraph {
public:
    static constexpr const char* kFileName = "DEVN.DAT";
    static constexpr int kEntries = 37;

    // Results of LoadDeviationTable.
    static constexpr int kLoaded = 1;
    static constexpr int kFileEndedEarly = 244;  // the entries read so far are kept
    static constexpr int kCannotOpen = 245;      // the table is unchanged

    CMagHdgDevnGraph();
    virtual ~CMagHdgDevnGraph();

    // Reads "DEVN.DAT" of the data folder (the folder is created when missing).
    int LoadDeviationTable();
    // The same for a given file.
    int LoadDeviationFile(const std::string& path);

    // The deviation at a whole-degree compass heading: the card's entry at a multiple of 10,
    // else interpolated. Any heading is taken modulo 360.
    double GetDeviation(int compassHeading) const;
    // The same at any compass heading in degrees.
    double DeviationAt(double compassHeading) const;

    // Compass heading of a magnetic heading, and the reverse; degrees, 0 <= h < 360.
    double CompassFromMagnetic(double magneticHeading) const;
    double MagneticFromCompass(double compassHeading) const;

    // Largest absolute entry, at least DBL_MIN (so a graph can scale by it).
    void UpdateMaxDeviation();

    bool m_show = true;
    std::uint32_t m_colour1 = 0xFFFFFF;  // white
    std::uint32_t m_colour2 = 0x000000;  // black
    std::uint32_t m_colour3 = 0x000000;  // black
    std::uint32_t m_colour4 = 0xFF0000;  // blue (red in the low byte)
    std::uint32_t m_colour5 = 0x0000FF;  // red
    std::int32_t m_changed = 0;          // cleared by a load
    double m_deviation[kEntries] = {};
    double m_largestDeviation;
};
