// Locating a position (normally the own vessel's) on a route: the current leg, the along-track,
// cross-track and to-go distances and the kilometre post. The leg is kept from one position to
// the next and all legs are searched only when the position leaves the state it was found in.
//
// The states (LocateState):
//   -1 before the start of the first leg;  1 beyond the end of the last leg;
//    0 within the span of currentLeg alone;
//    2 in the gap outside a turn: beyond the end of one leg and before the start of the next.
//      currentLeg is then always the leg after the turn, whose start point is the turning
//      point: the cross-track is the distance to that point, the distance to go the whole
//      next leg, and the kilometre post that of the turning point;
//    3 inside a turn, within the spans of currentLeg and of its neighbour neighbourLeg
//      (+1 next, -1 previous).
//
// State 3 rule: the state holds while the position lies within the spans of both legs. While
// it holds, the location moves on to the next leg as soon as the position is no farther from
// the next leg's track than from the current one's (a tie goes to the later leg, as in the
// search); it never moves back to the previous leg, so the active point handed to the vessel
// only advances while the vessel rounds the turn. Along, cross, to go and the kilometre post
// are always those of currentLeg.
//
// Only the legs between placed points count, with a point being dragged where it stood: a
// route being drawn, extended or reshaped is located as it was placed (RoutePlaced.cpp).
//
// Distances are geodesics on WGS 84 (the leg taken as a geodesic), metres; the kilometre post
// is kilometres along the route.
#include <cmath>

#include "routes/Route.h"
#include "routes/RouteSpheroid.h"

int CRoute::CrossTrackOfLeg(int leg, const tagXY& p, double& along, double& cross, double& toGo) const
{
    // The legs as placed: a point the move tool drags counts where it stood (RoutePlaced.cpp).
    const tagXY s = PlacedPosition(leg + 1);
    const tagXY e = PlacedPosition(leg + 2);
    return RouteSpheroid().GetCrossTrack(p.x, p.y, s.x, s.y, e.x, e.y, 1, &along, &cross, &toGo, 0);
}

int CRoute::FindNearestLeg(const tagXY& p)
{
    if (LastPlacedLeg() < FirstPlacedLeg())
        return -1;
    int winner = -1, winnerResult = 0;
    double best = 0;
    for (int i = FirstPlacedLeg(); i <= LastPlacedLeg(); ++i) {
        double along = 0, cross = 0, toGo = 0;
        const int r = CrossTrackOfLeg(i, p, along, cross, toGo);
        const double measure = r == -1 ? std::fabs(along) + std::fabs(cross)
                             : r == 0  ? std::fabs(cross)
                                       : std::fabs(cross) + std::fabs(toGo);
        if (winner < 0 || measure <= best) {
            winner = i;
            winnerResult = r;
            best = measure;
        }
    }
    currentLeg = winner;
    const int lastLeg = LastPlacedLeg();
    if (winnerResult == 0) {
        const int neighbour = CompareNeighbourLegs(p, winner);
        if (neighbour != 0) {
            neighbourLeg = neighbour;
            locateState = kLocateOverlap;
        } else {
            locateState = kLocateOnLeg;
        }
    } else if (winnerResult == -1) {
        locateState = winner == FirstPlacedLeg() ? kLocateBefore : kLocateGap;
    } else if (winner == lastLeg) {
        locateState = kLocateBeyond;
    } else {
        // Beyond the end of a leg that is not the last: the gap at the turn into the next leg.
        currentLeg = winner + 1;
        locateState = kLocateGap;
    }
    return currentLeg;
}

