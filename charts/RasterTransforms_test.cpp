/*
 * Checks the conversions between chart pixels and geographic positions at two levels. The first
 * test takes chart recipes through writing, opening by CGeoTiffChart and conversion in both
 * directions, and measures the results against a table of PROJ positions read from a text file.
 * Several recipes share one reference case, because different keys or raster tags have to describe
 * the same chart. The remaining tests call the free functions directly on hand-built definitions
 * and georeferences: high latitudes, corrections by citation, degenerate raster tags and
 * non-finite input. The conversions overwrite their arguments, so the tests copy or reset
 * coordinates between calls.
 */
#include "charts/RasterTransforms.h"

#include "charts/ChartTestCharts.h"
#include "charts/GeoTiffChart.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <geovalues.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using chartfile::GeoKeyValue;
using chartfile::ProjectionParameters;

// --- The PROJ reference table (tools/chartwriter/make_transform_refs.sh).

struct RefPoint {
    // Pixel column and row, then the longitude and latitude in degrees that PROJ gives for that
    // pixel.
    double px, py, lon, lat;
};
// The raster placement of one reference chart: (x0, y0) are the model coordinates of pixel (0, 0),
// sx and sy the model units per pixel. sy is positive although northing falls as the row grows;
// SetRaster applies the minus sign where a tag needs it.
struct RefCase {
    double x0 = 0, y0 = 0, sx = 0, sy = 0;
    std::vector<RefPoint> points;
};

// Reads two kinds of line: "case name x0 y0 sx sy" opens a case, and "name px py lon lat" adds a
// point to it. A file that cannot be opened gives an empty map, which the caller has to check.
std::map<std::string, RefCase> LoadReferences()
{
    std::map<std::string, RefCase> cases;
    std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/charts/testdata/transform_refs.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        // The classic locale keeps the decimal point a full stop whatever the global locale of the
        // test run is.
        s.imbue(std::locale::classic());
        std::string first;
        s >> first;
        if (first == "case") {
            std::string name;
            RefCase c;
            s >> name >> c.x0 >> c.y0 >> c.sx >> c.sy;
            // This assignment replaces the whole entry, so a case line has to come before the
            // points of its case; points read earlier under that name would be lost.
            cases[name] = c;
        } else if (!first.empty()) {
            RefPoint p;
            s >> p.px >> p.py >> p.lon >> p.lat;
            cases[first].points.push_back(p);
        }
    }
    return cases;
}

// Three ways to tag one and the same pixel-to-model mapping, so charts that differ only in this
// must give the same positions.
enum class Raster { TieAndScale, Matrix, ThreeTiePoints };

// An NTv2 grid of OSTN15's layout whose shifts are all zero, over 49 N to 61 N and 3 E to 9 W by
// one degree: through it the British National Grid is its projection on the Airy ellipsoid.
std::string ZeroShiftNtv2()
{
    // 22 records of 16 bytes: 11 of the file header and 11 of the single sub-grid's header. Each
    // holds an 8-byte key followed by an 8-byte value.
    std::string b(352, '\0');
    auto put = [&](size_t offset, const char* key, const void* value, size_t size) {
        std::memcpy(&b[offset], key, 8);
        std::memcpy(&b[offset + 8], value, size);  // little-endian, as the machine
    };
    // A 4-byte integer fills half of the value field; the other half stays zero from the initial
    // fill.
    auto putInt = [&](size_t offset, const char* key, int32_t v) { put(offset, key, &v, 4); };
    auto putDouble = [&](size_t offset, const char* key, double v) { put(offset, key, &v, 8); };
    // Exactly 8 bytes are copied from both key and text, so shorter ones must be padded with
    // spaces as below.
    auto putText = [&](size_t offset, const char* key, const char* v) { put(offset, key, v, 8); };
    putInt(0, "NUM_OREC", 11);
    putInt(16, "NUM_SREC", 11);
    putInt(32, "NUM_FILE", 1);
    putText(48, "GS_TYPE ", "SECONDS ");
    putText(64, "VERSION ", "TEST    ");
    putText(80, "SYSTEM_F", "OSGB36  ");
    putText(96, "SYSTEM_T", "ETRS89  ");
    putDouble(112, "MAJOR_F ", 6377563.396);
    putDouble(128, "MINOR_F ", 6356256.909);
    putDouble(144, "MAJOR_T ", 6378137.0);
    putDouble(160, "MINOR_T ", 6356752.314);
    putText(176, "SUB_NAME", "TEST    ");
    putText(192, "PARENT  ", "NONE    ");
    putText(208, "CREATED ", "        ");
    putText(224, "UPDATED ", "        ");
    // The limits are in seconds of arc, as GS_TYPE declares: 49 degrees is 176400.
    putDouble(240, "S_LAT   ", 49 * 3600.0);
    putDouble(256, "N_LAT   ", 61 * 3600.0);
    putDouble(272, "E_LONG  ", -3 * 3600.0);  // longitudes positive west
    putDouble(288, "W_LONG  ", 9 * 3600.0);
    putDouble(304, "LAT_INC ", 3600.0);
    putDouble(320, "LONG_INC", 3600.0);
    // Both edges count as nodes: 61 - 49 = 12 intervals of one degree make 13 rows, and 9 - (-3) =
    // 12 make 13 columns, 169 nodes in all. The count must agree with the limits and increments
    // above.
    putInt(336, "GS_COUNT", 13 * 13);
    // 16 bytes per node, four floats for the two shifts and their accuracies; zero bytes read as
    // 0.0.
    b.append(13 * 13 * 16, '\0');
    return b;
}

