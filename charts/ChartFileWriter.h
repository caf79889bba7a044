#pragma once
// Writes chart files in the program's format (and plan and photograph files, which share it)
// with libtiff and libgeotiff: the image as 8-bit palette or 24-bit RGB strips, the GeoTIFF
// raster-to-model tags, and any standard or private GeoKeys. The chartwriter tool, the tests'
// fixtures and the demo charts all go through here, so the files are real GeoTIFFs that
// gdalinfo and listgeo read.
//
// The writer writes what it is told, including keys that are short or odd on purpose: the
// malformed-file tests need them. Only what libtiff itself cannot write is refused.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace chartfile {

// One GeoKey with its values: SHORT, DOUBLE or ASCII.
struct GeoKeyValue {
    enum class Type { Short, Double, Ascii };
    uint16_t id = 0;
    Type type = Type::Short;
    std::vector<uint16_t> shorts;
    std::vector<double> doubles;
    std::string text;

    static GeoKeyValue Short(uint16_t id, std::vector<uint16_t> values);
    static GeoKeyValue Double(uint16_t id, std::vector<double> values);
    static GeoKeyValue Ascii(uint16_t id, std::string text);
};

enum class PixelKind { Palette8, Rgb24 };

// A reference point as the file stores it: pixel x, pixel y, longitude and latitude (radians).
struct ReferencePoint {
    double pixelX = 0, pixelY = 0, longitude = 0, latitude = 0;
};

struct ChartFileRecipe {
    int width = 0;
    int height = 0;
    PixelKind kind = PixelKind::Palette8;
    // Palette images: 256 red, then 256 green, then 256 blue entries of 16 bits (TIFF order).
    std::vector<uint16_t> colourMap;
    // Fills one row, top row 0: width bytes of palette indices, or width R, G, B triplets.
    // Without it the image is all zero.
    std::function<void(int row, uint8_t* bytes)> fillRow;
    int rowsPerStrip = 64;
    uint16_t compression = 1;  // TIFF compression code: 1 none, 5 LZW, 8 deflate

    std::vector<double> tiePoints;       // tag 33922, 6 values per tie point
    std::vector<double> pixelScale;      // tag 33550
    std::vector<double> transformation;  // tag 34264
    std::vector<GeoKeyValue> keys;       // written in the order given
};

// Writes the file whole or not at all: it is built beside `path` and renamed over it when
// complete, so a failure (or an exception from `fillRow`) leaves the previous file. False with
// a reason in `error` when it cannot.
[[nodiscard]] bool WriteChartFile(const std::string& path, const ChartFileRecipe& recipe, std::string* error = nullptr);

// The keys of a chart's own data: the header record (key 40960) and the reference points
// (40961 with the count, 40962 with 4 doubles each).
GeoKeyValue HeaderKey(const std::string& header);
std::vector<GeoKeyValue> ReferencePointKeys(const std::vector<ReferencePoint>& points);

// Standard GeoKeys of the projections the program's charts use, with the linear unit metre,
// pixel-is-area and the given geographic system (4326 WGS 84 unless said).
struct ProjectionParameters {
    double latitudeOfOrigin = 0;   // degrees (key 3081)
    double centralMeridian = 0;    // degrees (key 3080)
    double scaleFactor = 1;        // key 3092; 0 leaves it out
    double falseEasting = 0;       // metres (key 3082)
    double falseNorthing = 0;      // metres (key 3083)
    double standardParallel = 0;   // degrees (key 3078), written only when not 0
    uint16_t geographicSystem = 4326;
    std::string citation;          // key 1026, written only when not empty
};
std::vector<GeoKeyValue> UserMercatorKeys(const ProjectionParameters& parameters);
std::vector<GeoKeyValue> UserTransverseMercatorKeys(const ProjectionParameters& parameters);
// A projected system by its EPSG code (key 3072), with an optional citation.
std::vector<GeoKeyValue> EpsgProjectedKeys(uint16_t code, const std::string& citation = {});

// A 256-entry grey-ramp colour map with 16-bit entries, for tests and the tool's patterns.
std::vector<uint16_t> GreyColourMap();

}  // namespace chartfile
