#pragma once
// What the tidal-stream tests share: the built-in diamond and a standard port with high waters
// 12 hours apart.

#include <cstdint>
#include <memory>

#include "tides/StandardPorts.h"
#include "tides/TidalDiamond.h"

namespace tidetest {

// The 13 hours of the built-in diamond 049A (rates in knots).
inline TidalDiamondDef Diamond049A()
{
    CTidalDiamond all;
    all.LoadBuiltInDiamonds();
    return *all.diamonds.at(0);
}

inline constexpr std::int64_t kHighWater = 1'700'000'000;

// A standard port with high waters 12 hours apart and low waters midway, around kHighWater.
inline CStandardPort MakePort()
{
    CStandardPort port;
    port.code = "496";
    port.name = "MILFORD HAVEN";
    auto day = std::make_unique<CTurningPoint>();
    for (int i = -2; i <= 3; ++i) {
        auto p = std::make_unique<TurningPointDef>();
        p->time = kHighWater + i * 6 * 3600;
        p->highWater = (i % 2) == 0;
        day->points.push_back(std::move(p));
    }
    port.days.push_back(std::move(day));
    return port;
}

}  // namespace tidetest
