#pragma once
// The clocks a recorder reads: the local calendar time that names its files and stamps its
// rows, the universal time of the raw log's time tags, and the program clock its intervals
// are measured on. Tests give fixed clocks; the program uses the machine's.

#include <functional>

#include "foundation/DateTime.h"

struct RecorderClock {
    std::function<DateTimeDef()> localNow = [] { return DateTimeDef(); };
    std::function<DateTimeDef()> utcNow = &UtcNow;
    std::function<double()> programSeconds = &GetLocalSeconds;

    // The universal time now as a calendar record (its program-clock field counts the same
    // fields as if they were local).
    static DateTimeDef UtcNow();
};
