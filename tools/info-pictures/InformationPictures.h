#pragma once
// The reference pictures of File > General Information, drawn: 1 Beaufort scale, 2 buoyage,
// 3 key to chart symbols, 4 chart abbreviations, 5 tides, 6 traffic separation schemes,
// 7 the shipping forecast areas, 8 weather broadcasts.
#include <QImage>

#include <string>

inline constexpr int kInformationPictureCount = 8;

// A null image for a number outside 1 to 8.
QImage DrawInformationPicture(int number);

// Writes an RGB TIFF (LZW); false when the file could not be written.
bool WriteTiff(const QImage& image, const std::string& path);
