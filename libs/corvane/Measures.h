#pragma once
// The measuring and sketch objects a host hands the geographic view while painting over it: a
// divider between two grid points, a list of bearing lines, and a set of digitised lines. The
// host owns them; the view reads them and stores nothing.
//
// Ends are grid metres (easting x, northing y); bearings radians clockwise from grid north;
// ranges metres; colours Windows colour values.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/XY.h"
#include "geodesy/Spheroid.h"
#include "libs/corvane/Export.h"

namespace corvane {

struct CORVANE_EXPORT CDivider {
    CSpheroid spheroid;  // for the great-circle label position
    tagXY start, end;
    double range = 0.0;
    double bearing = 0.0;
    std::uint8_t greatCircle = 0;
    std::uint8_t active = 0;
    std::uint8_t singleEnded = 0;

    // Where the label of a two-ended divider goes: the plane mid-point, or with the
    // great-circle flag the point half the range along the bearing from the start, the start
    // taken as longitude (x) and latitude (y) in radians, returned the same way.
    tagXY GetMidPoint() const;
};

struct CORVANE_EXPORT EBLDef {
    const CSpheroid* spheroid = nullptr;
    const std::uint8_t* greatCircle = nullptr;  // the host's shared setting
    tagXY start, end;
    std::uint8_t kind = 0;  // 1: single-ended (origin and end); else measured between two points
    double bearing = 0.0;
    double range = 0.0;
    std::string name;
    std::string secondTexts[2];
    std::uint8_t label = 0;       // 1: labelled
    std::uint8_t secondText = 1;  // 1: the first of the second texts, else the other
    std::uint8_t endMarker = 1;   // 1: arrow head, else a point symbol
    std::int16_t penStyle = 0;
    std::int16_t penWidth = 1;
    std::uint32_t colour = 0;
    int symbolType = 3;

    tagXY GetMidPoint() const;
    // The label: the name and the chosen second text on two lines.
    std::string LabelText() const;
};

using CEBLList = std::vector<EBLDef*>;

struct DigRecord {
    double easting = 0.0;
    double northing = 0.0;
    std::int16_t colour = 0;  // index of the view's colour table; negative: move, no line
};

struct CDig {
    std::vector<DigRecord> records;
    std::uint8_t busy = 0;   // 0 when the set may be drawn
    std::uint8_t valid = 0;  // 1 when the set may be drawn
};

// The label texts of a measurement.
std::string RangeText(double metres);
std::string BearingText(double radians);
// The side of an end label by the bearing: right 45-135, below 135-225, left 225-315, else above.
int LabelSideForBearing(double radians);

// The view's colour table of digitised lines: 1 to 255 the colour index one lower, 256 the
// system's button face, 257 white, any other black.
std::uint32_t DigColour(int index, std::uint32_t buttonFace);

}  // namespace corvane
