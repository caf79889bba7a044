#include "app/ConsoleBoundaryAlarm.h"

#include "foundation/NotAvailable.h"
#include "routes/Boundary.h"

#include <cstdint>
#include <initializer_list>

namespace {

// The flags of one watched point (vessel or predictor) inside a boundary.
struct WatchFlags {
    std::uint8_t CBoundary::*inside;
    std::uint8_t CBoundary::*insideBefore;
    std::uint8_t CBoundary::*latch;
    const char* enteredCaption;
    const char* exitedCaption;
    ConsoleColour colour;
};

constexpr WatchFlags kVesselFlags{&CBoundary::vesselInside, &CBoundary::vesselInsideBefore,
                                  &CBoundary::vesselAlarmRaised, "Entered Boundary", "Exited Boundary",
                                  ConsoleColour::Error};
constexpr WatchFlags kPredictorFlags{&CBoundary::predictorInside, &CBoundary::predictorInsideBefore,
                                     &CBoundary::predictorAlarmRaised, "Predictor Entered", "Predictor Exited",
                                     ConsoleColour::Warning};

BoundaryAlarmDisplay Show(const WatchFlags& flags, const CBoundary& boundary, bool entered)
{
    return {true, entered ? flags.enteredCaption : flags.exitedCaption, boundary.name, flags.colour};
}

// The first displayed boundary whose crossing of `point` raises its alarm; the inside flags
// of those tested before it (and its own) are brought up to date.
CBoundary* FindCrossing(const std::vector<CBoundary*>& boundaries, const WatchFlags& flags, const tagXY& point)
{
    for (CBoundary* b : boundaries) {
        if (!b || !b->display)
            continue;
        const std::uint8_t inside = b->Contains(point) ? 1 : 0;
        b->*flags.inside = inside;
        if (inside == b->*flags.insideBefore)
            continue;
        b->*flags.insideBefore = inside;
        if ((inside && b->alarmOnEntry) || (!inside && !b->alarmOnEntry))
            return b;
    }
    return nullptr;
}

CBoundary* FirstLatched(const std::vector<CBoundary*>& boundaries, const WatchFlags& flags)
{
    for (CBoundary* b : boundaries)
        if (b && b->display && b->*flags.latch)
            return b;
    return nullptr;
}

// A held alarm: shown while its condition holds; otherwise the other boundaries forget where
// the point was (`forget` lists which flags), so a boundary still in its alarm condition
// raises again at the next step. Null when nothing is shown.
bool ShowHeld(const std::vector<CBoundary*>& boundaries, const WatchFlags& flags,
              std::initializer_list<std::uint8_t CBoundary::*> forget, BoundaryAlarmDisplay& display)
{
    CBoundary* held = FirstLatched(boundaries, flags);
    if (!held)
        return false;
    if (held->alarmOnEntry && held->*flags.inside) {
        display = Show(flags, *held, true);
        return true;
    }
    for (CBoundary* b : boundaries)
        if (b && b != held)
            for (auto field : forget)
                b->*field = 0;
    if (!held->alarmOnEntry && !(held->*flags.inside)) {
        display = Show(flags, *held, false);
        return true;
    }
    return false;
}

}  // namespace

BoundaryAlarmDisplay UpdateBoundaryWatch(const std::vector<CBoundary*>& boundaries, const tagXY& vessel,
                                         const tagXY* predictor)
{
    if (vessel.x == kNoValue || vessel.y == kNoValue)
        return {};

    if (CBoundary* crossed = FindCrossing(boundaries, kVesselFlags, vessel)) {
        for (CBoundary* b : boundaries)
            if (b && b != crossed) {
                b->vesselAlarmRaised = 0;
                b->predictorAlarmRaised = 0;
            }
        crossed->vesselAlarmRaised = 1;
        return Show(kVesselFlags, *crossed, crossed->vesselInside != 0);
    }
    BoundaryAlarmDisplay display;
    if (ShowHeld(boundaries, kVesselFlags, {&CBoundary::vesselInsideBefore, &CBoundary::predictorInsideBefore},
                 display))
        return display;

    if (!predictor)
        return {};
    if (CBoundary* crossed = FindCrossing(boundaries, kPredictorFlags, *predictor)) {
        for (CBoundary* b : boundaries)
            if (b && b != crossed)
                b->predictorAlarmRaised = 0;
        crossed->predictorAlarmRaised = 1;
        return Show(kPredictorFlags, *crossed, crossed->predictorInside != 0);
    }
    if (ShowHeld(boundaries, kPredictorFlags, {&CBoundary::predictorInsideBefore}, display))
        return display;
    return {};
}
