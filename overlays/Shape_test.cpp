/*
 * Checks the reading of shape files: the projection text of a ".prj", the records with their
 * lengths, the field names of the ".dbf" and the list of open shape files. Many expected values
 * come from other programs (cs2cs, GeodSolve, GDAL's ogrinfo), so the code is not measured only
 * against itself. For the comparison with GDAL, ParseOgrGeometries and PartsOf bring a listing and
 * a record into the same nested form, and ExpectSameGeometry walks the two together. A shape's
 * path is set before its header or records are read, and a projection is read before the records
 * whose lengths depend on it.
 */
#include "overlays/Shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "controls/TestSettingsDrive.h"
#include "overlays/ProjectionFile.h"
#include "overlays/ShapeTestFiles.h"
#include "foundation/ConfigFile.h"
#include "tests/support/TestSupport.h"

using quorl::test::RunCommand;
using quorl::test::WriteFileBytes;
using shape_test::Part;
using shape_test::Record;
using shape_test::WriteShapeFile;

namespace {

// Must have the same digits as the program's own factor, as the WGS 84 test compares products of
// it with EXPECT_EQ, without a tolerance.
constexpr double kDeg = 0.017453292519943;

// Ends in a slash, so that callers can append a file name directly.
std::string PrjFolder()
{
    return std::string(QUORL_SOURCE_DIR) + "/overlays/testdata/prj/";
}

// The distance in metres between two positions in degrees, on the default spheroid. The arguments
// come as longitude, latitude, like the x, y of a shape file, while GetGreatCircleCourse takes the
// latitude first and radians, hence the swap. The other two results are not needed.
double Geodesic(double lon1, double lat1, double lon2, double lat2)
{
    CSpheroid wgs84;
    double d = 0, b = 0, r = 0;
    wgs84.GetGreatCircleCourse(lat1 * kDeg, lon1 * kDeg, lat2 * kDeg, lon2 * kDeg, &d, &b, &r);
    return d;
}

class ShapeTest : public ::testing::Test, protected TestSettingsDrive {};

// The geometries of GDAL's listing (ogrinfo -al): per feature, its parts (rings or lines) as
// x, y pairs in order.
using Parts = std::vector<std::vector<std::pair<double, double>>>;
// Works line by line and adds one entry for each line that holds a geometry, so the index in the
// result is the feature's place in the listing. The rest of the listing (header, field values) is
// passed over.
std::vector<Parts> ParseOgrGeometries(const std::string& listing)
{
    std::vector<Parts> features;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        const std::size_t open = line.find(" (");
        static const char* const kinds[] = {"POINT", "MULTIPOINT", "LINESTRING", "MULTILINESTRING", "POLYGON",
                                            "MULTIPOLYGON"};
        // A geometry line is two spaces, the kind, then " (". The word between must match a kind
        // in full: "  POLYGON ((0 0,1 0" gives "POLYGON" and is taken, while "  NAME (String) =
        // row 0" gives "NAME" and is skipped.
        if (line.rfind("  ", 0) != 0 || open == std::string::npos ||
            std::find(std::begin(kinds), std::end(kinds), line.substr(2, open - 2)) == std::end(kinds))
            continue;
        Parts parts;
        std::vector<double> numbers;
        // Turns the numbers gathered so far into one part. Nested brackets close one after the
        // other, as in "))", and the second finds no numbers left; without the early return it
        // would add an empty part.
        auto endPart = [&] {
            if (numbers.empty())
                return;
            parts.emplace_back();
            // Takes the numbers in twos, so a last one without a partner is dropped and never read
            // past the end.
            for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
                parts.back().emplace_back(numbers[i], numbers[i + 1]);
            numbers.clear();
        };
        // Starts at the bracket, after the kind. A closing bracket ends a part, a number is read
        // whole, and all else (opening brackets, commas, spaces) is stepped over one character at
        // a time.
        for (std::size_t i = open; i < line.size();) {
            const char c = line[i];
            if (c == ')') {
                endPart();
                ++i;
            } else if (c == '-' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) {
                std::size_t used = 0;
                // stod takes as many characters as belong to the number, an exponent included, and
                // `used` says how many, so that the scan goes on behind it.
                numbers.push_back(std::stod(line.substr(i), &used));
                i += used;
            } else {
                ++i;
            }
        }
        features.push_back(parts);
    }
    return features;
}