// A machine of its own for each chart: C: in a temporary folder, with or without OSTN15 grids
// in MyData's "OSTN" folder.
struct Machine {
    // Must run before the chart object is constructed, since the test expects the grids to be
    // loaded before it opens any file. Both grid files get the same bytes: a shift of zero is its
    // own inverse.
    explicit Machine(bool ostnGrids)
    {
        if (!ostnGrids) return;
        const auto folder = root.path() / "MyData" / "OSTN";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(quorl::test::WriteFileBytes(folder / COSTN15::kForwardFile, ZeroShiftNtv2()));
        EXPECT_TRUE(quorl::test::WriteFileBytes(folder / COSTN15::kInverseFile, ZeroShiftNtv2()));
    }
    // Declared first because the initialiser of c reads its path, and so destroyed last, after the
    // environment overrides.
    quorl::test::TempDir root;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", root.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
};

// One chart of the table: the case it is checked against, its keys and its raster tags.
struct ChartCase {
    // Shown in the trace and the printed error line; reference is the name of a case in the PROJ
    // table and may be shared by several charts.
    const char* label;
    const char* reference;
    std::vector<GeoKeyValue> keys;
    Raster raster = Raster::TieAndScale;
    bool ostnGrids = false;
};

// Angles are in degrees and the false origin in model units. The order is latitude before
// longitude, unlike the (longitude, latitude) of the conversions.
ProjectionParameters Params(double lat0, double lon0, double k0, double fe, double fn, double parallel = 0,
                            std::string citation = {})
{
    ProjectionParameters p;
    p.latitudeOfOrigin = lat0;
    p.centralMeridian = lon0;
    p.scaleFactor = k0;
    p.falseEasting = fe;
    p.falseNorthing = fn;
    p.standardParallel = parallel;
    p.citation = std::move(citation);
    return p;
}

