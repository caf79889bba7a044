#pragma once
// Reading GeoKeys and GeoTIFF tags of untrusted files by their true size. libgeotiff clamps a
// key read to the key's count but not to the start index, and reports a short read only
// through its result, so every read here asks for the key's size first and treats a key shorter
// than wanted as absent.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

typedef struct gtiff GTIF;
typedef struct tiff TIFF;

namespace chartfile {

// libgeotiff's key directory of a TIFF that carries one; nullptr when the file has no
// GeoKeyDirectory tag (libgeotiff would make an empty one, for writing) or libgeotiff cannot
// read it. Free with GTIFFree.
GTIF* OpenKeyDirectory(TIFF* tif);

// The whole text of an ASCII key; nullopt when it is absent or not ASCII.
std::optional<std::string> ReadAsciiKey(GTIF* gtif, uint16_t key);

// Exactly `count` doubles of a DOUBLE key from its start; nullopt when the key is absent, not
// DOUBLE or holds fewer values.
std::optional<std::vector<double>> ReadDoubleKey(GTIF* gtif, uint16_t key, int count);

// The first value of a SHORT key; nullopt when absent or not SHORT.
std::optional<uint16_t> ReadShortKey(GTIF* gtif, uint16_t key);

// All doubles of a GeoTIFF tag (33550, 33922, 34264); empty when the tag is absent.
std::vector<double> ReadDoubleTag(TIFF* tif, uint32_t tag);

}  // namespace chartfile
