#pragma once
// Opening chart images and picture files (GeoTIFF) through the one reader
// (foundation/FileReadLimit.h), which sizes each before libtiff reads any of it.

#include <cstdint>
#include <string>

#include "foundation/FileReadLimit.h"

typedef struct tiff TIFF;

// A chart image is a classic TIFF, whose strips are found through 32-bit offsets: it cannot
// exceed 4 GiB. It is read a strip at a time, and every size it gives is checked against the
// file, so the whole of that may be allowed.
inline constexpr std::uint64_t kMaxChartImageBytes = std::uint64_t{4} << 30;
inline constexpr FileKind kChartImage{"chart image",
                                      "The chart is neither listed nor shown, and the file is left as it is."};

// A plan or photograph placed on the chart is a classic TIFF too.
inline constexpr std::uint64_t kMaxPictureFileBytes = kMaxChartImageBytes;
inline constexpr FileKind kPictureFile{"picture file", "The picture is not shown, and the file is left as it is."};

// The TIFF at `path` opened for reading (without mapping it), with its GeoTIFF tags known;
// nullptr when it is missing, is no TIFF, or is beyond `mostBytes` (the refusal then said by
// name and kind). Close it with XTIFFClose.
TIFF* OpenTiffWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind);