// Charts with the same reference reach one projection by different routes: the 60 degree standard
// parallel comes with a citation, without one, or as the origin latitude; Pseudo-Mercator comes by
// code or by either citation. The British National Grid charts carry neutral parameters (origin 0,
// 0, scale 1), so they agree with PROJ only if the citation replaces them.
std::vector<ChartCase> ChartCases()
{
    using chartfile::EpsgProjectedKeys;
    using chartfile::UserMercatorKeys;
    using chartfile::UserTransverseMercatorKeys;
    return {
        {"Mercator", "merc_north_sea", UserMercatorKeys(Params(0, 0, 1, 0, 0))},
        {"Mercator, 74 to 84 N", "merc_arctic", UserMercatorKeys(Params(0, 15, 1, 0, 0))},
        {"Mercator, scale factor 0.9", "merc_scale_factor", UserMercatorKeys(Params(0, -3, 0.9, 100000, -200000))},
        {"Mercator variant B by citation", "merc_standard_parallel",
         UserMercatorKeys(Params(0, 0, 1, 0, 0, 60, "WGS 84 / Mercator (variant B)"))},
        {"Mercator, standard parallel without citation", "merc_standard_parallel",
         UserMercatorKeys(Params(0, 0, 1, 0, 0, 60))},
        {"Mercator, origin latitude as standard parallel", "merc_standard_parallel",
         UserMercatorKeys(Params(60, 0, 1, 0, 0))},
        {"Pseudo-Mercator by EPSG code", "pseudo_mercator", EpsgProjectedKeys(3857)},
        {"Pseudo-Mercator by citation", "pseudo_mercator",
         UserMercatorKeys(Params(0, 0, 1, 0, 0, 0, "WGS 84 / Pseudo-Mercator"))},
        {"Spherical Mercator citation", "pseudo_mercator",
         UserMercatorKeys(Params(0, 0, 1, 0, 0, 0, "WGS84 based Mercator (spherical formulation) of GDAL"))},
        {"Transverse Mercator", "tm_zone32", UserTransverseMercatorKeys(Params(0, 9, 0.9996, 500000, 0))},
        {"Transverse Mercator, model transformation", "tm_zone32",
         UserTransverseMercatorKeys(Params(0, 9, 0.9996, 500000, 0)), Raster::Matrix},
        {"Transverse Mercator, three tie points", "tm_zone32",
         UserTransverseMercatorKeys(Params(0, 9, 0.9996, 500000, 0)), Raster::ThreeTiePoints},
        {"UTM 32 N by EPSG code", "tm_zone32", EpsgProjectedKeys(32632)},
        {"UTM 31 S by EPSG code", "utm_31_south", EpsgProjectedKeys(32731)},
        {"British National Grid through OSTN15", "bng_ostn_zero_shift",
         UserTransverseMercatorKeys(Params(0, 0, 1, 0, 0, 0, "OSGB 1936 / British National Grid")),
         Raster::TieAndScale, true},
        {"British National Grid without OSTN15 grids", "bng_series",
         UserTransverseMercatorKeys(Params(0, 0, 1, 0, 0, 0, "OSGB 1936 / British National Grid"))},
    };
}

// Clears all three tags before filling the chosen ones, so that no tag left from the base recipe
// can decide the mapping in place of the one under test.
void SetRaster(chartfile::ChartFileRecipe& recipe, const RefCase& ref, Raster raster)
{
    recipe.tiePoints.clear();
    recipe.pixelScale.clear();
    recipe.transformation.clear();
    switch (raster) {
    case Raster::TieAndScale:
        recipe.tiePoints = {0, 0, 0, ref.x0, ref.y0, 0};
        recipe.pixelScale = {ref.sx, ref.sy, 0};
        break;
    case Raster::Matrix:
        // Row-major 4 by 4 matrix: x = sx * column + x0 and y = -sy * row + y0, the same mapping
        // as the tie point with scale.
        recipe.transformation = {ref.sx, 0, 0, ref.x0, 0, -ref.sy, 0, ref.y0, 0, 0, 0, 0, 0, 0, 0, 1};
        break;
    case Raster::ThreeTiePoints: {
        const double w = recipe.width, h = recipe.height;
        // The top-left, bottom-left and top-right corners. The second point shares the first one's
        // column and the third its row, which InterpolateTiePoints requires; for a 64 by 48 chart
        // they lie at (0, 0), (0, 48) and (64, 0).
        recipe.tiePoints = {0, 0, 0, ref.x0, ref.y0, 0,  //
                          0, h, 0, ref.x0, ref.y0 - h * ref.sy, 0,  //
                          w, 0, 0, ref.x0 + w * ref.sx, ref.y0, 0};
        break;
    }
    }
}

}  // namespace

