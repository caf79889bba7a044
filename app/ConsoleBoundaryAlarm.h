#pragma once
// The boundary watch of the navigation console: which boundary the own vessel (or the end of
// its course predictor) has just entered or left against the boundary's alarm kind, held
// until another crossing replaces it. The watch state lives in the boundaries themselves.
#include <string>
#include <vector>

#include "app/ConsoleGrid.h"
#include "foundation/XY.h"

class CBoundary;

struct BoundaryAlarmDisplay {
    bool shown = false;
    std::string caption;  // "Entered Boundary", "Exited Boundary", "Predictor Entered", "Predictor Exited"
    std::string text;     // the boundary's name
    ConsoleColour colour = ConsoleColour::None;

    friend bool operator==(const BoundaryAlarmDisplay&, const BoundaryAlarmDisplay&) = default;
};

// One watch step over the boundaries in list order (only displayed ones take part). `vessel`
// is the vessel's position (a coordinate kNoValue: nothing shown, no state changed);
// `predictor` the course predictor's end, null when it may not raise alarms (a held
// predictor alarm then stays latched for later).
//
// A crossing of the vessel (into an entry-alarm boundary, out of an exit-alarm one) latches
// that boundary and clears every other latch; a latched vessel alarm is shown while its
// condition holds. Only then do predictor crossings count, which latch the boundary's
// predictor alarm and clear only the other predictor latches. A latch is never cleared by
// the condition ending, only replaced by the next crossing.
BoundaryAlarmDisplay UpdateBoundaryWatch(const std::vector<CBoundary*>& boundaries, const tagXY& vessel,
                                         const tagXY* predictor);
