/*
 * Copies GeoKeys and tag arrays of an open TIFF into values the caller owns. OpenKeyDirectory
 * supplies the GTIF that the key readers take; each of them checks the key's count and type before
 * fetching, and gives nullopt on a mismatch. ReadDoubleTag needs no GTIF and asks libtiff
 * directly.
 */
#include "charts/GeoKeyReader.h"

#include <geotiff.h>
#include <tiffio.h>
#include <xtiffio.h>

namespace chartfile {

GTIF* OpenKeyDirectory(TIFF* tif)
{
    if (!tif) return nullptr;
    uint16_t count = 0;
    uint16_t* directory = nullptr;
    // The directory's header alone is four SHORTs.
    if (!TIFFGetField(tif, TIFFTAG_GEOKEYDIRECTORY, &count, &directory) || count < 4) return nullptr;
    return GTIFNew(tif);
}

std::optional<std::string> ReadAsciiKey(GTIF* gtif, uint16_t key)
{
    if (!gtif) return std::nullopt;
    int size = 0;
    tagtype_t type = TYPE_UNKNOWN;
    const int count = GTIFKeyInfo(gtif, static_cast<geokey_t>(key), &size, &type);
    if (count <= 0 || type != TYPE_ASCII) return std::nullopt;
    // The count includes the text's terminator.
    std::string text(static_cast<size_t>(count) + 1, '\0');
    if (GTIFKeyGetASCII(gtif, static_cast<geokey_t>(key), text.data(), count + 1) <= 0) return std::nullopt;
    // Cuts the zero padding at the first terminator: "ABCD" with count 5 is read into 6 characters
    // and cut to 4.
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

std::optional<std::vector<double>> ReadDoubleKey(GTIF* gtif, uint16_t key, int count)
{
    if (!gtif || count <= 0) return std::nullopt;
    int size = 0;
    tagtype_t type = TYPE_UNKNOWN;
    const int available = GTIFKeyInfo(gtif, static_cast<geokey_t>(key), &size, &type);
    // A longer key passes and gives its first values; with 12 wanted, a key of 8 is refused.
    if (available < count || type != TYPE_DOUBLE) return std::nullopt;
    std::vector<double> values(static_cast<size_t>(count));
    if (GTIFKeyGetDOUBLE(gtif, static_cast<geokey_t>(key), values.data(), 0, count) != count) return std::nullopt;
    return values;
}

std::optional<uint16_t> ReadShortKey(GTIF* gtif, uint16_t key)
{
    if (!gtif) return std::nullopt;
    int size = 0;
    tagtype_t type = TYPE_UNKNOWN;
    const int available = GTIFKeyInfo(gtif, static_cast<geokey_t>(key), &size, &type);
    if (available < 1 || type != TYPE_SHORT) return std::nullopt;
    unsigned short value = 0;
    if (GTIFKeyGetSHORT(gtif, static_cast<geokey_t>(key), &value, 0, 1) != 1) return std::nullopt;
    return value;
}

// The tag must be one that libtiff returns as a 16-bit count and a pointer to doubles, since
// TIFFGetField is variadic and cannot check the argument types.
std::vector<double> ReadDoubleTag(TIFF* tif, uint32_t tag)
{
    uint16_t count = 0;
    double* values = nullptr;
    if (!tif || !TIFFGetField(tif, tag, &count, &values) || !values) return {};
    // Copied because the array belongs to libtiff and goes when the file is closed.
    return std::vector<double>(values, values + count);
}

}  // namespace chartfile
