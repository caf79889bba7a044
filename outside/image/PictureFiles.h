#pragma once
// Pictures named by the user's files (a waypoint's attachment, a photograph shown in a
// preview), read through the one reader: the file's size is looked at before the picture
// reader opens it, and so is the size the picture takes decoded, as the file's header gives
// it, so that neither a huge file nor a small one that decodes to gigabytes is taken into
// memory. Each refusal is said once by the file's name, and the file is left as it is.

#include "foundation/FileReadLimit.h"

#include <QImage>

#include <cstdint>
#include <string>

// A photograph from a camera or a phone is under 30 MB, a scanned page or chart extract under
// 60 MB.
inline constexpr std::uint64_t kMostPictureFileBytes = std::uint64_t{64} << 20;
// Decoded at 4 bytes a pixel: 32 megapixels (6,500 by 5,000), more than a phone's photograph,
// and the most the picture reader itself decodes.
inline constexpr std::uint64_t kMostPictureBytes = std::uint64_t{128} << 20;
inline constexpr FileKind kPictureFile{"picture file", "It is not shown; the file is left as it is."};
inline constexpr FileKind kPicture{"picture", "It is not shown; the file is left as it is."};

// Read: `image` holds the picture. Missing: there is no such file. Refused: the file or its
// picture is past its limit, and the refusal has been said. Failed: no picture the program can
// read.
WholeRead ReadPictureWithin(const std::string& path, QImage& image, bool autoTransform = false);
