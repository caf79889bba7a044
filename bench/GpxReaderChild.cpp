// The GPX reader in a program of its own, linked with only what the reader needs: gpx_bench
// runs it as its child, beside GPSBabel, so that what is measured is the reader and a plain
// program's start, not the start of a program linked with every library.
//   gpx_reader_child --read <file>           read; exit 0 when the file held tracks
//   gpx_reader_child --convert <file> <out>  read, then write the waypoints to <out>
//   gpx_reader_child --start                 nothing: the program's bare start
#include <string>

#include "overlays/Gpx.h"

int main(int argc, char** argv)
{
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode == "--start")
        return 0;
    if (argc < 3)
        return 2;
    CGPX gpx;
    if (!gpx.Read(argv[2]))
        return 1;
    if (mode == "--read")
        return gpx.tracks.empty() ? 1 : 0;
    if (mode != "--convert" || argc < 4)
        return 2;
    const std::string output = argv[3];
    bool ok = gpx.WriteHeader(output) &&
              gpx.WriteMetadata(output, gpx.bounds[0], gpx.bounds[1], gpx.bounds[2], gpx.bounds[3]);
    for (const GpxWaypointDef& w : gpx.waypoints)
        ok = ok && gpx.WriteWaypoint(output, w.name, w.longitude, w.latitude, w.elevation, w.symbol, w.description);
    return ok && gpx.WriteFooter(output) ? 0 : 1;
}
