/*
 * Turns a recipe into a GeoTIFF through libtiff and libgeotiff, and builds the lists of GeoKeys
 * that a recipe can carry. WriteChartFile checks the recipe, opens a temporary file, sets the
 * tags, writes the key directory, then the strips, and commits the result last. That order
 * matters: libtiff needs the layout before the first strip, the keys must be set before the
 * directory is flushed, and the file must be closed before it is renamed. The key builders only
 * return values, which have no effect until a caller puts them in the recipe.
 */
#include "charts/ChartFileWriter.h"

#include "charts/ChartFileFormat.h"
#include "foundation/StagedFile.h"

#include <geo_normalize.h>
#include <geotiff.h>
#include <geovalues.h>
#include <tiffio.h>
#include <xtiffio.h>

#include <algorithm>
#include <memory>

namespace chartfile {

// Each of the three factories fills only the container that matches its type; SetKey reads that
// one and ignores the other two.
GeoKeyValue GeoKeyValue::Short(uint16_t id, std::vector<uint16_t> values)
{
    GeoKeyValue key;
    key.id = id;
    key.type = Type::Short;
    key.shorts = std::move(values);
    return key;
}

GeoKeyValue GeoKeyValue::Double(uint16_t id, std::vector<double> values)
{
    GeoKeyValue key;
    key.id = id;
    key.type = Type::Double;
    key.doubles = std::move(values);
    return key;
}

GeoKeyValue GeoKeyValue::Ascii(uint16_t id, std::string text)
{
    GeoKeyValue key;
    key.id = id;
    key.type = Type::Ascii;
    key.text = std::move(text);
    return key;
}

namespace {

struct TiffCloser {
    void operator()(TIFF* tif) const { XTIFFClose(tif); }
};
// GTIFFree only releases memory and writes nothing, so the keys reach the TIFF only through an
// explicit GTIFWriteKeys beforehand.
struct GtifFreer {
    void operator()(GTIF* gtif) const { GTIFFree(gtif); }
};

// Gives false back so that a caller can set the reason and leave in one return statement; a null
// error just drops the reason.
bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

// GTIFKeySet is variadic and reads its last argument by count: for a count of 1 it expects the
// number itself, otherwise a pointer to the array. Passing a pointer with count 1 would compile
// and store rubbish, hence the two branches for Short and Double.
bool SetKey(GTIF* gtif, const GeoKeyValue& key)
{
    const auto id = static_cast<geokey_t>(key.id);
    switch (key.type) {
    case GeoKeyValue::Type::Short:
        if (key.shorts.size() == 1) return GTIFKeySet(gtif, id, TYPE_SHORT, 1, static_cast<int>(key.shorts[0])) != 0;
        return GTIFKeySet(gtif, id, TYPE_SHORT, static_cast<int>(key.shorts.size()), key.shorts.data()) != 0;
    case GeoKeyValue::Type::Double:
        if (key.doubles.size() == 1) return GTIFKeySet(gtif, id, TYPE_DOUBLE, 1, key.doubles[0]) != 0;
        return GTIFKeySet(gtif, id, TYPE_DOUBLE, static_cast<int>(key.doubles.size()), key.doubles.data()) != 0;
    case GeoKeyValue::Type::Ascii:
        // For ASCII the count is ignored: the library measures the C string itself, so a text ends
        // at its first NUL.
        return GTIFKeySet(gtif, id, TYPE_ASCII, 0, key.text.c_str()) != 0;
    }
    return false;
}

// The geographic system has to stay the last key, because EpsgProjectedKeys removes it with
// pop_back.
std::vector<GeoKeyValue> ProjectedBase(uint16_t geographicSystem, const std::string& citation)
{
    std::vector<GeoKeyValue> keys{
        GeoKeyValue::Short(GTModelTypeGeoKey, {ModelTypeProjected}),
        GeoKeyValue::Short(GTRasterTypeGeoKey, {RasterPixelIsArea}),
    };
    if (!citation.empty()) keys.push_back(GeoKeyValue::Ascii(kCitationKey, citation));
    keys.push_back(GeoKeyValue::Short(GeographicTypeGeoKey, {geographicSystem}));
    return keys;
}

std::vector<GeoKeyValue> UserProjection(uint16_t coordTrans, const ProjectionParameters& p)
{
    auto keys = ProjectedBase(p.geographicSystem, p.citation);
    // User-defined in both the system and the projection key tells a reader to take the projection
    // from the transformation code and the parameters that follow, not from an EPSG code.
    keys.push_back(GeoKeyValue::Short(ProjectedCSTypeGeoKey, {KvUserDefined}));
    keys.push_back(GeoKeyValue::Short(ProjectionGeoKey, {KvUserDefined}));
    keys.push_back(GeoKeyValue::Short(ProjCoordTransGeoKey, {coordTrans}));
    keys.push_back(GeoKeyValue::Short(ProjLinearUnitsGeoKey, {Linear_Meter}));
    if (p.standardParallel != 0) keys.push_back(GeoKeyValue::Double(kStdParallel1Key, {p.standardParallel}));
    keys.push_back(GeoKeyValue::Double(kNatOriginLongKey, {p.centralMeridian}));
    keys.push_back(GeoKeyValue::Double(kNatOriginLatKey, {p.latitudeOfOrigin}));
    keys.push_back(GeoKeyValue::Double(kFalseEastingKey, {p.falseEasting}));
    keys.push_back(GeoKeyValue::Double(kFalseNorthingKey, {p.falseNorthing}));
    if (p.scaleFactor != 0) keys.push_back(GeoKeyValue::Double(kScaleAtNatOriginKey, {p.scaleFactor}));
    return keys;
}

}  // namespace

bool WriteChartFile(const std::string& path, const ChartFileRecipe& recipe, std::string* error)
{
    if (recipe.width <= 0 || recipe.height <= 0) return Fail(error, "image size must be positive");
    // A step of zero would keep the strip loop below from ever advancing.
    if (recipe.rowsPerStrip <= 0) return Fail(error, "rows per strip must be positive");
    const bool palette = recipe.kind == PixelKind::Palette8;
    // The colour map is later handed to libtiff as three bare pointers, at entries 0, 256 and 512,
    // with no length; this check is what keeps those reads inside the vector.
    if (palette && recipe.colourMap.size() != 3 * 256) return Fail(error, "a palette image needs 768 colour-map entries");
    for (const auto& key : recipe.keys)
        if (key.type == GeoKeyValue::Type::Ascii && key.text.find('|') != std::string::npos)
            return Fail(error, "GeoKey texts cannot hold '|' (it ends a text in the GeoTIFF directory)");

    // Built under a temporary name and put in place only when complete: a failure or a kill
    // half-way leaves the chart that was there.
    CStagedFile staged;
    if (!staged.Begin(path, false)) return Fail(error, "cannot create " + path);
    // Declared after the staged file, so on an early return or an exception the TIFF is closed
    // first and the uncommitted staged file is destroyed after it. XTIFFOpen, unlike TIFFOpen,
    // registers the GeoTIFF tags, without which the TIFFSetField calls for them below would fail.
    std::unique_ptr<TIFF, TiffCloser> tif(XTIFFOpen(staged.TempPath().c_str(), "w"));
    if (!tif) return Fail(error, "cannot create " + path);
    TIFF* t = tif.get();

    const int samples = palette ? 1 : 3;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(recipe.width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(recipe.height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, palette ? PHOTOMETRIC_PALETTE : PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(recipe.rowsPerStrip));
    TIFFSetField(t, TIFFTAG_COMPRESSION, recipe.compression);
    if (palette) {
        TIFFSetField(t, TIFFTAG_COLORMAP, recipe.colourMap.data(), recipe.colourMap.data() + 256,
                     recipe.colourMap.data() + 512);
    }
    // The three georeferencing tags take a count of doubles, not of points: one tie point passes
    // 6. An empty vector leaves its tag out of the file.
    if (!recipe.tiePoints.empty())
        TIFFSetField(t, TIFFTAG_GEOTIEPOINTS, static_cast<uint32_t>(recipe.tiePoints.size()), recipe.tiePoints.data());
    if (!recipe.pixelScale.empty())
        TIFFSetField(t, TIFFTAG_GEOPIXELSCALE, static_cast<uint32_t>(recipe.pixelScale.size()), recipe.pixelScale.data());
    if (!recipe.transformation.empty())
        TIFFSetField(t, TIFFTAG_GEOTRANSMATRIX, static_cast<uint32_t>(recipe.transformation.size()),
                     recipe.transformation.data());

    if (!recipe.keys.empty()) {
        // The key directory works on the open TIFF, so it is confined to this block and freed
        // before the TIFF is closed.
        std::unique_ptr<GTIF, GtifFreer> gtif(GTIFNew(t));
        if (!gtif) return Fail(error, "cannot make the GeoKey directory");
        for (const auto& key : recipe.keys)
            if (!SetKey(gtif.get(), key)) return Fail(error, "cannot set GeoKey " + std::to_string(key.id));
        if (!GTIFWriteKeys(gtif.get())) return Fail(error, "cannot write the GeoKey directory");
    }

    // Widened before multiplying, so that the byte count is not computed in int.
    const size_t rowBytes = static_cast<size_t>(recipe.width) * samples;
    // One buffer serves every strip and is not cleared between them. A fillRow that sets only some
    // bytes of a row leaves there what the row at the same place in the previous strip had, so it
    // should write the full row.
    std::vector<uint8_t> strip(rowBytes * static_cast<size_t>(recipe.rowsPerStrip));
    uint32_t stripNo = 0;
    for (int top = 0; top < recipe.height; top += recipe.rowsPerStrip, ++stripNo) {
        // The last strip may be short: with 100 rows and 64 per strip, the first pass writes 64
        // rows and the second 36.
        const int rows = std::min(recipe.rowsPerStrip, recipe.height - top);
        if (recipe.fillRow)
            for (int r = 0; r < rows; ++r) recipe.fillRow(top + r, strip.data() + rowBytes * r);
        else
            std::fill(strip.begin(), strip.end(), 0);
        if (TIFFWriteEncodedStrip(t, stripNo, strip.data(), static_cast<tmsize_t>(rowBytes * rows)) < 0)
            return Fail(error, "cannot write image strip " + std::to_string(stripNo));
    }

    // Flushed explicitly because closing returns no result: a failure to write the directory, on a
    // full disk for example, can only be reported here.
    if (!TIFFFlush(t)) return Fail(error, "cannot write the TIFF directory");
    // Closed before the commit, so that libtiff has finished with the temporary file when it takes
    // the chart's place.
    tif.reset();
    if (!staged.Commit()) return Fail(error, "cannot put the chart file in place of " + path);
    return true;
}

GeoKeyValue HeaderKey(const std::string& header)
{
    return GeoKeyValue::Ascii(kHeaderKey, header);
}

// The points are flattened into one array in the order x, y, longitude, latitude: 3 points give a
// count of 3 and 12 doubles.
std::vector<GeoKeyValue> ReferencePointKeys(const std::vector<ReferencePoint>& points)
{
    std::vector<double> values;
    values.reserve(points.size() * 4);
    for (const auto& p : points) {
        values.push_back(p.pixelX);
        values.push_back(p.pixelY);
        values.push_back(p.longitude);
        values.push_back(p.latitude);
    }
    return {GeoKeyValue::Short(kReferencePointCountKey, {static_cast<uint16_t>(points.size())}),
            GeoKeyValue::Double(kReferencePointsKey, std::move(values))};
}

std::vector<GeoKeyValue> UserMercatorKeys(const ProjectionParameters& parameters)
{
    return UserProjection(CT_Mercator, parameters);
}

std::vector<GeoKeyValue> UserTransverseMercatorKeys(const ProjectionParameters& parameters)
{
    return UserProjection(CT_TransverseMercator, parameters);
}

std::vector<GeoKeyValue> EpsgProjectedKeys(uint16_t code, const std::string& citation)
{
    // The 0 is only a filler for the geographic key, which the next line drops before anything is
    // written.
    auto keys = ProjectedBase(0, citation);
    keys.pop_back();  // the projected system names its own geographic system
    keys.push_back(GeoKeyValue::Short(ProjectedCSTypeGeoKey, {code}));
    return keys;
}

std::vector<uint16_t> GreyColourMap()
{
    std::vector<uint16_t> map(3 * 256);
    // Multiplying by 257 repeats the byte in both halves of the 16-bit entry, so the ramp covers
    // the full range: 0 stays 0, 128 becomes 32896 and 255 becomes 65535.
    for (int i = 0; i < 256; ++i) map[i] = map[256 + i] = map[512 + i] = static_cast<uint16_t>(i * 257);
    return map;
}

}  // namespace chartfile
