// chartwriter: writes a chart file ("GTX") in the program's format, or a plan ("PLX") or
// photograph ("PTX") file, for test fixtures and demo charts.
//
//   chartwriter OUTPUT [options]
//
// Image (8-bit palette with a test pattern unless said):
//   --size WxH                 image size in pixels (default 1000x800)
//   --rgb                      24-bit RGB instead of 8-bit palette
//   --image FILE.ppm           take the image from a binary PPM (P6); gives the size, implies --rgb
//   --rows-per-strip N         (default 64)
//   --compression none|lzw|deflate
// Geo-reference:
//   --projection merc|tmerc|epsg:CODE   (default merc)
//   --lat0 D --lon0 D --k0 K --fe M --fn M --parallel D --citation TEXT
//   --origin X,Y               model coordinates of the top-left corner
//   --origin-lonlat LON,LAT    the same, given as a position in degrees (merc and tmerc)
//   --pixel SX[,SY]            pixel size in model units (default 10)
// Chart header (key 40960) and reference points (keys 40961, 40962):
//   --number N --title T --title2 T --dates DDMMYYYY,DDMMYYYY,DDMMYYYY
//   --datum-flag D --scale N --code C --no-header
//   --refpoint X,Y,LON,LAT     pixel and position in degrees; repeat for each point
// Any other GeoKey:
//   --key ID=short:V,...  --key ID=double:V,...  --key ID=ascii:TEXT
//   (plans: 42500 description, 42501 chart list, 40963/40964 position in radians;
//    photographs: 42000, 42001)

#include "charts/ChartFileFormat.h"
#include "charts/ChartFileWriter.h"
#include "charts/RasterTransforms.h"

#include <geovalues.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kDegToRad = 0.017453292519943;

constexpr const char* kUsage = "chartwriter: writes a chart file (\"GTX\") in the program's format, or a plan (\"PLX\") or\nphotograph (\"PTX\") file, for test fixtures and demo charts.\n\n  chartwriter OUTPUT [options]\n\nImage (8-bit palette with a test pattern unless said):\n  --size WxH                 image size in pixels (default 1000x800)\n  --rgb                      24-bit RGB instead of 8-bit palette\n  --image FILE.ppm           take the image from a binary PPM (P6); gives the size, implies --rgb\n  --rows-per-strip N         (default 64)\n  --compression none|lzw|deflate\nGeo-reference:\n  --projection merc|tmerc|epsg:CODE   (default merc)\n  --lat0 D --lon0 D --k0 K --fe M --fn M --parallel D --citation TEXT\n  --origin X,Y               model coordinates of the top-left corner\n  --origin-lonlat LON,LAT    the same, given as a position in degrees (merc and tmerc)\n  --pixel SX[,SY]            pixel size in model units (default 10)\nChart header (key 40960) and reference points (keys 40961, 40962):\n  --number N --title T --title2 T --dates DDMMYYYY,DDMMYYYY,DDMMYYYY\n  --datum-flag D --scale N --code C --no-header\n  --refpoint X,Y,LON,LAT     pixel and position in degrees; repeat for each point\nAny other GeoKey:\n  --key ID=short:V,...  --key ID=double:V,...  --key ID=ascii:TEXT\n  (plans: 42500 description, 42501 chart list, 40963/40964 position in radians;\n   photographs: 42000, 42001)";

// Prints the reason and the option list to stderr and returns 2, which main passes on as its exit
// code; a failed write gives 1 instead.
int Usage(const char* why)
{
    std::fprintf(stderr, "chartwriter: %s\n\n%s\n", why, kUsage);
    return 2;
}

// Accepts the text only if std::from_chars uses it up to the last character, so "12.5" passes
// while "12.5m", " 12" and an empty item fail. The decimal separator is a point whatever the
// locale.
bool ParseDouble(const std::string& text, double& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Empties the list first, so a failed parse also loses what the caller had there: "1,x" leaves
// {1}. The callers in main then stop with the usage text. An empty item inside fails ("1,,2"), but
// a trailing comma adds none ("1,2," gives two values).
bool ParseList(const std::string& text, std::vector<double>& values)
{
    values.clear();
    std::stringstream s(text);
    std::string item;
    while (std::getline(s, item, ',')) {
        double v = 0;
        if (!ParseDouble(item, v)) return false;
        values.push_back(v);
    }
    return !values.empty();
}

// Keeps empty parts between separators but adds none after a last one: "a,,c" gives three parts,
// "a," one, and empty text none.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream s(text);
    std::string item;
    while (std::getline(s, item, separator)) parts.push_back(item);
    return parts;
}

