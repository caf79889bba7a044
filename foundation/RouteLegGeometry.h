#pragma once
// Geometry of route position lists and route corridors in grid coordinates: where a point lies
// against a straight leg or a circular turn, points offset to either side of a track, corridor
// corners, and the arc that joins two legs at a corner.
//
// Metres and grid bearings (from +y clockwise, radians). Cross-track offsets are positive to
// the right of the direction of travel. Chainage is in kilometres: metres / 1000 added to the
// chainage of the element's start.

#include <cstdint>

#include "foundation/XY.h"

// A turn between two legs.
struct TurnArcDef {
    double radius = 0.0;        // metres: input of MakeTurnArc, output of FitTurnArc
    double centreX = 0.0;
    double centreY = 0.0;
    double startX = 0.0;        // first tangent point (MakeTurnArc only)
    double startY = 0.0;
    double endX = 0.0;          // second tangent point (MakeTurnArc only)
    double endY = 0.0;
    double reserved1 = 0.0;     // kept for the routes part; the turn functions leave them alone
    double reserved2 = 0.0;
    double startAngle = 0.0;    // bearing from the centre to the arc's start, [0, 2 pi)
    double endAngle = 0.0;      // startAngle + side x courseChange, not reduced
    double cornerAngle = 0.0;   // angle between the legs at the corner (MakeTurnArc only)
    double courseChange = 0.0;  // pi - cornerAngle (MakeTurnArc only)
    double arcLength = 0.0;     // courseChange x radius
    std::int8_t side = 0;       // +1 turning right (clockwise), -1 turning left
};

// Result of ProjectOntoLeg.
enum LEG_POSITION : int {
    LEG_NO_POSITION = -3,  // the point 0, 0 means "no position"; every out is 0
    LEG_BEFORE_START = -1,
    LEG_ALONG = 0,
    LEG_BEYOND_END = 1,
};

// Projects (x, y) onto the leg starting at (startX, startY) with the given bearing (as its sine
// and cosine) and length, travelled forward (direction 1) or in reverse (any other value).
// Each out the caller supplies is written: chainage (km), distance along, offset (right +) and
// distance to go. Before the start the distance to go is the distance back to the start.
int ProjectOntoLeg(double x, double y, double startX, double startY, double startChainage,
                   double sinBearing, double cosBearing, double length, int direction,
                   double* chainage, double* along, double* offset, double* toGo);

// As ProjectOntoLeg for the leg from (startX, startY) to (endX, endY), forward, chainage 0.
int ProjectOntoLegPoints(double x, double y, double startX, double startY, double endX,
                         double endY, double* along, double* offset, double* toGo);

// Projects (x, y) onto the arc about (centreX, centreY) from angle1 to angle2 (bearings from the
// centre), travelled clockwise (direction 1) or anticlockwise. Returns 0 with the outs set when
// the point's bearing from the centre lies within the arc; 1 past its high end or -1 before
// its low end, with the outs untouched. The heading of travel there is in degrees [0, 360).
int ProjectOntoArc(double x, double y, double centreX, double centreY, double startChainage,
                   double arcLength, double radius, double angle1, double angle2, int direction,
                   double* chainage, double& along, double* offset, double* headingDegrees);

// The points `left` metres to the left and `right` metres to the right of (x, y) across a track
// of the given bearing (as sine and cosine, or as the bearing itself).
void GetOffsetPoints(double x, double y, double sinBearing, double cosBearing, double left,
                     double right, tagXY* leftPoint, tagXY* rightPoint);
void GetOffsetPointsAtBearing(double x, double y, double bearing, double left, double right,
                              tagXY* leftPoint, tagXY* rightPoint);

// Corners of a corridor of the given half-widths at the corner point between the leg from the
// previous point and the leg to the next: where the offset lines of the two legs meet. When
// the legs are in line (or reversed) the offset lines never meet, and the corner is the offset
// point of the corner across the first leg.
void GetCorridorCorners(double previousX, double previousY, double cornerX, double cornerY,
                        double nextX, double nextY, double leftHalfWidth, double rightHalfWidth,
                        tagXY* leftCorner, tagXY* rightCorner);

// Fills the turn of the given radius at the corner between the leg from the previous point
// and the leg to the next. Nothing happens unless the radius is above 0; a full reversal sets
// only side and cornerAngle.
void MakeTurnArc(double previousX, double previousY, double cornerX, double cornerY, double nextX,
                 double nextY, TurnArcDef& arc);

// Fits a turn between the end of the first leg and the start of the second, around the corner
// where the legs' lines meet. False when the legs are parallel or in line.
bool FitTurnArc(const tagXY& firstStart, const tagXY& firstEnd, const tagXY& secondStart,
                const tagXY& secondEnd, tagXY& corner, TurnArcDef& arc);
