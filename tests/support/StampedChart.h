#pragma once
// A test's chart mapping made a chart window's: its view stamped, so that a drawing keeps its
// plan while the stamp holds, and the positions it projects counted.
#include <cstdint>

#include "charts/ChartMapping.h"

namespace quorl::test {

template <class Mapping>
class Stamped : public Mapping {
public:
    using Mapping::Mapping;
    bool GeoToScreen(const tagXY& position, POINT& point, bool refuseOutside) override
    {
        ++projected;
        return Mapping::GeoToScreen(position, point, refuseOutside);
    }
    std::uint64_t ViewStamp() const override { return stamp; }
    std::uint64_t stamp = 1;
    long projected = 0;
};

}  // namespace quorl::test
