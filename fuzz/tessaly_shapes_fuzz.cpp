// The Tessaly library's shape files and file lists, given files from another machine or a
// damaged disk. The first byte picks what the rest is:
//  - even: a shape file set, as the ".shp"'s length (4 bytes, little-endian), the ".shp", the
//    ".shx"'s length, the ".shx", then the ".prj" (none when the selector's second bit is
//    clear); read in degrees, shown as the "Import Shape File" table and imported;
//  - odd: a file list ("<name>.FLS"), read, each path added again and the list saved.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/ConfigFile.h"
#include "foundation/FileList.h"
#include "fuzz/FuzzSupport.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/LibraryFileList.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/ShapeFileImport.h"
#include "libs/tessaly/Waypoint.h"
#include "platform/Files.h"

namespace {

// The next length-prefixed piece of the input.
std::string_view Take(std::string_view& rest)
{
    if (rest.size() < 4) {
        rest = {};
        return {};
    }
    std::uint32_t length = 0;
    std::memcpy(&length, rest.data(), 4);
    rest.remove_prefix(4);
    const std::string_view piece = rest.substr(0, std::min<std::size_t>(length, rest.size()));
    rest.remove_prefix(piece.size());
    return piece;
}

void ShapeFiles(std::uint8_t selector, std::string_view rest)
{
    const std::string_view shp = Take(rest);
    const std::string_view shx = Take(rest);
    const std::string folder = quorl::fuzz::ScratchFolder();
    const std::string path = folder + "Fuzz Shapes.shp";
    // A write that fails leaves what the readers below are fuzzed with: its result is no finding.
    static_cast<void>(platform::SaveFileAtomically(path, shp));
    static_cast<void>(platform::SaveFileAtomically(folder + "Fuzz Shapes.shx", shx));
    if (selector & 2)
        static_cast<void>(platform::SaveFileAtomically(folder + "Fuzz Shapes.prj", rest));
    else
        std::remove((folder + "Fuzz Shapes.prj").c_str());

    CShape shape;
    (void)tessaly::ReadShapeFileInDegrees(path, shape);
    (void)tessaly::MakeShapeFileTable(path);
    tessaly::ImportShapeOptions options;
    options.path = path;
    tessaly::CWaypointList waypoints;
    tessaly::CRouteList routes;
    tessaly::CBoundaryList boundaries;
    (void)tessaly::ImportShapeObjects(options, waypoints, routes, boundaries);
    // The route and boundary lists leave their objects to their owner, as the host's do.
    routes.RemoveAll();
    boundaries.RemoveAll();
}

void FileList(std::string_view bytes)
{
    tessaly::CFileList list;
    list.name = "FUZZ";
    CConfigFile names;
    static_cast<void>(platform::SaveFileAtomically(names.MakeFilePath(list.name, "FLS"), bytes));
    list.Load(list.name);
    ::CFileList read = list;
    for (const std::string& path : read)
        (void)list.AddPath(path);
    (void)list.AddPath(quorl::fuzz::ScratchFolder() + "added.kml");
    if (list.Save() == SaveOutcome::kWritten) {
        tessaly::CFileList again;
        again.Load(list.name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string_view bytes = quorl::fuzz::AsText(input.data, input.size);
    if (input.selector % 2 == 0)
        ShapeFiles(input.selector, bytes);
    else
        FileList(bytes);
    return 0;
}
