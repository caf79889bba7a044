#pragma once
// Standard ports: ports whose times and heights of high and low water are listed day by day.
//
// The chart view and the main frame ask the list whether a tidal port of CNP159 is a
// standard port (by its code); the tidal-diamond streams ask a standard port how long it is
// from high (or low) water at a moment. The tide windows receive the list by pointer, so
// members keep this order.
//
// Time values here are signed 64-bit seconds since 1970 made by mktime from the listed
// universal times taken as local standard time, the same convention as the moon phases of
// CNP159 (on a machine kept in universal time they are true UTC).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tides/TurningPoints.h"

struct TurningPointDef {
    std::int64_t time = 0;  // instant of the high or low water
    float height = 0.0f;    // metres
    bool highWater = false;
};

// One day of a standard port: its turning points in time order.
class CTurningPoint {
public:
    void RemoveAll() { points.clear(); }

    std::vector<std::unique_ptr<TurningPointDef>> points;
    std::int32_t day = 0;    // of the month
    std::int32_t month = 0;  // 1 to 12
    std::int32_t year = 0;
};

class CStandardPort {
public:
    void RemoveAll();

    // Signed seconds from the high water of the high/low-water interval that holds `t`
    // (positive after it); the offset from that interval's low water is kept too. A time
    // on a turning point belongs to the interval that ends there. A time outside the listed
    // days, or in a day the list does not hold (29 February when a 365-day list is applied to
    // a leap year), returns the stored offset unchanged.
    std::int64_t GetHighWaterNear(std::int64_t t);

    // Element i is the (i+1)th listed day.
    std::vector<std::unique_ptr<CTurningPoint>> days;
    std::string name;   // "MILFORD HAVEN"
    std::string code;   // the code of the tidal port in CNP159 ("496")
    std::int32_t reserved1 = 0;
    std::int32_t zoneOffset = 0;  // the leading integer of the zone text
    std::string zoneText;         // "UT (GMT)"
    std::int32_t reserved2 = 0;
    double reserved3 = 0.0;
    std::int64_t highWaterOffset = 0;  // seconds, from the last GetHighWaterNear
    std::int64_t lowWaterOffset = 0;
};

class CStandardPortList {
public:
    void RemoveAll() { ports.clear(); }

    // The first port whose code equals `code` ignoring case, made current; null (current
    // index -1) when there is none.
    CStandardPort* FindPort(std::string_view code);

    // Builds a port from its listed lines, the dates applied to `year` (the local year now
    // when 0; a line listed for a later year than the first line keeps that distance, up to
    // two years, so a list may run from the last day of one year through the next two), and
    // appends it. Lines that cannot be read are left out with a message. Returns the port.
    CStandardPort* AddBuiltInPort(std::string_view code, std::string_view name,
                                  const char* const* lines, int year = 0);

    std::vector<std::string> TakeMessages();
    void AddMessage(std::string text) { m_messages.push_back(std::move(text)); }

    std::vector<std::unique_ptr<CStandardPort>> ports;
    std::int32_t currentIndex = -1;

private:
    std::vector<std::string> m_messages;
};

class CNP159;
class CTidalPort;

// Appends the standard ports that `tides` holds a port for (by number: "0509" is 509, and the
// standard port takes the tidal port's code), with the high and low waters predicted from
// that port (the built-in one or the user's file's) for the tables' year, the last day of the
// year before and the year after.
void LoadBuiltInHighLowWaters(CStandardPortList& list, const CNP159& tides);
// The same from the built-in ports, for `year` (the tables' year now when 0).
void LoadBuiltInHighLowWaters(CStandardPortList& list, int year = 0);
// The listed-day lines of the port's high and low waters in the tables' year from day of year
// `firstDay` on (turning points of its predicted heights, times hhmm UT, heights to 0.1 m);
// days without one are left out. The tables of the years before and after, where given, carry
// the search across the year's ends, so two years' listings meet without a gap or a repeat.
// The high and low waters of the port from `from` to before `to` (program-clock seconds on
// the tables' clock, universal time), to the minute, with the predicted height there: the
// search the listed days are made by, for every window that shows high and low waters.
std::vector<TideTurningPoint> PredictTurningPoints(const CNP159& tides, const CTidalPort& port, double from,
                                                   double to, const CNP159* previous = nullptr,
                                                   const CNP159* next = nullptr);
std::vector<std::string> PredictHighLowWaterLines(const CNP159& tides, const CTidalPort& port, int firstDay = 1,
                                                  const CNP159* previous = nullptr, const CNP159* next = nullptr);

// The lines of one listed day: first event (90 high water, 91 low water), year, month, day,
// five pairs of time (hhmm UT) and height (m) with "9999,99.9" for none, day of year.
inline constexpr int kFirstEventHighWater = 90;
inline constexpr int kFirstEventLowWater = 91;
inline constexpr int kNoTurningPointTime = 9999;
