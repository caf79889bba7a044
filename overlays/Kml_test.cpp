/*
 * Checks how `CKML` turns KML text and KMZ archives into styles, points, lines and polygons, and
 * what it says in `refusals` about the parts it passes over. The parsing tests wrap a body with
 * `Kml` and hand it straight to `ReadDocument`; the archive tests pack such text into a temporary
 * folder with `WriteArchive`, which needs python3, or lay the zip out byte by byte with
 * `OverlappingArchive`, and then call `Read`. One test drives `CKMLFileList` through the settings
 * it loads its archives from. `ReadDocument` adds to the object while `Read` empties it first, and
 * tests that reuse one object lean on that difference.
 */
#include "overlays/Kml.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "foundation/ConfigFile.h"
#include "overlays/OverlayTestBytes.h"
#include "tests/support/TestSupport.h"

#include <zlib.h>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;
namespace fs = std::filesystem;

namespace {

// Degrees to radians, cut to 15 decimals. The comparisons to 1e-15 hold only when the reader
// scales by this same value: the fuller pi/180 is about 3e-16 larger, which at 50.7 degrees
// already makes 1.5e-14. The comparisons to 1e-12 do not depend on it.
constexpr double kDeg = 0.017453292519943;

std::string Kml(const std::string& body)
{
    // The declaration comes first and holds the first "UTF-8" of the text; the Windows-1252 case
    // finds and replaces it there. The body starts on the second line of the document.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>" + body +
           "</Document></kml>\n";
}

// Packs entries (name, content) into a zip archive with Python's zipfile, names exactly as given.
bool WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
                  const std::string& folder)
{
    // Names and paths are put between r'...' quotes in the script, so they may hold backslashes
    // and slashes but no single quote.
    std::string script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Contents go to files named by index, entry0, entry1 and so on, so an entry name such as
        // "../escaped.kml" is used inside the zip only and never as a path on the disk.
        const std::string content = folder + "entry" + std::to_string(i);
        if (!WriteFileBytes(content, entries[i].second))
            return false;
        // A ZipInfo keeps the name as given (write() would strip a leading '/').
        script += "z.writestr(zipfile.ZipInfo(r'" + entries[i].first + "'), open(r'" + content +
                  "','rb').read(), zipfile.ZIP_DEFLATED)\n";
    }
    // Closing writes the zip's directory, which a reader needs to find the entries.
    script += "z.close()\n";
    if (!WriteFileBytes(folder + "pack.py", script))
        return false;
    // The paths reach the shell unquoted, so the folder and the archive path must be free of
    // blanks and shell characters. A second call with the same folder overwrites pack.py and the
    // entry files of the first, which have served their purpose by then.
    return std::system(("python3 " + folder + "pack.py " + path).c_str()) == 0;
}

