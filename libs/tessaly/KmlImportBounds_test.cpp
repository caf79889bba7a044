// The library's KML import reads a plain KML file through the program's streaming reader: a
// file past what a KML document may ask of it (here nesting its folders deeper than any KML
// file) is refused and said by the file's name, and nothing of it is loaded.
#include "libs/tessaly/ExchangeImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"

using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

std::vector<std::string> g_said;
void Keep(const std::string& text) { g_said.push_back(text); }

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
    g_said.clear();
    const ReadRefusalSink sink = SetReadRefusalSink(&Keep);
    CKML kml;
    const bool read = tessaly::ReadKmlOrKmz(kml, path);
    SetReadRefusalSink(sink);
    EXPECT_FALSE(read);
    EXPECT_FALSE(kml.HasObjects());
    ASSERT_EQ(g_said.size(), 1u);
    EXPECT_EQ(g_said[0], "The KML file \"" + path +
                             "\" nests its elements more than 256 deep. Nothing of it is loaded; the file is left as it is.");
}
