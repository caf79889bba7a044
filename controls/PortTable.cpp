#include "controls/PortTable.h"

#include "foundation/AngleText.h"
#include "geodesy/Spheroid.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

// The ports in their fixed order, with positions from public data; where each comes from is
// written beside its row (tools/ports/README.md). A port no source gives a position stays
// unknown: the picker says so when it is chosen and never offers it as the nearest.
std::array<PortRow, 122> kPorts = {{
#include "controls/PortTableRows.inc"
}};

}  // namespace

std::span<const PortRow> UkPorts() { return kPorts; }

bool UkPortHasPosition(const PortRow& port)
{
    return std::isfinite(port.latitude) && std::isfinite(port.longitude);
}

bool SetUkPortPosition(int index, double latitude, double longitude)
{
    if (index < 0 || index >= static_cast<int>(kPorts.size()))
        return false;
    const bool forget = std::isnan(latitude) && std::isnan(longitude);
    if (!forget && (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90.0 ||
                    std::fabs(longitude) > 180.0))
        return false;
    kPorts[static_cast<std::size_t>(index)].latitude = latitude;
    kPorts[static_cast<std::size_t>(index)].longitude = longitude;
    return true;
}

int NearestUkPort(double latitude, double longitude)
{
    const CSpheroid wgs84;  // WGS 1984
    double best = std::numeric_limits<double>::max();
    int nearest = -1;
    for (std::size_t i = 0; i < kPorts.size(); ++i) {
        if (!UkPortHasPosition(kPorts[i]))
            continue;
        double distance = 0.0;
        if (!wgs84.GetGreatCircleCourse(latitude, longitude, kPorts[i].latitude * kRadiansPerDegree,
                                        kPorts[i].longitude * kRadiansPerDegree, &distance, nullptr, nullptr))
            return -1;
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

int FindUkPort(std::string_view name)
{
    for (std::size_t i = 0; i < kPorts.size(); ++i)
        if (name == kPorts[i].name)
            return static_cast<int>(i);
    return -1;
}
