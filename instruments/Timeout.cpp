/*
 * Judges the age of a device's data on a replaceable clock. DataAccepted and Reset stamp the time
 * that IsDataStale later compares, so stamp and comparison must use the same clock.
 */
#include "instruments/Timeout.h"

#include <atomic>

#include "foundation/DateTime.h"
#include "foundation/NotAvailable.h"

namespace {
std::atomic<DeviceClock> g_clock{nullptr};
}

double DeviceNow()
{
    const DeviceClock clock = g_clock.load(std::memory_order_relaxed);
    return clock ? clock() : GetLocalSeconds();
}

void SetDeviceClockForTests(DeviceClock clock)
{
    g_clock.store(clock, std::memory_order_relaxed);
}

bool IsDataStale(double lastDataTime, double intervalSeconds, double now)
{
    if (lastDataTime == kNoValue || IsNotAvailable(lastDataTime) || intervalSeconds <= 0.0)
        return false;
    return now - lastDataTime > intervalSeconds;
}

// The stamp starts 15 s old, so IsStale turns true as soon as the clock moves on, while
// HasGoneSilent stays false as long as the timed-out flag is set.
CTimeout::CTimeout() : m_lastDataTime(DeviceNow() - kDefaultInterval) {}

void CTimeout::CopyFrom(const CTimeout& other)
{
    m_timedOut = other.m_timedOut;
    m_companion = other.m_companion;
    m_interval = other.m_interval;
    m_lastDataTime = other.m_lastDataTime;
    m_portTimedOut = other.m_portTimedOut;
}

void CTimeout::Reset()
{
    m_lastDataTime = DeviceNow();
    m_timedOut = false;
    m_portTimedOut = false;
}

void CTimeout::DataAccepted()
{
    m_lastDataTime = DeviceNow();
    m_timedOut = false;
    m_companion = 0;
    m_portTimedOut = false;
}