// The parts of a record as read, in file coordinates.
Parts PartsOf(const ShapeObjectDef& record)
{
    // PartRange gives the first vertex and the one past the last, both counted within the whole
    // record, so they index shapelib's coordinate arrays directly.
    Parts parts;
    for (int p = 0; p < record.PartCount(); ++p) {
        int first = 0, end = 0;
        record.PartRange(p, first, end);
        parts.emplace_back();
        for (int v = first; v < end; ++v)
            parts.back().emplace_back(record.object->padfX[v], record.object->padfY[v]);
    }
    return parts;
}

// The sizes are checked with ASSERT before anything is indexed, as `expected` may be the shorter
// one. A failing ASSERT leaves only this function; the calling test carries on.
void ExpectSameGeometry(const Parts& read, const Parts& expected, const std::string& what)
{
    ASSERT_EQ(read.size(), expected.size()) << what;
    for (std::size_t p = 0; p < read.size(); ++p) {
        ASSERT_EQ(read[p].size(), expected[p].size()) << what << " part " << p;
        for (std::size_t v = 0; v < read[p].size(); ++v) {
            // ogrinfo lists 15 significant digits.
            EXPECT_NEAR(read[p][v].first, expected[p][v].first, 1e-9) << what << " part " << p << " vertex " << v;
            EXPECT_NEAR(read[p][v].second, expected[p][v].second, 1e-9) << what << " part " << p << " vertex " << v;
        }
    }
}

// ---- Projection files ----------------------------------------------------------------------

struct Parsed {
    // Begins with its default values, which is what the test of refused text compares with
    // afterwards.
    CShape shape;
    bool ok = false;
    std::string error;
    // Parses at once, so a test makes one of these from a text and then looks at `ok`, `error` and
    // what reached the shape.
    explicit Parsed(const std::string& wkt)
    {
        ok = ParseWkt(shape.datum, shape.grid, wkt, shape.geographic, shape.units, error);
    }
};

TEST(ProjectionFile, GeographicWgs84)
{
    Parsed p(R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],)"
             R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.shape.geographic, 1);
    // The names are tidied: underscores become spaces, and the datum also loses its "D_", so
    // "D_WGS_1984" reads "WGS 1984".
    EXPECT_EQ(p.shape.ellipsoid.m_name, "WGS 1984");
    EXPECT_EQ(p.shape.datum.m_Description, "WGS 1984");
    // Degrees keep the program's own factor: (-3, 50) is exactly -3 and 50 times it.
    const tagXY r = p.shape.GetPositionRadians(-3, 50);
    // Exact on purpose: the text's own unit, 0.0174532925199433, differs from kDeg in the last
    // digits, and multiplying by it would fail here.
    EXPECT_EQ(r.x, -3 * kDeg);
    EXPECT_EQ(r.y, 50 * kDeg);
}

