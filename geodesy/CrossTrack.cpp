// Along-track and cross-track distances of a position from a leg.
//
// Rhumb-line legs: the position is dropped perpendicularly onto the leg on the Mercator
// projection, where the leg is straight and angles are true. A position on the leg lies on it
// and one a mile off reads a mile off to a few millimetres. (Resolving the offset on the
// tangent plane at the mean latitude, as mid-latitude sailing does, read 14 m too much for a
// vessel a mile off a 45 km leg at 65°N.)
//
// Great-circle legs: a geodesic turns away from its starting course (by d² tan(lat) / 2R across
// a distance d: 130 m after 20 NM heading east at 50°N), so a plane laid along the starting
// course would report a vessel that follows the leg exactly as off track. The position is
// instead projected onto the geodesic itself: the foot of the perpendicular is found by
// Newton's steps along the exact geodesic (GeographicLib), and the cross-track is the length
// of that perpendicular, within a micrometre.

#include "geodesy/GeodesyConstants.h"
#include "geodesy/Spheroid.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <cmath>

using namespace geodesy;

namespace {

struct LegOffset {
    double length;  // of the leg
    double along;   // from the leg's start to the foot of the perpendicular
    double cross;   // positive to the right of the leg
};

LegOffset OffsetFromGeodesic(const GeographicLib::Geodesic& geodesic, double latP, double lonP, double latS,
                             double lonS, double latE, double lonE)
{
    const GeographicLib::GeodesicLine leg =
        geodesic.InverseLine(latS / kDegree, lonS / kDegree, latE / kDegree, lonE / kDegree);
    const double radius = geodesic.EquatorialRadius();
    const double pLat = latP / kDegree, pLon = lonP / kDegree;
    double s = 0, distance = 0, angle = 0;
    for (int round = 0; round < 30; ++round) {
        double lat, lon, azimuth, toP, azimuthToP, azimuthAtP;
        leg.Position(s, lat, lon, azimuth);
        geodesic.Inverse(lat, lon, pLat, pLon, toP, azimuthToP, azimuthAtP);
        distance = toP;
        angle = (azimuthToP - azimuth) * kDegree;
        // Right spherical triangle: the foot lies this far on along the leg.
        const double step = radius * std::atan(std::tan(toP / radius) * std::cos(angle));
        s += step;
        if (std::fabs(step) < 1e-9)
            break;
    }
    return {leg.Distance(), s, distance * std::sin(angle)};
}

}  // namespace

int CSpheroid::GetCrossTrack(double lonP, double latP, double lonS, double latS, double lonE, double latE,
                             int direction, double* alongTrack, double* crossTrack, double* distanceToGo,
                             int sailingMethod) const
{
    auto store = [&](double along, double cross, double toGo) {
        if (alongTrack)
            *alongTrack = along;
        if (crossTrack)
            *crossTrack = cross;
        if (distanceToGo)
            *distanceToGo = toGo;
    };
    if (lonP == 0 && latP == 0) {  // no position
        store(0, 0, 0);
        return 0;
    }
    double length = 0, along = 0, cross = 0;
    if (sailingMethod == GreatCircle) {
        if (IsValid()) {
            const LegOffset offset = OffsetFromGeodesic(*ExactGeodesic(), latP, lonP, latS, lonS, latE, lonE);
            length = offset.length;
            along = offset.along;
            cross = offset.cross;
        }
    } else {
        double course = 0;
        GetRhumbLineCourse(latS, lonS, latE, lonE, &length, &course);
        RhumbLineOffset(latS, lonS, course, latP, lonP, along, cross);
    }
    const double toGo = length - along;

    double reportedAlong, reportedCross, reportedToGo;
    if (direction == 1) {
        reportedAlong = along;
        reportedCross = cross;
        reportedToGo = toGo;
    } else {
        reportedAlong = toGo;
        reportedCross = -cross;
        reportedToGo = along;
    }
    if (reportedAlong < 0)
        reportedToGo = 0;
    store(reportedAlong, reportedCross, reportedToGo);
    if (length < reportedAlong)
        return 1;
    if (reportedAlong < 0)
        return -1;
    return 0;
}
