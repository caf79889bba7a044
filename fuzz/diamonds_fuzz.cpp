// The tidal diamond file as a user installs it: read, then the nearest diamond asked for at
// the poles, the 180th meridian and the first diamond's own place, and every diamond's stream
// interpolated across its tabulated hours.

#include "fuzz/FuzzSupport.h"
#include "tides/TidalDiamond.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = quorl::fuzz::WriteScratchFile("input.TDD", data, size);
    CTidalDiamond diamonds;
    diamonds.ReadDiamondFile(path);
    constexpr double kHalfPi = 1.5707963267948966;
    constexpr double kPi = 3.141592653589793;
    for (const auto& [lon, lat] : {std::pair{0.0, kHalfPi}, std::pair{kPi, -kHalfPi}, std::pair{-kPi, 0.9}})
        (void)diamonds.FindNearest(lon, lat);
    if (!diamonds.diamonds.empty()) {
        const tagXY at = diamonds.diamonds.front()->position;
        (void)diamonds.FindNearest(at.x, at.y);
        (void)diamonds.FindNearestToLeg(at.x, at.y, -at.x, -at.y);
    }
    for (const auto& d : diamonds.diamonds)
        for (double hours : {-7.0, -6.0, -0.5, 0.0, 3.25, 6.0, 7.0})
            (void)InterpolateTidalStream(hours * 3600.0, d->entryCount, d->entries);
    return 0;
}