// A binary PPM (P6, maxval 255) as R, G, B rows.
bool ReadPpm(const std::string& path, int& width, int& height, std::vector<uint8_t>& pixels)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Takes the one whitespace byte that ends the header. The >> operator leaves it in the stream,
    // and read as pixel data it would shift every channel by one byte.
    in.get();
    if (!in || magic != "P6" || maxval != 255 || width <= 0 || height <= 0) return false;
    // Widening width first makes the whole product size_t: 40000 x 20000 x 3 is 2,400,000,000,
    // beyond a 32-bit int.
    pixels.resize(static_cast<size_t>(width) * height * 3);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    return static_cast<size_t>(in.gcount()) == pixels.size();
}

// The model point of a position on a user Mercator or transverse Mercator.
bool ProjectOrigin(bool mercator, const chartfile::ProjectionParameters& p, double lon, double lat, double& x,
                   double& y)
{
    GTIFDefn d{};
    d.SemiMajor = 6378137.0;
    d.SemiMinor = 6356752.314245179;  // WGS 84, the ellipsoid of the keys written
    d.CTProjection = mercator ? CT_Mercator : CT_TransverseMercator;
    d.nParms = 7;
    // The slots follow libgeotiff's order for these two methods: latitude and longitude of origin
    // in 0 and 1, scale in 4, false easting and northing in 5 and 6. Slots 2 and 3 stay 0 so that
    // the later ones keep their places.
    const int ids[7] = {ProjNatOriginLatGeoKey, ProjNatOriginLongGeoKey, 0, 0, ProjScaleAtNatOriginGeoKey,
                        ProjFalseEastingGeoKey, ProjFalseNorthingGeoKey};
    const double values[7] = {p.latitudeOfOrigin, p.centralMeridian, 0, 0, p.scaleFactor, p.falseEasting,
                              p.falseNorthing};
    for (int i = 0; i < 7; ++i) {
        d.ProjParmId[i] = ids[i];
        d.ProjParm[i] = values[i];
    }
    // A standard parallel of 0 stands for none and is handed over as a null pointer.
    const double parallel = p.standardParallel;
    ApplyDefinitionCorrections(d, p.citation, parallel != 0 ? &parallel : nullptr);
    ChartGeoreference geo;
    geo.projection = SetUpProjection(d);
    // With a tie point of 0 and a scale of 1, a column equals the easting and a row equals the
    // northing with its sign changed, so GeographicToImage serves as a plain projection: a
    // northing of 5000 comes back as -5000 and is turned round below.
    geo.raster.tiePoints = {0, 0, 0, 0, 0, 0};
    geo.raster.pixelScale = {1, 1, 0};
    x = lon;
    y = lat;
    if (!GeographicToImage(geo, x, y)) return false;
    y = -y;  // the identity raster counts rows downwards
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("%s\n", kUsage);
        return 0;
    }
    // The output name must come first; one that starts with a dash is taken for a misplaced option
    // and refused.
    if (argc < 2 || argv[1][0] == '-') return Usage("no output file");
    const std::string output = argv[1];

    chartfile::ChartFileRecipe recipe;
    recipe.width = 1000;
    recipe.height = 800;
    chartfile::ProjectionParameters params;
    std::string projection = "merc";
    std::vector<double> origin{0, 0}, pixel{10, 10}, originLonLat;
    chartfile::HeaderTexts header;
    header.number = "TEST-1";
    header.title = "Chart written by chartwriter";
    header.datumFlag = "1";
    header.scale = "50000";
    header.code = "A";
    bool writeHeader = true;
    std::vector<chartfile::ReferencePoint> refpoints;
    std::vector<chartfile::GeoKeyValue> extraKeys;
    std::vector<uint8_t> ppm;

    for (int i = 2; i < argc; ++i) {
        const std::string opt = argv[i];
        // Steps i on to the argument it returns, so the loop does not read it again as an option;
        // call it once for each value. It does not look at a leading dash, so "--lon0 -5" works.
        // With nothing left it throws, and the catch below turns that into the usage text.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error("missing value after " + opt);
            return argv[++i];
        };
        try {
            std::vector<double> list;
            if (opt == "--size") {
                const auto parts = Split(value(), 'x');
                if (parts.size() != 2) return Usage("--size WxH");
                recipe.width = std::stoi(parts[0]);
                recipe.height = std::stoi(parts[1]);
            } else if (opt == "--rgb") {
                recipe.kind = chartfile::PixelKind::Rgb24;
            } else if (opt == "--image") {
                if (!ReadPpm(value(), recipe.width, recipe.height, ppm)) return Usage("cannot read the PPM image");
                recipe.kind = chartfile::PixelKind::Rgb24;
            } else if (opt == "--rows-per-strip") {
                recipe.rowsPerStrip = std::stoi(value());
            } else if (opt == "--compression") {
                const std::string c = value();
                // These are TIFF's own compression codes: 5 LZW, 8 deflate, 1 none. The 0 only
                // marks an unknown word and is turned away on the next line.
                recipe.compression = c == "lzw" ? 5 : c == "deflate" ? 8 : c == "none" ? 1 : 0;
                if (!recipe.compression) return Usage("--compression none|lzw|deflate");
            } else if (opt == "--projection") {
                projection = value();
            } else if (opt == "--lat0") {
                params.latitudeOfOrigin = std::stod(value());
            } else if (opt == "--lon0") {
                params.centralMeridian = std::stod(value());
            } else if (opt == "--k0") {
                params.scaleFactor = std::stod(value());
            } else if (opt == "--fe") {
                params.falseEasting = std::stod(value());
            } else if (opt == "--fn") {
                params.falseNorthing = std::stod(value());
            } else if (opt == "--parallel") {
                params.standardParallel = std::stod(value());
            } else if (opt == "--citation") {
                params.citation = value();
            } else if (opt == "--origin") {
                if (!ParseList(value(), origin) || origin.size() != 2) return Usage("--origin X,Y");
            } else if (opt == "--origin-lonlat") {
                if (!ParseList(value(), originLonLat) || originLonLat.size() != 2) return Usage("--origin-lonlat LON,LAT");
            } else if (opt == "--pixel") {
                if (!ParseList(value(), pixel)) return Usage("--pixel SX[,SY]");
                // One value means square pixels: "10" becomes {10, 10}, as the pixel scale below
                // reads both elements.
                if (pixel.size() == 1) pixel.push_back(pixel[0]);
            } else if (opt == "--number") {
                header.number = value();
            } else if (opt == "--title") {
                header.title = value();
            } else if (opt == "--title2") {
                header.secondTitle = value();
            } else if (opt == "--dates") {
                const auto d = Split(value(), ',');
                // Dates not given keep what the header had, but an empty place counts as given:
                // "01012020,,01012022" sets the second to empty text.
                if (d.size() > 0) header.firstDate = d[0];
                if (d.size() > 1) header.secondDate = d[1];
                if (d.size() > 2) header.thirdDate = d[2];
            } else if (opt == "--datum-flag") {
                header.datumFlag = value();
            } else if (opt == "--scale") {
                header.scale = value();
            } else if (opt == "--code") {
                header.code = value();
            } else if (opt == "--no-header") {
                writeHeader = false;
            } else if (opt == "--refpoint") {
                if (!ParseList(value(), list) || list.size() != 4) return Usage("--refpoint X,Y,LON,LAT");
                // Only the position is turned into radians; the pixel stays as typed.
                // "100,200,-90,45" gives -1.5708 and 0.7854.
                refpoints.push_back({list[0], list[1], list[2] * kDegToRad, list[3] * kDegToRad});
            } else if (opt == "--key") {
                const std::string k = value();
                // The first = and the first : cut the text, so more colons may follow in the
                // value. In "42500=ascii:Plan: north" they stand at 5 and 11: the id is 42500, the
                // type has 11 - 5 - 1 = 5 letters, and the text is "Plan: north".
                const auto eq = k.find('='), colon = k.find(':');
                if (eq == std::string::npos || colon == std::string::npos || colon < eq) return Usage("--key ID=TYPE:VALUE");
                const auto id = static_cast<uint16_t>(std::stoi(k.substr(0, eq)));
                const std::string type = k.substr(eq + 1, colon - eq - 1), text = k.substr(colon + 1);
                if (type == "ascii") {
                    // Text is taken whole, so commas stay in it and it may be empty. The two
                    // number types need a list that parses, or they fall through to the usage
                    // text.
                    extraKeys.push_back(chartfile::GeoKeyValue::Ascii(id, text));
                } else if (type == "double" && ParseList(text, list)) {
                    extraKeys.push_back(chartfile::GeoKeyValue::Double(id, list));
                } else if (type == "short" && ParseList(text, list)) {
                    // Both number types are read as doubles, so a fraction is cut off here: 3.7 is
                    // stored as 3.
                    std::vector<uint16_t> shorts(list.begin(), list.end());
                    extraKeys.push_back(chartfile::GeoKeyValue::Short(id, shorts));
                } else {
                    return Usage("--key ID=short|double|ascii:VALUE");
                }
            } else {
                return Usage(("unknown option " + opt).c_str());
            }
        } catch (const std::exception& e) {
            return Usage(e.what());
        }
    }

    // The keys are set up only now because --lat0 and the rest may come after --projection. They
    // are assigned, not appended, so this must stay ahead of the header, reference-point and extra
    // keys pushed below, which it would wipe out.
    const bool mercator = projection == "merc";
    if (mercator) recipe.keys = chartfile::UserMercatorKeys(params);
    else if (projection == "tmerc") recipe.keys = chartfile::UserTransverseMercatorKeys(params);
    else if (projection.rfind("epsg:", 0) == 0)
        recipe.keys = chartfile::EpsgProjectedKeys(static_cast<uint16_t>(std::stoi(projection.substr(5))), params.citation);
    else
        return Usage("--projection merc|tmerc|epsg:CODE");

    // Overrides --origin whichever came first on the command line. ProjectOrigin builds only the
    // two user projections, from params, so an EPSG code is refused.
    if (!originLonLat.empty()) {
        if (projection.rfind("epsg:", 0) == 0) return Usage("--origin-lonlat needs merc or tmerc");
        if (!ProjectOrigin(mercator, params, originLonLat[0], originLonLat[1], origin[0], origin[1]))
            return Usage("the origin cannot be projected");
    }
    // Ties the raster's corner (0, 0) to the model origin. With origin 5000,7000 and a pixel of
    // 10, column 3 of row 2 lies at 5000 + 30 = 5030 and 7000 - 20 = 6980, as rows run down while
    // northings grow upwards.
    recipe.tiePoints = {0, 0, 0, origin[0], origin[1], 0};
    recipe.pixelScale = {pixel[0], pixel[1], 0};

    if (writeHeader) recipe.keys.push_back(chartfile::HeaderKey(chartfile::ComposeHeader(header)));
    if (!refpoints.empty())
        for (auto& k : chartfile::ReferencePointKeys(refpoints)) recipe.keys.push_back(k);
    for (auto& k : extraKeys) recipe.keys.push_back(k);

    const int width = recipe.width;
    if (!ppm.empty()) {
        // Row 2 of an image 100 pixels wide begins at byte 2 x 100 x 3 = 600. The pixels are
        // captured by reference, not copied, so ppm must live until WriteChartFile has returned.
        recipe.fillRow = [&ppm, width](int row, uint8_t* bytes) {
            std::memcpy(bytes, ppm.data() + static_cast<size_t>(row) * width * 3, static_cast<size_t>(width) * 3);
        };
    } else if (recipe.kind == chartfile::PixelKind::Rgb24) {
        // Sea blue with a darker line every 100 pixels.
        recipe.fillRow = [width](int row, uint8_t* bytes) {
            for (int x = 0; x < width; ++x) {
                const bool line = x % 100 == 0 || row % 100 == 0;
                bytes[3 * x] = line ? 40 : 170;
                bytes[3 * x + 1] = line ? 60 : 210;
                bytes[3 * x + 2] = line ? 120 : 240;
            }
        };
    } else {
        // Only palette images get a colour map; the bytes written below are indexes into it, 40 on
        // a line and 220 elsewhere, not colours.
        recipe.colourMap = chartfile::GreyColourMap();
        recipe.fillRow = [width](int row, uint8_t* bytes) {
            for (int x = 0; x < width; ++x) bytes[x] = (x % 100 == 0 || row % 100 == 0) ? 40 : 220;
        };
    }

    std::string error;
    if (!chartfile::WriteChartFile(output, recipe, &error)) {
        std::fprintf(stderr, "chartwriter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