// Counts the places where `part` starts, moving on by one character, so overlapping matches count:
// "aa" is found twice in "aaa". Callers keep the quotes around an entry name in `part`, so that it
// matches the whole name. `part` must not be empty.
int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A zip archive whose directory lists `entries` entries that all point at the one deflated
// document at its start, as the zip bombs of overlapping entries are made. The names have one
// length, as a reader checks the directory's name length against the entry's own header.
std::string OverlappingArchive(const std::string& document, int entries)
{
    z_stream z{};
    // Negative window bits give a raw deflate stream without zlib's header and checksum, which is
    // the form a zip entry stores.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // With room for the worst case that `deflateBound` gives, the single call with Z_FINISH
    // completes the stream; the string is then cut to the bytes really written.
    std::string packed(deflateBound(&z, static_cast<uLong>(document.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(document.data()));
    z.avail_in = static_cast<uInt>(document.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    // A zip records the checksum of the content before compression, so it is taken over `document`
    // and not over `packed`.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(document.data()), static_cast<uInt>(document.size())));
    const auto packedSize = static_cast<std::int32_t>(packed.size());
    const auto size = static_cast<std::int32_t>(document.size());
    overlay_test::Bytes zip;
    // The one local header of the archive: method 8 is deflate, and the 8 before the name is the
    // length of "d000.kml". It is followed at once by the only copy of the data.
    zip.i32(0x04034b50).u16(20).u16(0).u16(8).u16(0).u16(0x5C65).i32(static_cast<std::int32_t>(crc));
    zip.i32(packedSize).i32(size).u16(8).u16(0).raw("d000.kml").raw(packed);
    // The directory starts where the data ends, so its offset is the size written so far. It has
    // to be taken before the first directory record is added.
    const auto directory = static_cast<std::int32_t>(zip.str().size());
    for (int i = 0; i < entries; ++i) {
        char name[16];
        // Three digits keep each name at 8 characters, the length written in the records, for up
        // to 1000 entries; a four-digit index would make it 9.
        std::snprintf(name, sizeof name, "d%03d.kml", i);
        zip.i32(0x02014b50).u16(20).u16(20).u16(0).u16(8).u16(0).u16(0x5C65).i32(static_cast<std::int32_t>(crc));
        // The last zero is the offset of the entry's local header, so every record leads back to
        // the start of the archive, while its sizes and checksum are those of the shared document.
        zip.i32(packedSize).i32(size).u16(8).u16(0).u16(0).u16(0).u16(0).i32(0).i32(0).raw(name);
    }
    // The end record gives the directory's size and offset, and the entry count twice, for this
    // disk and for the whole archive. A record takes 46 bytes and its 8-byte name, so 40 entries
    // make a directory of 2160 bytes.
    const auto directorySize = static_cast<std::int32_t>(zip.str().size()) - directory;
    zip.i32(0x06054b50).u16(0).u16(0).u16(static_cast<std::uint16_t>(entries)).u16(static_cast<std::uint16_t>(entries));
    zip.i32(directorySize).i32(directory).u16(0);
    return zip.str();
}

// KML writes a colour as hex digits in the order alpha, blue, green, red, which without the alpha
// is already the Windows colour value: ff0000ff becomes 0x0000FF, red in the low byte. No swapping
// of bytes is expected.
TEST(Kml, StylesColoursAndTheDefault)
{
    CKML kml;
    ASSERT_TRUE(kml.ReadDocument(Kml(R"(
        <Style id="Route1"><LineStyle><color>ff0000ff</color><width>2.5</width></LineStyle>
          <PolyStyle><color>7f00ff00</color></PolyStyle></Style>
        <Style id="iconOnly"><IconStyle><scale>1.1</scale></IconStyle></Style>
        <Style id="Odd"><LineStyle><color>zz12xx34</color></LineStyle></Style>)")));
    ASSERT_EQ(kml.styles.size(), 2u);  // the icon style says nothing drawn
    // The URL differs from the id "Route1" in letter case and in its leading '#', and still finds
    // it; the style handed back keeps the id as the document wrote it.
    const KMLStyleDef route = kml.GetStyle("#route1");
    EXPECT_EQ(route.id, "Route1");
    EXPECT_EQ(route.lineWidth, 2);
    EXPECT_EQ(route.lineColour, 0x0000FFu);     // red
    EXPECT_EQ(route.polygonColour, 0x00FF00u);  // alpha dropped
    // The pairs are zz, 12, xx and 34: the alpha zz is dropped, blue is 0x12, green counts as 00
    // and red is 0x34. The URL has no '#' here, which is accepted too.
    EXPECT_EQ(kml.GetStyle("Odd").lineColour, 0x120034u);  // non-digits count as 0
    // A style with neither line nor polygon settings was not kept, so its URL ends at
    // `DefaultStyle()`. The empty id tells that apart from a style found in the document.
    const KMLStyleDef fallback = kml.GetStyle("#iconOnly");
    EXPECT_EQ(fallback.id, "");
    EXPECT_EQ(fallback.lineWidth, 3);
    EXPECT_EQ(fallback.lineColour, 0xFF0000u);
    EXPECT_EQ(fallback.polygonColour, 0x0000FFu);
}

TEST(Kml, GeometriesWhateverTheirLayout)
{
    CKML kml;
    // One position to a line, from -1.0,50.0 to -1.9,50.9, so the blanks that separate positions
    // include line breaks and indentation.
    std::string longLine = "<coordinates>\n";
    for (int i = 0; i < 10; ++i)
        longLine += "  -1." + std::to_string(i) + ",50." + std::to_string(i) + ",0\n";
    longLine += "</coordinates>";
    ASSERT_TRUE(kml.ReadDocument(Kml(R"(
      <Folder><Placemark><name>Mark A</name><styleUrl>#Route1</styleUrl>
        <Point><coordinates>-1.5,50.7,0</coordinates></Point></Placemark></Folder>
      <Placemark><name>Flat</name><Point><coordinates> -1.5,50.7 </coordinates></Point></Placemark>
      <Placemark><name>Nowhere</name><Point><coordinates>-1.5</coordinates></Point></Placemark>
      <Placemark><name>Off the earth</name><Point><coordinates>200,95,0</coordinates></Point></Placemark>
      <Placemark><name>Cable</name><LineString>)" + longLine + R"(</LineString></Placemark>
      <Placemark><name>Farm</name><MultiGeometry>
        <Polygon><outerBoundaryIs><LinearRing><coordinates>0,50,0 1,50,0 1,51,0 0,50,0</coordinates></LinearRing></outerBoundaryIs>
          <innerBoundaryIs><LinearRing><coordinates>0.2,50.2,0 0.4,50.2,0 0.2,50.4,0 0.2,50.2,0</coordinates></LinearRing></innerBoundaryIs></Polygon>
        <Point><coordinates>0.5,50.5,0</coordinates></Point></MultiGeometry></Placemark>)")));
    // Mark A, Flat and the point inside Farm. Nowhere has a longitude but no latitude, and 200,95
    // is outside the range of both, so these two placemarks add no point and yet do not stop the
    // reading.
    ASSERT_EQ(kml.points.size(), 3u);
    EXPECT_EQ(kml.points[0].name, "mark a");
    EXPECT_EQ(kml.points[0].styleUrl, "#route1");
    EXPECT_NEAR(kml.points[0].longitude, -1.5 * kDeg, 1e-15);
    EXPECT_NEAR(kml.points[0].latitude, 50.7 * kDeg, 1e-15);
    EXPECT_EQ(kml.points[1].name, "flat");  // no altitude is still a position
    EXPECT_EQ(kml.points[2].name, "farm");
    ASSERT_EQ(kml.lines.size(), 1u);
    ASSERT_EQ(kml.lines[0].points.size(), 10u);
    EXPECT_NEAR(kml.lines[0].points[9].y, 50.9 * kDeg, 1e-15);
    // Each ring becomes a polygon record of its own and carries the placemark's name, outer ring
    // first. The position that closes a ring is kept, so the inner triangle counts 4 points.
    ASSERT_EQ(kml.polygons.size(), 2u);  // outer and inner ring
    EXPECT_EQ(kml.polygons[1].name, "farm");
    EXPECT_EQ(kml.polygons[1].points.size(), 4u);
}

// The document streams past the reader, yet a placemark's name and style stand anywhere among
// its children, and an element's text is all its text and CDATA, as in its tree.
TEST(Kml, PlacemarkTextsWhereverTheyStand)
{
    struct Case {
        const char* what;
        std::string placemark;
        const char* name;
        const char* styleUrl;
    };
    // In the cases that split the coordinates, "1," and "50" are no position by themselves. A
    // reader that took each piece of text alone would add no point, and the check for one point
    // would fail.
    const Case cases[] = {
        {"name after the geometry",
         "<Placemark><Point><coordinates>1,50</coordinates></Point><name>Late</name><styleUrl>#S</styleUrl></Placemark>",
         "late", "#s"},
        {"the first name only", "<Placemark><name>One</name><name>Two</name><Point><coordinates>1,50</coordinates></Point></Placemark>",
         "one", ""},
        {"CDATA", "<Placemark><name>  <![CDATA[A & B]]></name><Point><coordinates>1,50</coordinates></Point></Placemark>",
         "a & b", ""},
        {"text and CDATA", "<Placemark><name>Depth <![CDATA[<5m]]> at LW</name><Point><coordinates>1,50</coordinates></Point></Placemark>",
         "depth <5m at lw", ""},
        {"coordinates and CDATA",
         "<Placemark><name>P</name><Point><coordinates> <![CDATA[1,]]>50 </coordinates></Point></Placemark>", "p", ""},
        {"comments skipped",
         "<Placemark><name> <!-- c --> Tail <!-- d -->more<?pi x?>!</name><Point><coordinates>1,50</coordinates></Point></Placemark>",
         "tail more!", ""},
        {"Windows-1252 declared", "<Placemark><name>Caf\xE9 \x80</name><Point><coordinates>1,50</coordinates></Point></Placemark>",
         "caf\xE9 \x80", ""},
        {"coordinates in pieces", "<Placemark><name>P</name><Point><coordinates><!-- x --> 1,<!-- y -->50 </coordinates></Point></Placemark>",
         "p", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = Kml(c.placemark);
        // The bytes E9 and 80 in this case's name are not valid UTF-8 as they stand, so the
        // declaration has to name the encoding they are in. Names are held in Windows-1252 with
        // only ASCII letters lowered, so both bytes come back unchanged.
        if (std::string(c.what) == "Windows-1252 declared")
            text.replace(text.find("UTF-8"), 5, "windows-1252");
        CKML kml;
        ASSERT_TRUE(kml.ReadDocument(text));
        ASSERT_EQ(kml.points.size(), 1u);
        EXPECT_EQ(kml.points[0].name, c.name);
        EXPECT_EQ(kml.points[0].styleUrl, c.styleUrl);
    }
}

TEST(Kml, DocumentsThatAreNotKmlAddNothing)
{
    CKML kml;
    // A foreign root, no text at all, plain text, and a byte-order mark before a tag that never
    // ends. The same object takes them in turn, and since `ReadDocument` adds to what is there, an
    // object left behind by one of them would show in the next check as well.
    for (const std::string text : {std::string("<gpx><wpt/></gpx>"), std::string(""), std::string("lat,lon\n1,2\n"),
                                   std::string("\xEF\xBB\xBF<kml")}) {
        EXPECT_FALSE(kml.ReadDocument(text)) << text;
        EXPECT_FALSE(kml.HasObjects());
    }
    // A document cut off before its placemark ends adds nothing, and says where it ends.
    kml.ReadDocument("<kml><Placemark><Point>");
    EXPECT_FALSE(kml.HasObjects());
    EXPECT_NE(kml.refusals.find("the file ends at line 1 in the middle of a placemark"), std::string::npos)
        << kml.refusals;
}

TEST(Kml, ArchivesAreReadInMemoryAtTheirTopLevelOnly)
{
    TempDir dir;
    const std::string point = Kml("<Placemark><name>P</name><Point><coordinates>1,50,0</coordinates></Point></Placemark>");
    const std::string line = Kml("<Placemark><name>L</name><LineString><coordinates>1,50 2,51</coordinates></LineString></Placemark>");
    const std::string archive = dir.folder() + "chart.kmz";
    // The entry names differ in the letter case of the extension and in where they would land: in
    // a subfolder, above the folder, or at the root of the disk.
    ASSERT_TRUE(WriteArchive(archive,
                             {{"b.kml", line},
                              {"A.KML", point},
                              {"files/inner.kml", point},
                              {"../escaped.kml", point},
                              {"/abs.kml", point},
                              {"notes.txt", "not kml"}},
                             dir.folder()));
    CKML kml;
    ASSERT_TRUE(kml.Read(archive));
    EXPECT_EQ(kml.path, archive);
    ASSERT_EQ(kml.points.size(), 1u);  // A.KML only: the others are below the top level
    EXPECT_EQ(kml.lines.size(), 1u);
    // This is where "../escaped.kml" would have landed had the archive been unpacked into the
    // test's folder.
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "escaped.kml"));
    EXPECT_FALSE(fs::exists(dir.path() / "Temp"));  // nothing extracted anywhere

    ASSERT_TRUE(WriteFileBytes(dir.folder() + "plain.kml", point));
    // The object still holds the point and the line of chart.kmz here, so the check that follows
    // also shows that a failed `Read` empties it.
    EXPECT_FALSE(kml.Read(dir.folder() + "plain.kml"));  // a KML file is not an archive
    EXPECT_FALSE(kml.HasObjects());
    // Each archive not shown says why, by its name.
    EXPECT_EQ(kml.refusals.rfind("The KML file \"" + dir.folder() + "plain.kml\" is not shown: ", 0), 0u)
        << kml.refusals;
    EXPECT_FALSE(kml.Read(dir.folder() + "missing.kmz"));
    // The whole text is compared, which also shows that the message about plain.kml was dropped
    // when this reading began.
    EXPECT_EQ(kml.refusals, "The KMZ archive \"" + dir.folder() +
                                "missing.kmz\" is not shown: it is not a zip archive, or it cannot be read.");
}

TEST(Kml, WhatGdalWritesIsReadToTheSameGeometry)
{
    TempDir dir;
    // The cable crosses the 180 degree meridian, from 179.5 to -179.5, and its longitudes must
    // come back as written, not carried on past 180. The zone has a hole, so it gives two rings.
    const std::string geojson = R"({"type":"FeatureCollection","features":[
      {"type":"Feature","properties":{"Name":"Buoy"},"geometry":{"type":"Point","coordinates":[-179.75,-33.5]}},
      {"type":"Feature","properties":{"Name":"Cable"},"geometry":{"type":"LineString","coordinates":[[179.5,60.25],[-179.5,60.5],[-178,89.9]]}},
      {"type":"Feature","properties":{"Name":"Zone"},"geometry":{"type":"Polygon","coordinates":[
        [[0,50],[2,50],[2,52],[0,52],[0,50]],[[0.5,50.5],[1,50.5],[1,51],[0.5,50.5]]]}}]})";
    ASSERT_TRUE(WriteFileBytes(dir.folder() + "in.geojson", geojson));
    const std::string command = "ogr2ogr -f KML \"" + dir.folder() + "doc.kml\" \"" + dir.folder() + "in.geojson\" 2>/dev/null";
    // GTEST_SKIP returns from the test, so nothing below runs without the doc.kml the command
    // makes.
    if (std::system(command.c_str()) != 0)
        GTEST_SKIP() << "ogr2ogr (gdal-bin) is not installed";
    const std::string archive = dir.folder() + "gdal.kmz";
    ASSERT_TRUE(WriteArchive(archive, {{"doc.kml", quorl::test::ReadFileBytes(dir.folder() + "doc.kml")}}, dir.folder()));
    CKML kml;
    ASSERT_TRUE(kml.Read(archive));
    ASSERT_EQ(kml.points.size(), 1u);
    EXPECT_EQ(kml.points[0].name, "buoy");
    EXPECT_NEAR(kml.points[0].longitude, -179.75 * kDeg, 1e-12);
    EXPECT_NEAR(kml.points[0].latitude, -33.5 * kDeg, 1e-12);
    ASSERT_EQ(kml.lines.size(), 1u);
    const std::vector<std::pair<double, double>> cable = {{179.5, 60.25}, {-179.5, 60.5}, {-178, 89.9}};
    ASSERT_EQ(kml.lines[0].points.size(), cable.size());
    for (std::size_t i = 0; i < cable.size(); ++i) {
        EXPECT_NEAR(kml.lines[0].points[i].x, cable[i].first * kDeg, 1e-12) << i;
        EXPECT_NEAR(kml.lines[0].points[i].y, cable[i].second * kDeg, 1e-12) << i;
    }
    ASSERT_EQ(kml.polygons.size(), 2u);
    EXPECT_EQ(kml.polygons[0].name, "zone");
    EXPECT_EQ(kml.polygons[0].points.size(), 5u);
    EXPECT_EQ(kml.polygons[1].points.size(), 4u);
    EXPECT_NEAR(kml.polygons[1].points[1].x, 1.0 * kDeg, 1e-12);
}

// Some 3 KB of archive, read at every start while it is listed in "KMZ Files": a document
// nesting its folders deeper than any KML file does is refused by its name, without holding
// the parser's every level, and the archive's other documents are shown.
TEST(Kml, ADocumentNestingAHundredThousandFoldersIsRefusedByName)
{
    constexpr int kDepth = 100000;
    std::string folders;
    // A level takes 17 characters, 8 for the opening tag and 9 for the closing one; the 200 leave
    // room for the placemark in the middle.
    folders.reserve(kDepth * 17 + 200);
    for (int i = 0; i < kDepth; ++i)
        folders += "<Folder>";
    folders += "<Placemark><name>Deep</name><Point><coordinates>1,50</coordinates></Point></Placemark>";
    for (int i = 0; i < kDepth; ++i)
        folders += "</Folder>";
    TempDir dir;
    const std::string archive = dir.folder() + "deep.kmz";
    ASSERT_TRUE(WriteArchive(archive,
                             {{"a.kml", Kml(folders)},
                              {"b.kml", Kml("<Placemark><name>After</name><Point><coordinates>2,51</coordinates></Point></Placemark>")}},
                             dir.folder()));
    CKML kml;
    // The result is true because b.kml gave a point, although a.kml was refused. A caller learns
    // of the refusal from `pastBound` and `refusals`, not from the result.
    ASSERT_TRUE(kml.Read(archive));
    ASSERT_EQ(kml.points.size(), 1u);
    EXPECT_EQ(kml.points[0].name, "after");
    EXPECT_TRUE(kml.pastBound);
    EXPECT_EQ(kml.refusals, "The KMZ archive \"" + archive +
                                "\" is shown without what these entries hold:\nThe entry \"a.kml\" nests its elements "
                                "more than 256 deep.");
}

// Within the bound, nesting is read at any depth: the geometries of multi-geometries in
// folders, in document order.
TEST(Kml, GeometriesNestedWithinTheBoundAreRead)
{
    // The deepest element stands at level 206: `kml` and `Document`, 100 folders, the placemark,
    // 101 multi-geometries, the point and its coordinates. That stays under the bound of 256, so
    // adding levels here has to keep the sum in mind.
    std::string nested;
    for (int i = 0; i < 100; ++i)
        nested += "<Folder>";
    nested += "<Placemark><name>Deep</name><MultiGeometry>";
    for (int i = 0; i < 100; ++i)
        nested += "<MultiGeometry>";
    nested += "<Point><coordinates>1,50</coordinates></Point>";
    for (int i = 0; i < 100; ++i)
        nested += "</MultiGeometry>";
    nested += "</MultiGeometry></Placemark>";
    for (int i = 0; i < 100; ++i)
        nested += "</Folder>";
    // This placemark follows 100 closed folders, so it is read rightly only if the reader has come
    // back up through every level.
    nested += "<Placemark><name>After</name><Point><coordinates>2,51</coordinates></Point></Placemark>";
    CKML kml;
    ASSERT_TRUE(kml.ReadDocument(Kml(nested)));
    ASSERT_EQ(kml.points.size(), 2u);
    EXPECT_EQ(kml.points[0].name, "deep");
    EXPECT_NEAR(kml.points[0].latitude, 50 * kDeg, 1e-12);
    EXPECT_EQ(kml.points[1].name, "after");
}

TEST(Kml, AKmlDocumentPastWhatSuchAFileHoldsIsPassedOver)
{
    TempDir dir;
    // 65 MB of blanks around a placemark deflate to some 65 KB.
    const std::string placemark = "<Placemark><name>Big</name><Point><coordinates>1,50</coordinates></Point></Placemark>";
    // 65 MiB is 68157440 bytes, just past the 67108864 of `kMaxKmlBytes`. The placemark stands
    // after the blanks, so it lies beyond the limit.
    const std::string big = Kml(std::string(65u << 20, ' ') + placemark);
    const std::string archive = dir.folder() + "bomb.kmz";
    ASSERT_TRUE(WriteArchive(archive,
                             {{"a.kml", big},
                              {"b.kml", Kml("<Placemark><name>Small</name><Point><coordinates>2,51</coordinates></Point></Placemark>")}},
                             dir.folder()));
    // The file itself is small, so the refusal has to come from the size its entry inflates to.
    ASSERT_LT(std::filesystem::file_size(archive), 1u << 20);
    CKML kml;
    ASSERT_TRUE(kml.Read(archive));
    // b.kml is read after the refused a.kml, so an entry too large for the budget does not use it
    // up for those that follow.
    ASSERT_EQ(kml.points.size(), 1u);
    EXPECT_EQ(kml.points[0].name, "small");
    EXPECT_EQ(kml.refusals.rfind("The KMZ archive \"" + archive + "\"", 0), 0u) << kml.refusals;
    EXPECT_EQ(Count(kml.refusals, "\"a.kml\""), 1) << kml.refusals;
    EXPECT_EQ(Count(kml.refusals, "\"b.kml\""), 0) << kml.refusals;
}

// A 4 MB document deflates to a few kilobytes; listed 40 times over, the archive would put 160
// MB of documents in memory at every start.
TEST(Kml, EntriesSharingTheDataOfAnotherAreRefused)
{
    TempDir dir;
    const std::string placemark = "<Placemark><name>Shared</name><Point><coordinates>1,50</coordinates></Point></Placemark>";
    const std::string archive = dir.folder() + "overlap.kmz";
    ASSERT_TRUE(WriteFileBytes(archive, OverlappingArchive(Kml(std::string(4u << 20, ' ') + placemark), 40)));
    ASSERT_LT(fs::file_size(archive), 64u << 10);
    CKML kml;
    ASSERT_TRUE(kml.Read(archive));
    ASSERT_EQ(kml.points.size(), 1u);  // the first entry only
    EXPECT_EQ(kml.points[0].name, "shared");
    // Said once for the archive: the first refused entries by name, the rest counted.
    EXPECT_EQ(kml.refusals.rfind("The KMZ archive \"" + archive + "\"", 0), 0u) << kml.refusals;
    // Of 40 entries the first is read and 39 are refused. d001 to d005 are named, and the
    // remaining 39 - 5 = 34 are only counted.
    EXPECT_EQ(Count(kml.refusals, "\"d000.kml\""), 0) << kml.refusals;
    EXPECT_EQ(Count(kml.refusals, "\"d001.kml\" shares its data"), 1) << kml.refusals;
    EXPECT_EQ(Count(kml.refusals, "\"d005.kml\""), 1) << kml.refusals;
    EXPECT_EQ(Count(kml.refusals, "\"d006.kml\""), 0) << kml.refusals;
    EXPECT_EQ(Count(kml.refusals, "34 more entries were not read."), 1) << kml.refusals;
}

// Each document within what a KML file holds, together past it: the documents are read in the
// order of their names until the archive's budget is spent.
TEST(Kml, TheDocumentsOfAnArchiveShareOneInflateBudget)
{
    TempDir dir;
    const auto document = [](const std::string& name) {
        return Kml(std::string(24u << 20, ' ') + "<Placemark><name>" + name +
                   "</name><Point><coordinates>1,50</coordinates></Point></Placemark>");
    };
    const std::string archive = dir.folder() + "budget.kmz";
    // The entries are packed from d to a, so finding A and B below shows that the order of names
    // decides and not the order in the archive. Each document is a little over 24 MiB: two make 48
    // and fit in the 64 MiB, a third would make 72.
    ASSERT_TRUE(WriteArchive(archive, {{"d.kml", document("D")}, {"c.kml", document("C")},
                                       {"b.kml", document("B")}, {"a.kml", document("A")}},
                             dir.folder()));
    ASSERT_LT(fs::file_size(archive), 1u << 20);
    CKML kml;
    ASSERT_TRUE(kml.Read(archive));
    ASSERT_EQ(kml.points.size(), 2u);
    EXPECT_EQ(kml.points[0].name, "a");
    EXPECT_EQ(kml.points[1].name, "b");
    EXPECT_EQ(kml.refusals.rfind("The KMZ archive \"" + archive + "\"", 0), 0u) << kml.refusals;
    EXPECT_EQ(Count(kml.refusals, "\"c.kml\" was not read"), 1) << kml.refusals;
    EXPECT_EQ(Count(kml.refusals, "\"d.kml\" was not read"), 1) << kml.refusals;

    // A sound archive has nothing to say, and a reading starts afresh.
    const std::string sound = dir.folder() + "sound.kmz";
    ASSERT_TRUE(WriteArchive(sound, {{"a.kml", document("A")}}, dir.folder()));
    // The same object reads again with a whole budget, and the refusals of budget.kmz are gone.
    ASSERT_TRUE(kml.Read(sound));
    EXPECT_EQ(kml.refusals, "");
}

TEST(Kml, TheListReadsTheArchivesItNamesAndDropsTheRest)
{
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    // The list loads "KMZ Files" as it is made, so the environment has to be set before this line.
    CKMLFileList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.files.fileTypes, std::vector<std::string>{"*.KMZ"});
    EXPECT_FALSE(list.Reload());
    list.RemoveAll();
    EXPECT_FALSE(list.changed);  // nothing was there to clear

    const std::string good = drive.folder() + "good.kmz";
    ASSERT_TRUE(WriteArchive(good, {{"doc.kml", Kml("<Placemark><Point><coordinates>1,50</coordinates></Point></Placemark>")}},
                             drive.folder()));
    ASSERT_TRUE(WriteArchive(drive.folder() + "empty.kmz", {{"doc.kml", Kml("")}}, drive.folder()));
    {
        CConfigFile settings;
        ASSERT_TRUE(settings.OpenForWrite("KMZ Files", "FLS"));
        // Three archives are listed: one with a point, one that is sound but holds nothing to
        // show, and one that does not exist. They part ways below: two stay in `files`, and one is
        // kept in the list.
        settings.WriteSection("KMZ Files", {good, drive.folder() + "empty.kmz", drive.folder() + "gone.kmz"});
        // The settings have to be closed before `Reload` opens the same section to read it.
        ASSERT_TRUE(settings.Close());
    }
    EXPECT_TRUE(list.Reload());
    EXPECT_TRUE(list.changed);
    EXPECT_EQ(list.files.size(), 2u);  // the missing archive is dropped from the list
    ASSERT_EQ(list.size(), 1u);        // the archive without objects is not kept
    EXPECT_EQ(list[0]->path, good);
    // Cleared by hand, so that the next check shows `RemoveAll` setting it and not the `Reload`
    // before.
    list.changed = false;
    list.RemoveAll();
    EXPECT_TRUE(list.changed);
    EXPECT_TRUE(list.empty());
}

}  // namespace

// An archive of many one-placemark documents: each document's records join the object's arrays
// without moving every record read before them again.
TEST(Kml, AnArchiveOfManyDocumentsMovesEachRecordAFewTimesAtMost)
{
    TempDir dir;
    constexpr int kDocuments = 1000;
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < kDocuments; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "d%05d.kml", i);
        // The remainder keeps the latitude between 0 and 79; the bare index would soon pass 90,
        // and those points would be passed over as no position on the earth.
        entries.emplace_back(name, Kml("<Placemark><Point><coordinates>1," + std::to_string(i % 80) +
                                       "</coordinates></Point></Placemark>"));
    }
    const std::string path = dir.folder() + "many.kmz";
    ASSERT_TRUE(WriteArchive(path, entries, dir.folder()));
    CKML kml;
    // The counter covers the whole process, with whatever other tests have read, so only the
    // difference across this reading counts.
    const std::uint64_t before = KmlRecordsRelaid();
    ASSERT_TRUE(kml.Read(path));
    EXPECT_EQ(kml.points.size(), std::size_t{kDocuments});
    // Each point moved at most a few times as its array grew.
    EXPECT_LE(KmlRecordsRelaid() - before, std::uint64_t{4 * kDocuments});
}