TEST(ProjectionFile, BritishNationalGrid)
{
    Parsed p(R"(PROJCS["British_National_Grid",GEOGCS["GCS_OSGB_1936",DATUM["D_OSGB_1936",)"
             R"(SPHEROID["Airy_1830",6377563.396,299.3249646]],PRIMEM["Greenwich",0.0],)"
             R"(UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)"
             R"(PARAMETER["False_Easting",400000.0],PARAMETER["False_Northing",-100000.0],)"
             R"(PARAMETER["Central_Meridian",-2.0],PARAMETER["Scale_Factor",0.9996012717],)"
             R"(PARAMETER["Latitude_Of_Origin",49.0],UNIT["Meter",1.0]])");
    ASSERT_TRUE(p.ok) << p.error;
    const CGrid& g = p.shape.grid;
    // The text only says "Transverse_Mercator"; it is the rest of the definition that makes this
    // the national grid's family.
    EXPECT_EQ(g.m_Family, kFamilyNationalGrid);
    EXPECT_EQ(g.m_Variant, 0);
    EXPECT_EQ(g.m_FalseEasting, 400000);
    EXPECT_EQ(g.m_FalseNorthing, -100000);
    // Angles are given in degrees and kept in radians, while the false easting and northing stay
    // in metres.
    EXPECT_DOUBLE_EQ(g.m_LonOrigin, -2 * kDeg);
    EXPECT_DOUBLE_EQ(g.m_ScaleFactor, 0.9996012717);
    EXPECT_DOUBLE_EQ(g.m_LatOrigin, 49 * kDeg);
    EXPECT_EQ(g.m_ZoneLabel, "British National Grid");
    EXPECT_EQ(p.shape.datum.m_Description, "OSGB 1936");
    EXPECT_EQ(p.shape.ellipsoid.m_name, "Airy 1830");
    EXPECT_EQ(p.shape.ellipsoid.m_invF, 299.3249646);
    EXPECT_EQ(p.shape.ellipsoid.m_a, 6377563.396);
    EXPECT_EQ(p.shape.geographic, 0);
    EXPECT_EQ(p.shape.datum.GetDatumType(), 0);
}

TEST(ProjectionFile, SpheresAndMercators)
{
    // An inverse flattening of 0 is the usual way to write a sphere. It must not be divided by:
    // both axes are 6371000 m.
    Parsed sphere(R"(GEOGCS["Sphere",DATUM["D_Sphere",SPHEROID["Sphere",6371000.0,0.0]]])");
    ASSERT_TRUE(sphere.ok) << sphere.error;
    EXPECT_EQ(sphere.shape.ellipsoid.m_invF, 0);  // a sphere, not a made-up flattening
    EXPECT_EQ(sphere.shape.ellipsoid.m_b, 6371000.0);

    Parsed web(R"(PROJCS["WGS_1984_Web_Mercator_Auxiliary_Sphere",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",)"
               R"(SPHEROID["WGS_1984",6378137.0,298.257223563]]],PROJECTION["Mercator_Auxiliary_Sphere"],)"
               R"(PARAMETER["Standard_Parallel_1",0.0],PARAMETER["Auxiliary_Sphere_Type",0.0],UNIT["Meter",1.0]])");
    ASSERT_TRUE(web.ok) << web.error;
    EXPECT_EQ(web.shape.grid.m_Family, kFamilyMercator);
    // The spheroid in the text is flattened (298.257223563), but this projection is calculated on
    // a sphere, so the flattening has to be dropped or the northings come out wrong.
    EXPECT_EQ(web.shape.ellipsoid.m_invF, 0);
}

TEST(ProjectionFile, RefusedTextChangesNothing)
{
    // In turn: text that is no definition, empty text, a projection that is not supported,
    // brackets left open, an axis of 1000 m, an inverse flattening of 0.5, one too large for a
    // double, a geocentric system, the newer WKT 2 keywords, and brackets nested very deeply.
    const char* cases[] = {
        "no brackets here",
        "",
        R"(PROJCS["ETRS_1989_LAEA",GEOGCS["GCS_ETRS_1989",DATUM["D_ETRS_1989",SPHEROID["GRS_1980",6378137.0,)"
        R"(298.257222101]]],PROJECTION["Lambert_Azimuthal_Equal_Area"],UNIT["Meter",1.0]])",
        R"(PROJCS["cut",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563)",
        R"(GEOGCS["bad",DATUM["D",SPHEROID["tiny",1000.0,298.0]]])",
        R"(GEOGCS["bad",DATUM["D",SPHEROID["WGS",6378137.0,0.5]]])",
        R"(GEOGCS["bad",DATUM["D",SPHEROID["WGS",6378137.0,1e999]]])",
        R"(GEOCCS["Geocentric",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]]])",
        R"(PROJCRS["WKT 2",BASEGEOGCRS["WGS 84"]])",
        R"(GEOGCS["x",A[A[A[A[A[A[A[A[A[A[A[A[A[A[A[A[A[A[A[1]]]]]]]]]]]]]]]]]]]])",
    };
    for (const char* wkt : cases) {
        SCOPED_TRACE(wkt);
        Parsed p(wkt);
        EXPECT_FALSE(p.ok);
        EXPECT_FALSE(p.error.empty());
        // 1 is the value the shape started with. Together with the comparisons against freshly
        // made objects it shows that a refused text leaves no half-read projection behind.
        EXPECT_EQ(p.shape.geographic, 1);
        EXPECT_EQ(p.shape.ellipsoid.m_name, CSpheroid().m_name);
        EXPECT_EQ(p.shape.grid.m_Family, CGrid().m_Family);
        EXPECT_EQ(p.shape.grid.m_FalseEasting, CGrid().m_FalseEasting);
    }
}

