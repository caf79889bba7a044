#pragma once
// The one program-wide limit on chart redraws: at most one a second across every chart window,
// so that a stream of position updates does not repaint the charts faster than that.
//
// It runs on a monotonic clock, so setting the computer's clock or the end of summer time never
// stops the charts from redrawing; and a request that comes within the second is not dropped
// but told how long to wait, so the last request of a burst is always drawn.

#include <chrono>
#include <functional>
#include <optional>

class ChartRefreshThrottle {
public:
    using Clock = std::chrono::steady_clock;
    using TimeSource = std::function<Clock::time_point()>;

    // The program's throttle, shared by all chart views.
    static ChartRefreshThrottle& Program();

    // True when a refresh may go through now (more than a second after the last one went
    // through), which then counts as the last; else false with the time until it may in `wait`.
    bool TryPass(std::chrono::milliseconds* wait = nullptr);

    // Tests put a clock of their own here; an empty function restores the steady clock.
    void SetTimeSource(TimeSource source);
    void Reset() { last_.reset(); }

private:
    Clock::time_point Now() const { return source_ ? source_() : Clock::now(); }
    TimeSource source_;
    std::optional<Clock::time_point> last_;
};