// Every chart of the table is written by the chart writer, opened back and converted in both
// directions against PROJ. The errors are measured in pixels: the forward conversion directly;
// the inverse through the pixel distance between our position and PROJ's.
TEST(RasterTransforms, ChartsAgreeWithProjToATenthOfAPixel)
{
    const auto refs = LoadReferences();
    ASSERT_FALSE(refs.empty()) << "transform_refs.txt not found";
    quorl::test::TempDir dir;
    for (const auto& c : ChartCases()) {
        SCOPED_TRACE(c.label);
        const auto it = refs.find(c.reference);
        ASSERT_NE(it, refs.end());
        const RefCase& ref = it->second;
        ASSERT_FALSE(ref.points.empty());

        auto recipe = charttest::MercatorChart(64, 48, chartfile::PixelKind::Palette8, 0, 0);
        recipe.keys = c.keys;
        SetRaster(recipe, ref, c.raster);
        const std::string path = dir.folder() + "t.GTX";
        ASSERT_TRUE(chartfile::WriteChartFile(path, recipe));
        // Has to stand before the chart, which looks for the grids when constructed. Both are
        // destroyed at the end of each pass, before the next pass writes the same path again.
        Machine machine(c.ostnGrids);
        CGeoTiffChart chart;
        // Without grids the British National Grid falls back to the series, so a grid that failed
        // to load would otherwise show up only as a position error. The check also proves that the
        // other charts run without any.
        ASSERT_EQ(chart.m_ostn15.IsLoaded(), c.ostnGrids) << chart.m_ostn15.GetLoadError();
        ASSERT_EQ(chart.Open(path), kChartSuccess);

        double forwardError = 0, inverseError = 0, roundTripError = 0;
        for (const auto& p : ref.points) {
            double x = p.lon, y = p.lat;
            ASSERT_TRUE(chart.GeographicToImage(x, y)) << p.px << "," << p.py;
            forwardError = std::max(forwardError, std::hypot(x - p.px, y - p.py));
            // PROJ's position as our own forward conversion places it. Comparing against this
            // rather than p.px keeps the forward error out of the inverse error.
            const double refX = x, refY = y;

            double lon = p.px, lat = p.py;
            ASSERT_TRUE(chart.ImageToGeographic(lon, lat)) << p.px << "," << p.py;
            double ox = lon, oy = lat;
            ASSERT_TRUE(chart.GeographicToImage(ox, oy));
            inverseError = std::max(inverseError, std::hypot(ox - refX, oy - refY));
            roundTripError = std::max(roundTripError, std::hypot(ox - p.px, oy - p.py));
        }
        EXPECT_LE(forwardError, 0.1);
        EXPECT_LE(inverseError, 0.1);
        // The Mercator formulas are exact; Redfearn's two series are each other's inverse only
        // to their order (about a centimetre at 3 degrees from the central meridian).
        EXPECT_LE(roundTripError, chart.GeoTiff()->Georeference().projection.projectionCode == CT_Mercator ? 1e-6 : 2e-3);
        std::printf("%-50s forward %.2e px, inverse %.2e px, round trip %.2e px\n", c.label, forwardError,
                    inverseError, roundTripError);
        RecordProperty(std::string(c.label) + " max error px (forward, inverse)",
                       std::to_string(forwardError) + ", " + std::to_string(inverseError));
    }
}

namespace {

// WGS 84 semi-axes, origin 0, 0 and scale 1. The parameters sit in the slots libgeotiff uses for
// Mercator; 2 and 3 stay empty, yet nParms has to be 7 to cover slot 6.
GTIFDefn MercatorDefinition()
{
    GTIFDefn d{};
    d.SemiMajor = 6378137.0;
    d.SemiMinor = 6356752.314245179;
    d.CTProjection = CT_Mercator;
    d.nParms = 7;
    d.ProjParmId[0] = ProjNatOriginLatGeoKey;
    d.ProjParmId[1] = ProjNatOriginLongGeoKey;
    d.ProjParmId[4] = ProjScaleAtNatOriginGeoKey;
    d.ProjParm[4] = 1.0;
    d.ProjParmId[5] = ProjFalseEastingGeoKey;
    d.ProjParmId[6] = ProjFalseNorthingGeoKey;
    return d;
}

// One metre per pixel with pixel (0, 0) at the model origin, so the column is the easting and the
// row the negated northing: 12 degrees east falls at column 1335834 or so, and northern latitudes
// on negative rows.
ChartGeoreference Georeference(const GTIFDefn& d)
{
    ChartGeoreference g;
    g.projection = SetUpProjection(d);
    g.raster.tiePoints = {0, 0, 0, 0, 0, 0};
    g.raster.pixelScale = {1, 1, 0};
    return g;
}

}  // namespace