// tools/projection_references/cs2cs_points.txt: grid coordinates cs2cs gives for positions
// through the same ".prj" text. The parsed grid must give the positions back.
TEST(ProjectionFile, GridsAgreeWithCs2cs)
{
    std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/tools/projection_references/cs2cs_points.txt");
    int rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        // A row reads code|x|y|lon|lat; the code picks the ".prj" file, and the positions are in
        // degrees.
        std::stringstream s(line);
        std::string code, x, y, lon, lat;
        std::getline(s, code, '|');
        std::getline(s, x, '|');
        std::getline(s, y, '|');
        std::getline(s, lon, '|');
        std::getline(s, lat, '|');
        SCOPED_TRACE(line);
        CShape shape;
        // Takes the shape file's name and looks for the ".prj" beside it.
        ASSERT_TRUE(shape.ReadProjection(PrjFolder() + "EPSG" + code + ".shp")) << shape.projectionError;
        const tagXY p = shape.GetPositionDegrees(std::stod(x), std::stod(y));
        // Within 5 cm: the national-grid series lose a few centimetres four degrees from
        // their central meridian; every other grid agrees to well under a millimetre.
        EXPECT_NEAR(p.x, std::stod(lon), 5e-7);
        // 5e-7 degrees of latitude is about 5.5 cm.
        EXPECT_NEAR(p.y, std::stod(lat), 5e-7);
        ++rows;
    }
    // Without this the test would pass having compared nothing, should the table be missing or
    // empty.
    EXPECT_GE(rows, 20);
    CShape laea;
    EXPECT_FALSE(laea.ReadProjection(PrjFolder() + "EPSG3035.shp"));
    // The two failures differ. A ".prj" that cannot be converted leaves the coordinates without a
    // known meaning, so the shape has no usable projection. With no ".prj" at all ReadProjection
    // also returns false, but the shape stays usable.
    EXPECT_FALSE(laea.HasUsableProjection());
    CShape none;
    EXPECT_FALSE(none.ReadProjection(PrjFolder() + "NoSuchFile.shp"));
    EXPECT_TRUE(none.HasUsableProjection());
}

TEST_F(ShapeTest, ProjectionBrokenOverLinesIsOneText)
{
    // Three things at once: an extension in capitals although the shape's is in small letters,
    // both kinds of line ending, and indentation between the items. No "Lines.shp" is written; the
    // projection is read without it.
    WriteFileBytes(drive.folder() + "Lines.PRJ",
                   "GEOGCS[\"GCS_OSGB_1936\",\r\n  DATUM[\"D_OSGB_1936\",\r\n    SPHEROID[\"Airy_1830\",6377563.396,"
                   "299.3249646]],\n  PRIMEM[\"Greenwich\",0.0],\n  UNIT[\"Degree\",0.0174532925199433]]\n");
    CShape shape;
    ASSERT_TRUE(shape.ReadProjection(drive.folder() + "Lines.shp")) << shape.projectionError;
    EXPECT_EQ(shape.ellipsoid.m_name, "Airy 1830");
}

