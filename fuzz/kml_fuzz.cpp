// KML overlays: the first byte chooses whether the rest is a KMZ archive a user loads (even)
// or one KML document (odd), so that the fuzzer reaches the document reader without first
// building a zip container around it; then every object's style is looked up the way the
// chart drawing does.

#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "overlays/Kml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool plainDocument = (data[0] & 1) != 0;
    ++data;
    --size;
    CKML kml;
    if (plainDocument)
        kml.ReadDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    else
        kml.Read(quorl::fuzz::WriteScratchFile("input.kmz", data, size));
    for (const KMLPointDef& p : kml.points)
        kml.GetStyle(p.styleUrl);
    for (const KMLLineDef& l : kml.lines)
        kml.GetStyle(l.styleUrl);
    for (const KMLPolygonDef& p : kml.polygons)
        kml.GetStyle(p.styleUrl);
    return 0;
}
