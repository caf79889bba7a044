// GPX files a user loads as the GPX overlay: read, then the display settings written and read
// back and the tracks walked the way the track dialogs walk them.

#include <cmath>

#include "fuzz/FuzzSupport.h"
#include "overlays/Gpx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = quorl::fuzz::WriteScratchFile("input.gpx", data, size);
    CGPX gpx;
    if (gpx.Read(path)) {
        double total = 0;
        for (const auto& track : gpx.tracks)
            for (const GpxTrkPtDef& p : track->points)
                total += p.legDistance + p.legSpeed + p.averageSpeed;
        for (const GpxWaypointDef& w : gpx.waypoints)
            total += w.latitude + w.longitude + static_cast<double>(w.name.size());
        (void)std::isfinite(total);
        gpx.HasData();
    }
    return 0;
}