// ---- Records ----------------------------------------------------------------------------------

TEST_F(ShapeTest, RecordLengthsFollowEachPart)
{
    const std::string base = drive.folder() + "lines";
    // A Part lists its x values first, then its y values: {{0, 0}, {0, 1}} runs from (0, 0) to (0,
    // 1). The three records are a line in two parts, a line of a single vertex and a line across
    // the date line.
    ASSERT_TRUE(WriteShapeFile(base, SHPT_ARC,
                               {Record{SHPT_ARC, {Part{{0, 0}, {0, 1}}, Part{{1, 1}, {1, 2}}}},
                                Record{SHPT_ARC, {Part{{5}, {5}}}},
                                Record{SHPT_ARC, {Part{{179.5, -179.5}, {-60, -60}}}}}));
    CShape shape;
    shape.path = base + ".shp";
    ASSERT_TRUE(shape.ReadHeader());
    EXPECT_EQ(shape.recordCount, 3);
    EXPECT_EQ(shape.shapeType, SHPT_ARC);
    // The largest x of the whole file, here from the third record.
    EXPECT_EQ(shape.maxBounds[0], 179.5);
    ASSERT_TRUE(shape.LoadRecords());
    // Two parts: their own lengths, not the jump between them.
    EXPECT_NEAR(shape.GetObject(0)->length, Geodesic(0, 0, 0, 1) + Geodesic(1, 1, 1, 2), 1e-6);
    EXPECT_NEAR(shape.GetObject(0)->length, 110574.389 + 110575.065, 0.01);  // GeodSolve -i
    EXPECT_EQ(shape.GetObject(1)->length, 0);
    // Across the 180 degree meridian: the short way.
    EXPECT_NEAR(shape.GetObject(2)->length, 55799.470, 0.01);  // GeodSolve -i
    // A number outside the records, below or above, gives null instead of reading past the list.
    EXPECT_EQ(shape.GetObject(3), nullptr);
    EXPECT_EQ(shape.GetObject(-1), nullptr);
    shape.recordCount = 2;  // the list may hold more than the count says
    EXPECT_EQ(shape.GetObject(2), nullptr);
}

TEST_F(ShapeTest, EmptyRecordsAreNotKeptAndKeptOnesAreFoundByTheirNumber)
{
    const std::string base = drive.folder() + "sparse";
    SHPHandle shp = SHPCreate(base.c_str(), SHPT_POINT);
    ASSERT_NE(shp, nullptr);
    constexpr int kRecords = 100000;
    // Only i = 1, 40001 and 80001 get a point; the others are null shapes. Each point's x is its
    // own record number, so the lookups below can tell whether they got the right record.
    for (int i = 0; i < kRecords; ++i) {
        const double x = i, y = 50;
        SHPObject* o = (i % 40000 == 1) ? SHPCreateSimpleObject(SHPT_POINT, 1, &x, &y, nullptr)
                                        : SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr);
        // SHPWriteObject returns the number of the record, or -1 when it fails.
        ASSERT_GE(SHPWriteObject(shp, -1, o), 0);
        SHPDestroyObject(o);
    }
    SHPClose(shp);
    CShape shape;
    shape.path = base + ".shp";
    ASSERT_TRUE(shape.LoadRecords());
    // The count includes the empty records while the list holds just the three kept ones, so a
    // record's number is not its index in the list and GetObject has to search for it.
    EXPECT_EQ(shape.recordCount, kRecords);
    ASSERT_EQ(shape.records.size(), 3u);  // records 1, 40001 and 80001
    EXPECT_EQ(shape.GetObject(0), nullptr);
    ASSERT_NE(shape.GetObject(40001), nullptr);
    EXPECT_EQ(shape.GetObject(40001)->object->padfX[0], 40001.0);
    EXPECT_EQ(shape.GetObject(80001)->object->padfX[0], 80001.0);
    EXPECT_EQ(shape.GetObject(80002), nullptr);
}

