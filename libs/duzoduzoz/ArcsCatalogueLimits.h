#pragma once
// The most the ARCS catalogue's two files and a chart's header may hold, and the words of
// their refusal.

#include <cstdint>

#include "foundation/FileReadLimit.h"

namespace duzoduzoz {

// The catalogue's two files are read whole. The ARCS service lists a few thousand charts, a
// panel or a few each: the pointer file holds one 18-byte line per panel, the catalogue file
// a record of 195 bytes and an outline of 17-byte vertices per panel, some two megabytes in
// all. The limits leave room for thirty thousand panels of a hundred vertices each, and more.
inline constexpr std::uint64_t kMaxArcsPointerFileBytes = std::uint64_t{4} << 20;
inline constexpr std::uint64_t kMaxArcsCatalogueFileBytes = std::uint64_t{64} << 20;
inline constexpr FileKind kArcsPointerFileKind{"ARCS catalogue pointer file",
                                               "The ARCS charts are not listed, and the file is left as it is."};
inline constexpr FileKind kArcsCatalogueFileKind{"ARCS catalogue file",
                                                 "The ARCS charts are not listed, and the file is left as it is."};

// A chart's header is four lines of some 50, 160, a few hundred (a free text, of which 500
// characters are kept) and 20 characters: under a kilobyte, read to its fourth line feed. A
// file of a megabyte in its place is damaged or is another file; the catalogue load opens up
// to four headers at once.
inline constexpr std::uint64_t kMaxArcsHeaderBytes = std::uint64_t{1} << 20;
inline constexpr FileKind kArcsHeaderFileKind{
    "ARCS chart header", "The chart is listed with its file set incomplete, and the file is left as it is."};

}  // namespace duzoduzoz
