/*
 * Gates chart redraws by comparing each request with the last one passed.
 */
#include "charts/ChartRefreshThrottle.h"

ChartRefreshThrottle& ChartRefreshThrottle::Program()
{
    static ChartRefreshThrottle throttle;
    return throttle;
}

bool ChartRefreshThrottle::TryPass(std::chrono::milliseconds* wait)
{
    using namespace std::chrono;
    const auto now = Now();
    if (!last_ || now - *last_ > seconds(1)) {
        last_ = now;
        return true;
    }
    // The added millisecond covers truncation and the strict > above: 400 ms after a pass, the
    // wait is 601.
    if (wait) *wait = duration_cast<milliseconds>(*last_ + seconds(1) - now) + milliseconds(1);
    return false;
}

void ChartRefreshThrottle::SetTimeSource(TimeSource source)
{
    source_ = std::move(source);
}