TEST_F(ShapeTest, AnIndexClaimingMoreRecordsThanTheShapeFileHoldsIsCut)
{
    // A .shx of a million empty entries beside a .shp of two points.
    const std::string base = drive.folder() + "bloated";
    // The ".shp" has a header of 100 bytes and two point records of 28 bytes each, 156 in all.
    ASSERT_TRUE(WriteShapeFile(base, SHPT_POINT, {Record{SHPT_POINT, {Part{{1}, {50}}}}, Record{SHPT_POINT, {Part{{2}, {51}}}}}));
    constexpr std::uint32_t kEntries = 1000000;
    {
        // The block closes the stream, so that the bytes are on disk before the shape is read.
        std::fstream shx(base + ".shx", std::ios::in | std::ios::out | std::ios::binary);
        shx.seekp(0, std::ios::end);
        const std::string zeros(8 * 4096, '\0');
        // Writes whole blocks of 4096 entries of eight bytes until the million is passed: 245
        // blocks, or 1003520 entries.
        for (std::uint32_t written = 0; written < kEntries; written += 4096)
            shx.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
        // The length field in the header counts 16-bit words, not bytes, and must match the
        // entries really written: (100 + 8 * (2 + 1003520)) / 2 = 4014138. It is stored at byte 24
        // with the highest byte first.
        const std::uint32_t words = (100 + 8 * (2 + ((kEntries + 4095) / 4096) * 4096)) / 2;
        const char length[4] = {static_cast<char>(words >> 24), static_cast<char>(words >> 16),
                                static_cast<char>(words >> 8), static_cast<char>(words)};
        shx.seekp(24);
        shx.write(length, 4);
        ASSERT_TRUE(shx.good());
    }
    CShape shape;
    shape.path = base + ".shp";
    ASSERT_TRUE(shape.ReadHeader());
    // The smallest record takes 12 bytes, a header of 8 and a type of 4, so 56 / 12 = 4 records at
    // most. That is an upper limit and not the true number: two points are there, and the two
    // entries left over give no records.
    EXPECT_EQ(shape.recordCount, (156 - 100) / 12);  // what 56 bytes of records can hold
    ASSERT_TRUE(shape.LoadRecords());
    EXPECT_EQ(shape.recordCount, 4);
    ASSERT_EQ(shape.records.size(), 2u);
    EXPECT_EQ(shape.GetObject(1)->object->padfY[0], 51.0);
    EXPECT_EQ(shape.GetObject(2), nullptr);
}

TEST_F(ShapeTest, PointsHaveNoLengthAndProjectedLinesAreMeasuredAsPositions)
{
    const std::string points = drive.folder() + "points";
    // The vertices of a multipoint are separate places, not a track, so no distance between them
    // is added up.
    ASSERT_TRUE(WriteShapeFile(points, SHPT_MULTIPOINT, {Record{SHPT_MULTIPOINT, {Part{{0, 1, 2}, {0, 1, 2}}}}}));
    CShape p;
    p.path = points + ".shp";
    ASSERT_TRUE(p.LoadRecords());
    EXPECT_EQ(p.GetObject(0)->length, 0);
    EXPECT_EQ(p.GetObject(0)->VertexCount(), 3);

    // National grid coordinates: measured on the positions they stand for, not as degrees.
    const std::string grid = drive.folder() + "grid";
    // The ends of the line are the grid coordinates of 1.5 W 50.7 N and 4 W 56 N, which the
    // expected length is worked out from.
    ASSERT_TRUE(WriteShapeFile(grid, SHPT_ARC, {Record{SHPT_ARC, {Part{{435307.092119, 275285.933088}, {89111.866293, 680360.710128}}}}}));
    std::ifstream prj(PrjFolder() + "EPSG27700.prj");
    std::stringstream text;
    text << prj.rdbuf();
    WriteFileBytes(grid + ".prj", text.str());
    CShape g;
    g.path = grid + ".shp";
    // Read before the records, so that the lengths are measured on converted positions.
    ASSERT_TRUE(g.ReadProjection(g.path));
    ASSERT_TRUE(g.LoadRecords());
    // Geodesic uses the default spheroid, so the length must be measured on that one as well. On
    // the Airy spheroid the ".prj" names it would be tens of metres off, far beyond the 1 cm
    // allowed.
    EXPECT_NEAR(g.GetObject(0)->length, Geodesic(-1.5, 50.7, -4.0, 56.0), 0.01);
}

