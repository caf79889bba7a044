#pragma once
// A route position list: the planned line of a pipeline or cable in grid metres (the grid of
// the program's datum), with circular turns at its intermediate points, kilometre points along
// it and a corridor on each side.
//
// Every consumer walks the line the same way: straight part, arc of the next turn point,
// straight part, and so on (StraightParts). Only a line read from an RLX file may end in an
// arc; its end point then carries that arc's turn. A straight part runs from the previous point (or its second
// tangent point when it is a turn point) to the next point (or its first tangent point).
// Bearings are grid bearings from grid north clockwise in radians; kilometre points (KP) are
// kilometres from the start of the line.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/FileReadLimit.h"
#include "foundation/XY.h"

// The turn at one intermediate point.
struct RPLTurnDef {
    double radius = 0.0;  // metres; 0: no turn (a straight vertex)
    double centreEasting = 0.0;
    double centreNorthing = 0.0;
    double tp1Easting = 0.0;  // first tangent point, where the arc begins
    double tp1Northing = 0.0;
    double tp2Easting = 0.0;  // second tangent point, where the arc ends
    double tp2Northing = 0.0;
    double tp1KP = 0.0;
    double tp2KP = 0.0;
    double startAngle = 0.0;     // bearing from the centre to the first tangent point, [0, 2 pi)
    double endAngle = 0.0;       // startAngle + direction x deflection; RLX lists: [0, 2 pi)
    double includedAngle = 0.0;  // angle between the two legs, pi - deflection
    double deflection = 0.0;     // change of course, which is also the angle the arc sweeps
    double arcLength = 0.0;      // radius x deflection
    std::int32_t direction = 0;  // 1 clockwise, -1 anticlockwise, 0 not set
};

// One point of a list. For a turn point the position is the intersection point (IP) of the
// two straight legs that meet there. A fresh record is all zeros.
struct RPLDef {
    double easting = 0.0;
    double northing = 0.0;
    // The straight leg that leaves this point (from its second tangent point for a turn).
    double legLength = 0.0;
    double legBearing = 0.0;
    double legSin = 0.0;
    double legCos = 0.0;
    double legReverseBearing = 0.0;
    double kp = 0.0;  // KP of the point itself: first, last and straight vertices
    RPLTurnDef turn;
    // Where the port and starboard corridor lines arrive at and leave this point.
    tagXY portIn;
    tagXY portOut;
    tagXY stbdIn;
    tagXY stbdOut;
};

// One segment line of an RLX file: start and end in grid metres, two numbers not used, and
// the radius (0 straight, positive a clockwise arc, negative an anticlockwise arc).
struct RLXDef {
    double startEasting = 0.0;
    double startNorthing = 0.0;
    double endEasting = 0.0;
    double endNorthing = 0.0;
    double unused1 = 0.0;
    double unused2 = 0.0;
    double radius = 0.0;
};

// Where a position lies against a list (CRPL::ComputeKP).
struct RPLPosition {
    int index = -1;        // point whose straight part or arc holds the position; -1 none
    double kp = 0.0;       // kilometres
    double along = 0.0;    // metres from the start of that straight part or arc
    double offset = 0.0;   // metres, positive to starboard (right of the direction of the line)
    double toGo = 0.0;     // metres to the end of the straight part; not set on an arc
    bool onArc = false;
};

class CRPL : public std::vector<RPLDef> {
public:
    CRPL() = default;

    // The title of the list's file (no folder, no extension).
    std::string GetName() const;

    // The settings file "<title>_RPL.INI", read by position. A missing file gives the
    // defaults of a new list (ApplyDefaults); a missing line gives that line's own default.
    void ReadSettings();
    // False when the file could not be saved (the previous one is then untouched).
    [[nodiscard]] bool WriteSettings() const;
    // The settings a list takes when its settings file does not exist.
    void ApplyDefaults();

    // Reads a list file: RLX when the extension is "RLX" in any case, else one of the three
    // CSV layouts chosen by the number of fields of the first line. On success the legs,
    // turns, KPs and corridors are computed. `result` (when given) says how the file's bytes
    // came: Refused when it is past its limit (the refusal is then said already, and the file
    // is still there). RoutePositionListFile.cpp.
    bool Read(const std::string& filePath, WholeRead* result = nullptr);
    bool ReadCsvText(std::string_view bytes);
    bool ReadRlxText(std::string_view bytes);

    // The line as easting, northing pairs with every arc drawn as a run of points, the way
    // the coordinate list is written.
    std::vector<tagXY> CoordinatePoints() const;
    // The port and starboard corridor lines as drawn: straight between the corridor points,
    // round each turn at the turn's radius plus or minus the width, a point every degree.
    void CorridorLines(std::vector<tagXY>& port, std::vector<tagXY>& stbd) const;
    // Writes "<base name>_CoordList.CSV" in the Routes data folder. False with fewer than 2
    // points or when the file cannot be written; `writtenTo` gets the folder written to.
    [[nodiscard]] bool WriteCoordinateList(std::string* writtenTo = nullptr) const;
    // The text announcing a written coordinate list.
    std::string CoordinateListMessage(const std::string& folder) const;

    // ---- Geometry (RoutePositionList.cpp) ----
    // Turn and leg computation for lists read with one radius per point. A radius on the
    // first or last point, and a radius of 0 or less, gives no turn.
    void ComputeTurnsFromRadii();
    // Turn and leg computation for lists read as pairs of tangent points; false with fewer
    // than 3 points.
    bool ComputeTurnsFromTangentPoints();
    // Corridor points of every point from the current corridor widths.
    void ComputeCorridors();
    // Where (easting, northing) lies along the line: of the straight parts it lies beside and
    // the arcs whose angles hold it, the one nearest to it. Index -1 when beside no straight
    // part and within no arc, or when the list has fewer than 2 points.
    RPLPosition ComputeKP(double easting, double northing) const;

    // The straight parts and arcs of the line, in order: the start and end of each straight
    // part (ends equal when a turn follows a turn directly).
    struct Part {
        tagXY start;
        tagXY end;
        double startKP = 0.0;
        int turnIndex = -1;  // point whose turn follows this straight part; -1 none
    };
    std::vector<Part> StraightParts() const;

    std::string path;
    bool use = true;
    bool displayCorridor = false;
    double portCorridor = 0.0;  // metres
    double stbdCorridor = 0.0;  // metres
    tagPen corridorPen{0, 1, 0, 0};
    tagPen pipelinePen{0, 1, 0, 0};
    std::int16_t diameter = 0;
    double clearance = 0.0;
    double tolerance = 0.0;
};

// The leg fields of `point` for the leg from (fromE, fromN) to (toE, toN); nothing for null.
void ComputeRPLLeg(double fromE, double fromN, double toE, double toN, RPLDef* point);

// Turns one RLX segment into the leg or turn fields of the running record `point`, carrying
// the running KP and the running bearing of the line from one segment to the next.
void ComputeRLXSegment(const RLXDef& segment, double& runningKP, double& runningBearing, RPLDef& point);

// The no-value marker of a numeric field that is empty or holds "?".
inline constexpr double kRPLNoValue = 1.7976931348623157e308;