int CRoute::CompareNeighbourLegs(const tagXY& p, int leg) const
{
    double along = 0, crossNext = 0, crossPrevious = 0, toGo = 0;
    // The last leg is never tested as a following leg.
    const bool next = leg + 1 < LastPlacedLeg() && CrossTrackOfLeg(leg + 1, p, along, crossNext, toGo) == 0;
    const bool previous = leg - 1 >= FirstPlacedLeg() && CrossTrackOfLeg(leg - 1, p, along, crossPrevious, toGo) == 0;
    if (next && previous)
        return crossNext > crossPrevious ? 1 : -1;
    if (next)
        return 1;
    if (previous)
        return -1;
    return 0;
}

int CRoute::UpdateOnLeg(bool search, const tagXY& p, double& kp, double& along, double& cross, double& toGo)
{
    along = cross = toGo = 0.0;
    int leg = currentLeg;
    const int r = CrossTrackOfLeg(leg, p, along, cross, toGo);
    int alongLeg = leg;
    bool holds = false;
    switch (locateState) {
    case kLocateBefore:
        holds = r == -1;
        break;
    case kLocateBeyond:
        holds = r == 1;
        break;
    case kLocateOnLeg:
        holds = r == 0 && CompareNeighbourLegs(p, leg) == 0;
        break;
    case kLocateGap:
        if (r == -1 && leg - 1 >= FirstPlacedLeg()) {
            double a = 0, c = 0, g = 0;
            if (CrossTrackOfLeg(leg - 1, p, a, c, g) == 1) {
                holds = true;
                along = a;
                cross = c;
                toGo = g;
                alongLeg = leg - 1;
            }
        }
        break;
    case kLocateOverlap: {
        const int other = leg + neighbourLeg;
        double a = 0, c = 0, g = 0;
        if (r == 0 && (neighbourLeg == 1 || neighbourLeg == -1) && other >= FirstPlacedLeg() && other <= LastPlacedLeg() &&
            CrossTrackOfLeg(other, p, a, c, g) == 0) {
            holds = true;
            if (neighbourLeg == 1 && std::fabs(c) <= std::fabs(cross)) {
                currentLeg = leg = alongLeg = other;
                neighbourLeg = -1;
                along = a;
                cross = c;
                toGo = g;
            }
        }
        break;
    }
    default:
        break;
    }
    if (!holds && !search)
        return 0;
    if (locateState == kLocateGap && !(p.x == 0.0 && p.y == 0.0)) {
        const tagXY turn = PlacedPosition(leg + 1);
        double distance = 0;
        RouteSpheroid().GetGreatCircleCourse(p.y, p.x, turn.y, turn.x, &distance, nullptr, nullptr);
        cross = std::copysign(distance, cross);
        toGo = PlacedLegDistance(leg + 1);
        along = 0.0;
        kp = PlacedKilometrePost(leg + 1);
    } else {
        kp = along / 1000.0 + PlacedKilometrePost(alongLeg + 1);
    }
    return 1;
}

int CRoute::LocateOnRoute(const tagXY& p, double& kp, double& along, double& cross, double& toGo)
{
    if (LastPlacedLeg() < FirstPlacedLeg())
        return -1;
    bool search = false;
    // Before the first leg and beyond the last hold only on the first and the last leg placed: a
    // location kept from other points (a copy's, which keeps the active point as its leg, or one
    // made before points were placed at an end) searches all legs.
    const bool endStateElsewhere = (locateState == kLocateBefore && currentLeg != FirstPlacedLeg()) ||
                                   (locateState == kLocateBeyond && currentLeg != LastPlacedLeg());
    if (currentLeg < FirstPlacedLeg() || currentLeg > LastPlacedLeg() || locateState == kLocateNone ||
        endStateElsewhere) {
        if (FindNearestLeg(p) < 0)
            return -1;
        search = true;
    }
    double k = 0, a = 0, c = 0, g = 0;
    if (UpdateOnLeg(search, p, k, a, c, g) == 0) {
        if (FindNearestLeg(p) < 0)
            return -1;
        UpdateOnLeg(true, p, k, a, c, g);
    }
    kp = k;
    along = a;
    cross = c;
    toGo = g;
    return currentLeg;
}