TEST_F(ShapeTest, FieldNamesAndMissingFiles)
{
    const std::string base = drive.folder() + "Depths";
    ASSERT_TRUE(WriteShapeFile(base, SHPT_POINT, {Record{SHPT_POINT, {Part{{1}, {2}}}}}, {"DEPTH", "NAME"}));
    CDbase table;
    // Given the ".shp", the table keeps the path without its extension and uses the bare file name
    // as its title.
    table.SetPath(base + ".shp");
    EXPECT_EQ(table.title, "Depths");
    EXPECT_EQ(table.path, base);
    ASSERT_TRUE(table.ReadFieldNames());
    EXPECT_EQ(table.fieldNames, (std::vector<std::string>{"DEPTH", "NAME"}));

    CDbase missing;
    missing.SetPath(drive.folder() + "none.shp");
    EXPECT_FALSE(missing.ReadFieldNames());
    EXPECT_TRUE(missing.fieldNames.empty());
    CShape shape;
    shape.path = drive.folder() + "none.shp";
    EXPECT_FALSE(shape.ReadHeader());
    EXPECT_EQ(shape.recordCount, 0);
    EXPECT_FALSE(shape.LoadRecords());
}

TEST_F(ShapeTest, OgrinfoReadsTheTestFilesAsWritten)
{
    // The shell prints a path only when the program is installed; without it the test is skipped
    // rather than failed.
    if (RunCommand("command -v ogrinfo").empty())
        GTEST_SKIP() << "ogrinfo not installed (gdal-bin)";
    const std::string base = drive.folder() + "polys";
    ASSERT_TRUE(WriteShapeFile(base, SHPT_POLYGON,
                               {Record{SHPT_POLYGON, {Part{{0, 1, 1, 0, 0}, {0, 0, 1, 1, 0}}}},
                                Record{SHPT_POLYGON, {Part{{2, 3, 3, 2}, {2, 2, 3, 2}}}}}));
    // "-so" limits the listing to a summary. Error output is merged in, so that a failing check
    // can show it.
    const std::string info = RunCommand("ogrinfo -ro -al -so " + base + ".shp 2>&1");
    EXPECT_NE(info.find("Geometry: Polygon"), std::string::npos) << info;
    EXPECT_NE(info.find("Feature Count: 2"), std::string::npos) << info;
    EXPECT_NE(info.find("NAME: String"), std::string::npos) << info;
    CShape shape;
    shape.path = base + ".shp";
    ASSERT_TRUE(shape.LoadRecords());
    EXPECT_EQ(shape.recordCount, 2);
    // The closing vertex counts, so a triangle has four.
    EXPECT_EQ(shape.GetObject(1)->VertexCount(), 4);
    // GDAL finds the coordinates that were written, vertex for vertex.
    const std::vector<Parts> gdal = ParseOgrGeometries(RunCommand("ogrinfo -ro -al " + base + ".shp 2>&1"));
    ASSERT_EQ(gdal.size(), 2u);
    ExpectSameGeometry(PartsOf(*shape.GetObject(0)), gdal[0], "square");
    // The record was compared with GDAL's listing above; this compares the listing with the
    // written numbers, so that an error shared by both readers would still be seen.
    ExpectSameGeometry(gdal[0], Parts{{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}}, "square as written");
    ExpectSameGeometry(PartsOf(*shape.GetObject(1)), gdal[1], "triangle");
    ExpectSameGeometry(gdal[1], Parts{{{2, 2}, {3, 2}, {3, 3}, {2, 2}}}, "triangle as written");
}

