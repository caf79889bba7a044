#pragma once
// The data time-out every instrument device carries: when it last delivered accepted data.
// Whether a device is stale is judged by its readers from the last-data time and the
// interval; nothing here sets the timed-out flag back.

#include <cstdint>

// The program clock the devices read (GetLocalSeconds); tests replace it to step time.
using DeviceClock = double (*)();
double DeviceNow();
// Null restores the program clock.
void SetDeviceClockForTests(DeviceClock clock);

// Data last accepted at `lastDataTime` are stale at `now` once they are older than
// `intervalSeconds`. A source that never delivered anything (kNoValue) is not stale: there is
// nothing shown that could be taken for current. An interval of 0 or less never ages data.
bool IsDataStale(double lastDataTime, double intervalSeconds, double now);

class CTimeout {
public:
    static constexpr std::int32_t kDefaultInterval = 15;

    // Starts timed out, with the last data one interval in the past.
    CTimeout();
    virtual ~CTimeout() = default;
    CTimeout(const CTimeout&) = default;
    CTimeout& operator=(const CTimeout&) = default;

    // Both flags, the interval and the last-data time.
    virtual void CopyFrom(const CTimeout& other);
    // Last-data time = now; timed-out flag cleared (the GPS being switched on).
    void Reset();
    // A parser accepted data: last-data time = now, both flags cleared, the port's time-out
    // forgotten.
    void DataAccepted();
    // The port the data come through went silent or was lost: the data count as gone silent
    // at once, without waiting for the interval, until data are accepted again (or the
    // device is switched on).
    void PortTimedOut() { m_portTimedOut = true; }
    // The last accepted data are older than the interval on the device clock.
    bool IsStale() const { return IsDataStale(m_lastDataTime, m_interval, DeviceNow()); }
    // Delivered data (or was switched on) and has been silent for longer than the interval
    // since: what its readers show as lost. A device that never delivered anything is not.
    bool HasGoneSilent() const { return !m_timedOut && (m_portTimedOut || IsStale()); }
    // What the values computed from the device's data (not its own read-outs) follow: by
    // default whether it has gone silent; a device whose data can say themselves that they
    // are void (a GPS receiver without a fix) says so too. Every reader of "the source is
    // lost" asks here.
    virtual bool IsLost() const { return HasGoneSilent(); }

    bool m_timedOut = true;
    // Cleared with the timed-out flag by accepted data; set by the readers that use it.
    std::uint8_t m_companion = 0;
    std::int32_t m_interval = kDefaultInterval;  // seconds ("Timeout Interval")
    double m_lastDataTime = 0.0;                 // program clock, seconds
    bool m_portTimedOut = false;                 // the port said so since the last data
};