// The old Mercator inverse diverged above about 73 degrees and gave the equator (or 434
// degrees at 74) as if it were a position.
TEST(RasterTransforms, MercatorInverseConvergesAtEveryChartedLatitude)
{
    const auto geo = Georeference(MercatorDefinition());
    // Steps of 0.5 are exact in binary, so the loop does reach 89.0. The tolerance of 1e-10
    // degrees is about a hundredth of a millimetre on the ground.
    for (double lat = -89.0; lat <= 89.0; lat += 0.5) {
        double x = 12.0, y = lat;
        ASSERT_TRUE(GeographicToImage(geo, x, y)) << lat;
        ASSERT_TRUE(ImageToGeographic(geo, x, y)) << lat;
        EXPECT_NEAR(y, lat, 1e-10) << lat;
        EXPECT_NEAR(x, 12.0, 1e-10) << lat;
    }
    for (double lat : {89.99, -89.99}) {
        double x = 0, y = lat;
        ASSERT_TRUE(GeographicToImage(geo, x, y));
        ASSERT_TRUE(ImageToGeographic(geo, x, y));
        EXPECT_NEAR(y, lat, 1e-9);
    }
    // The Mercator northing is infinite at the pole, so the conversion must report failure instead
    // of returning a huge row.
    double x = 0, y = 90;
    EXPECT_FALSE(GeographicToImage(geo, x, y));
}

TEST(RasterTransforms, CitationsAndMapSystemsCorrectTheDefinition)
{
    {  // Pseudo-Mercator: a sphere of radius 6378137 whatever the keys say.
        GTIFDefn d = MercatorDefinition();
        // A scale that must not survive: k0 is expected back at 1. The lower-case citation also
        // shows that matching ignores case.
        d.ProjParm[4] = 0.5;
        ApplyDefinitionCorrections(d, "wgs 84 / pseudo-mercator", nullptr);
        const auto p = SetUpProjection(d);
        EXPECT_EQ(p.a, 6378137.0);
        EXPECT_EQ(p.e, 0.0);
        EXPECT_EQ(p.k0, 1.0);
        EXPECT_EQ(p.R, 6378137.0);
    }
    {  // Variant B: R = a cos 60 / sqrt(1 - e2 sin^2 60).
        GTIFDefn d = MercatorDefinition();
        const double parallel = 60;
        ApplyDefinitionCorrections(d, "WGS 84 / Mercator (variant B)", &parallel);
        const auto p = SetUpProjection(d);
        // The 0.5 below is cos 60; the radius comes to about 3197105 m, half the semi-major axis
        // enlarged slightly by the ellipsoid term.
        const double s = std::sin(60 * M_PI / 180);
        EXPECT_NEAR(p.R, 6378137.0 * 0.5 / std::sqrt(1 - p.e2 * s * s), 1e-6);
    }
    {  // UTM zone 31 south without a coordinate transformation.
        // No ellipsoid is set here, so only values that do not depend on it are checked.
        GTIFDefn d{};
        d.MapSys = MapSys_UTM_South;
        d.Zone = 31;
        d.CTProjection = KvUserDefined;
        ApplyDefinitionCorrections(d, "", nullptr);
        const auto p = SetUpProjection(d);
        EXPECT_EQ(p.projectionCode, CT_TransverseMercator);
        // Zone 31 has its central meridian at 31 * 6 - 183 = 3 degrees. The factor is pi / 180 cut
        // to 15 decimals, which shifts the product by just under 1e-15, so the tolerance accepts
        // the full value too.
        EXPECT_NEAR(p.lambda0, 3 * 0.017453292519943, 1e-15);
        EXPECT_EQ(p.falseNorthing, 10000000.0);
        EXPECT_EQ(p.falseEasting, 500000.0);
        EXPECT_EQ(p.k0, 0.9996);
    }
    {  // The British National Grid: OSGB 1936 selects the OSTN15 path.
        // Starts from a Mercator definition on purpose: the citation has to change the projection
        // itself as well as its parameters.
        GTIFDefn d = MercatorDefinition();
        ApplyDefinitionCorrections(d, "OSGB 1936 / British National Grid", nullptr);
        const auto p = SetUpProjection(d);
        EXPECT_EQ(p.projectionCode, CT_TransverseMercator);
        EXPECT_EQ(p.datumCode, 6277);
        EXPECT_EQ(p.falseNorthing, -100000.0);
        EXPECT_EQ(p.k0, 0.9996012717);
    }
}

