// The library's GPX and KML imports read a plain file through the program's streaming readers: a
// file past what a document may ask of it (nesting its folders deeper than any KML file,
// declaring attributes) is refused and said by the file's name, and nothing of it is loaded.
#include "libs/tessaly/ExchangeImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "overlays/AttributeDeclarationShapes.h"
#include "tests/support/TestSupport.h"

using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

std::vector<std::string> g_said;
void Keep(const std::string& text) { g_said.push_back(text); }

// What `read` gives, what it says kept in g_said.
template <class Read>
bool ReadKeepingWhatIsSaid(Read read)
{
    g_said.clear();
    const ReadRefusalSink sink = SetReadRefusalSink(&Keep);
    const bool result = read();
    SetReadRefusalSink(sink);
    return result;
}

}  // namespace

TEST(TessalyKmlImportBounds, APlainKmlFilePastABoundIsRefusedByItsName)
{
    TempDir dir;
    std::string folders;
    for (int i = 0; i < 300; ++i)
        folders += "<Folder>";
    folders += "<Placemark><LineString><coordinates>-1,50 -1.1,50.1</coordinates></LineString></Placemark>";
    for (int i = 0; i < 300; ++i)
        folders += "</Folder>";
    const std::string path = dir.folder() + "Deep.kml";
    ASSERT_TRUE(WriteFileBytes(path, "<?xml version=\"1.0\"?><kml>" + folders + "</kml>"));
    CKML kml;
    EXPECT_FALSE(ReadKeepingWhatIsSaid([&] { return tessaly::ReadKmlOrKmz(kml, path); }));
    EXPECT_FALSE(kml.HasObjects());
    ASSERT_EQ(g_said.size(), 1u);
    EXPECT_EQ(g_said[0], "The KML file \"" + path +
                             "\" nests its elements more than 256 deep. Nothing of it is loaded; the file is left as it is.");
}

// GPX and KML files whose document type declaration gives attributes to waypoints, placemarks
// or styles, read by the library's GPX and KML imports: each is refused by the file's name and
// nothing of it is loaded, where reading it would take declarations times elements.
TEST(TessalyKmlImportBounds, AFileDeclaringAttributesIsRefusedByItsName)
{
    TessalyTestDrive drive;
    TempDir dir;
    const auto expectRefused = [](const std::string& said, const std::string& kind, const std::string& path,
                                  const attributedeclarations::Shape& shape) {
        EXPECT_EQ(said.rfind("The " + kind + " \"" + path +
                                 "\" holds a document type declaration that declares attributes (line " +
                                 std::to_string(shape.line) + ")",
                             0),
                  0u)
            << said;
    };
    for (const attributedeclarations::Shape& shape : attributedeclarations::GpxShapes(1000)) {
        SCOPED_TRACE("GPX, " + shape.what);
        const std::string path = dir.folder() + "Declared.gpx";
        ASSERT_TRUE(WriteFileBytes(path, shape.document));
        CGPX gpx;
        tessaly::CWaypointList waypoints;
        tessaly::CRouteList routes;
        EXPECT_FALSE(ReadKeepingWhatIsSaid([&] { return tessaly::OpenGPX(path, &gpx, &waypoints, &routes); }));
        EXPECT_EQ(waypoints.GetSize(), 0);
        EXPECT_EQ(g_said.size(), 1u);
        if (!g_said.empty())
            expectRefused(g_said[0], "GPX file", path, shape);
    }
    for (const attributedeclarations::Shape& shape : attributedeclarations::KmlShapes(1000)) {
        SCOPED_TRACE("KML, " + shape.what);
        const std::string path = dir.folder() + "Declared.kml";
        ASSERT_TRUE(WriteFileBytes(path, shape.document));
        CKML kml;
        EXPECT_FALSE(ReadKeepingWhatIsSaid([&] { return tessaly::ReadKmlOrKmz(kml, path); }));
        EXPECT_FALSE(kml.HasObjects());
        EXPECT_EQ(g_said.size(), 1u);
        if (!g_said.empty())
            expectRefused(g_said[0], "KML file", path, shape);
    }
}
