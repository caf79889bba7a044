// KMZ archives a user loads as a KML overlay: the input read as an archive and as one KML
// document, then every object's style looked up the way the chart drawing does.

#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "overlays/Kml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = quorl::fuzz::WriteScratchFile("input.kmz", data, size);
    CKML archive;
    archive.Read(path);
    CKML document;
    document.ReadDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const CKML* kml : {&archive, &document}) {
        for (const KMLPointDef& p : kml->points)
            kml->GetStyle(p.styleUrl);
        for (const KMLLineDef& l : kml->lines)
            kml->GetStyle(l.styleUrl);
        for (const KMLPolygonDef& p : kml->polygons)
            kml->GetStyle(p.styleUrl);
    }
    return 0;
}
