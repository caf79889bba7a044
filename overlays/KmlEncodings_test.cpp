// KML documents in UTF-16 of either byte order (with and without the byte-order mark, the
// declaration naming UTF-16) and in UTF-8 behind its byte-order mark read as the same document
// in UTF-8: the same styles, points, lines and polygons, a name beyond ASCII kept, however many
// elements they close.
#include "overlays/Kml.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Utf16Text.h"

using quorl::test::Utf16Xml;

TEST(KmlEncodings, UtfSixteenAndMarkedUtfEightReadAsTheSameDocumentInUtfEight)
{
    std::string kml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n"
                      "<Style id=\"Route1\"><LineStyle><color>ff0000ff</color><width>2</width></LineStyle></Style>\n"
                      "<Placemark><name>\xC3\x8Ele de R\xC3\xA9</name><LineString><coordinates>-1,50 -1.1,50.1"
                      "</coordinates></LineString></Placemark>\n";
    for (int i = 0; i < 400; ++i)  // far more end tags than elements may nest
        kml += "<Placemark><name>M" + std::to_string(i) + "</name><Point><coordinates>-1.5,50." + std::to_string(i) +
               "</coordinates></Point></Placemark>\n";
    kml += "<Placemark><Polygon><outerBoundaryIs><LinearRing><coordinates>0,50 1,50 1,51 0,50</coordinates>"
           "</LinearRing></outerBoundaryIs></Polygon></Placemark>\n</Document></kml>\n";
    const std::vector<std::pair<std::string, std::string>> encodings = {
        {"UTF-8 marked", "\xEF\xBB\xBF" + kml},
        {"UTF-16LE marked", Utf16Xml(kml, true, true)},
        {"UTF-16BE marked", Utf16Xml(kml, false, true)},
        {"UTF-16LE", Utf16Xml(kml, true, false)},
        {"UTF-16BE", Utf16Xml(kml, false, false)},
    };
    quorl::test::TempDir folder;
    for (const auto& [encoding, bytes] : encodings) {
        SCOPED_TRACE(encoding);
        const std::string path = folder.folder() + "Encoded.kml";
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes));
        CKML read;
        ASSERT_TRUE(read.ReadDocumentFile(path, FileKind{"KML file", ""})) << read.refusals;
        EXPECT_TRUE(read.refusals.empty()) << read.refusals;
        ASSERT_EQ(read.styles.size(), 1u);
        EXPECT_EQ(read.styles[0].lineWidth, 2);
        ASSERT_EQ(read.points.size(), 400u);
        EXPECT_EQ(read.points[399].name, "m399");
        ASSERT_EQ(read.lines.size(), 1u);
        EXPECT_EQ(read.lines[0].name, "\xCEle de r\xE9");  // Windows-1252, ASCII in lower case as names are read
        EXPECT_EQ(read.lines[0].points.size(), 2u);
        EXPECT_EQ(read.polygons.size(), 1u);
    }
}