TEST(RasterTransforms, ThreeTiePointsThatSpanNothingFailBothWays)
{
    // The projection stays at its default code 0, so model coordinates pass through as degrees and
    // the results show the interpolation alone.
    ChartGeoreference g;
    g.raster.tiePoints = {0, 0, 0, 10, 20, 0,  //
                          5, 7, 0, 15, 30, 0,  //
                          9, 9, 0, 40, 50, 0};
    double x = 1, y = 1;
    EXPECT_EQ(ImageToGeographic(g, x, y), 0);
    EXPECT_EQ(GeographicToImage(g, x, y), 0);
    // Points that share a column and a row span the image: the other order works too.
    g.raster.tiePoints = {0, 0, 0, 10, 20, 0,  //
                          100, 0, 0, 110, 20, 0,  //
                          0, 50, 0, 10, -30, 0};
    // Halfway along both spans: 10 + 50 * 100 / 100 = 60 and 20 + 25 * (-50) / 50 = -5.
    x = 50, y = 25;
    ASSERT_EQ(ImageToGeographic(g, x, y), 1);
    EXPECT_DOUBLE_EQ(x, 60);
    EXPECT_DOUBLE_EQ(y, -5);
    ASSERT_EQ(GeographicToImage(g, x, y), 1);
    EXPECT_DOUBLE_EQ(x, 50);
    EXPECT_DOUBLE_EQ(y, 25);
}

TEST(RasterTransforms, SingularModelTransformationFailsTowardsTheImage)
{
    ChartGeoreference g;
    // The linear part 1 2 / 2 4 has determinant 1 * 4 - 2 * 2 = 0. Going to the model only
    // multiplies and adds, so it still works; the way back needs the inverse and must fail.
    g.raster.transformation = {1, 2, 0, 5, 2, 4, 0, 6, 0, 0, 0, 0, 0, 0, 0, 1};
    double x = 1, y = 1;
    EXPECT_EQ(ImageToGeographic(g, x, y), 1);  // 1 + 2 + 5, 2 + 4 + 6 as degrees
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 12);
    EXPECT_EQ(GeographicToImage(g, x, y), 0);

    // Takes (1, 2) to (2 * 1 + 10, -3 * 2 + 20) = (12, 14), so the inverse applied to (12, 14)
    // must give (1, 2) again.
    const double affine[6] = {2, 0, 10, 0, -3, 20};
    double inverse[6];
    ASSERT_EQ(InvertGeoTransform(affine, inverse), 1);
    EXPECT_DOUBLE_EQ(inverse[0] * 12 + inverse[1] * 14 + inverse[2], 1);
    EXPECT_DOUBLE_EQ(inverse[3] * 12 + inverse[4] * 14 + inverse[5], 2);
}

TEST(RasterTransforms, NoRasterTagsOrNonFiniteInputFail)
{
    // No tags at all, so there is no mapping to apply.
    ChartGeoreference g;
    double x = 1, y = 1;
    EXPECT_EQ(ImageToGeographic(g, x, y), 0);
    g.raster.tiePoints = {0, 0, 0, 0, 0, 0};
    g.raster.pixelScale = {1, 1, 0};
    // The raster tags are usable from here on, so the input alone causes the failure: a NaN column
    // in one direction, an infinite latitude in the other.
    x = NAN;
    EXPECT_EQ(ImageToGeographic(g, x, y), 0);
    x = 1;
    y = INFINITY;
    EXPECT_EQ(GeographicToImage(g, x, y), 0);
    g.raster.pixelScale = {0, 1, 0};
    x = 1, y = 1;
    EXPECT_EQ(GeographicToImage(g, x, y), 0);  // a zero scale has no inverse
}