// Shape files written by GDAL (tools/exchange_references/make_shape_references.sh): every
// vertex as GDAL lists it, the positions as the GeoJSON source gives them, the lengths measured
// within the parts (the jump across the date line is no step).
TEST_F(ShapeTest, GdalShapeFilesReadVertexForVertex)
{
    const std::string folder = std::string(QUORL_SOURCE_DIR) + "/tools/exchange_references/shapes/";
    for (const char* name : {"gdal_lines", "gdal_polygons"}) {
        SCOPED_TRACE(name);
        std::ifstream listing(folder + name + ".txt");
        std::stringstream text;
        text << listing.rdbuf();
        const std::vector<Parts> gdal = ParseOgrGeometries(text.str());
        CShape shape;
        shape.path = folder + name + ".shp";
        EXPECT_TRUE(shape.ReadProjection(shape.path));
        EXPECT_TRUE(shape.HasUsableProjection()) << shape.projectionError;
        ASSERT_TRUE(shape.ReadHeader());
        ASSERT_TRUE(shape.LoadRecords());
        // Checked before the loop, which looks up one record for each feature in the listing.
        ASSERT_EQ(static_cast<std::size_t>(shape.recordCount), gdal.size());
        for (std::size_t i = 0; i < gdal.size(); ++i)
            ExpectSameGeometry(PartsOf(*shape.GetObject(static_cast<int>(i))), gdal[i], "feature " + std::to_string(i));
    }
    CShape lines;
    lines.path = folder + "gdal_lines.shp";
    lines.ReadProjection(lines.path);
    ASSERT_TRUE(lines.LoadRecords());
    // The third vertex of the third line has nine decimals, which shows that no digits are lost
    // between the file and the position.
    const tagXY horn = lines.GetPositionDegrees(lines.GetObject(2)->object->padfX[2], lines.GetObject(2)->object->padfY[2]);
    EXPECT_NEAR(horn.x, -66.123456789, 1e-9);
    EXPECT_NEAR(horn.y, -57.987654321, 1e-9);
    EXPECT_NEAR(lines.GetObject(0)->length,
                Geodesic(-1.5883, 50.662, -1.3, 50.75) + Geodesic(-1.3, 50.75, -0.9522, 50.6677), 0.01);
    // The line is split at the date line, with one part ending at 180 and the next beginning at
    // -180. Only the two legs count.
    EXPECT_NEAR(lines.GetObject(1)->length,
                Geodesic(179.5, -16.5, 180, -17) + Geodesic(-180, -17, -179.5, -17.5), 0.01);
}

TEST_F(ShapeTest, FileListDefaults)
{
    {
        // Made before anything is stored, so it shows the defaults. The block ends its life before
        // the settings are written.
        CShapeFileList list;
        EXPECT_EQ(list.activeValues[0], 0);
        EXPECT_EQ(list.activeValues[2], 0);
        EXPECT_EQ(list.activeColour, 255u);
        EXPECT_FALSE(list.redraw);
        list.RemoveAll();
        EXPECT_FALSE(list.redraw);  // nothing to remove
        list.push_back(std::make_unique<CShape>());
        list.RemoveAll();
        // The flag is raised only when there was something to remove, so clearing an empty list
        // asks for no new drawing.
        EXPECT_TRUE(list.redraw);
        EXPECT_TRUE(list.empty());
    }
    CConfigFile config;
    ASSERT_TRUE(config.OpenForWrite("Active Shape File"));
    config.WriteInt("A", 3);
    config.WriteInt("B", 4);
    config.WriteInt("C", 5);
    config.WriteUInt("D", 0x123456);
    // Closed before the next list is made, because the list reads its values from the settings as
    // it is constructed.
    ASSERT_TRUE(config.Close());
    CShapeFileList list;
    // Index 1 takes the second of the stored numbers, which are all different, so a mixed-up order
    // would show.
    EXPECT_EQ(list.activeValues[1], 4);
    EXPECT_EQ(list.activeColour, 0x123456u);
}

}  // namespace
