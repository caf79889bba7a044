#pragma once
// The most a vessel outline file may hold, and the words of its refusal.

#include <cstdint>

#include "foundation/FileReadLimit.h"

// A vessel's outline: a line "x,y,figure" of some 30 bytes for each point of its shape, a
// few hundred points at most; 1 MiB holds thirty thousand.
inline constexpr std::uint64_t kMaxOutlineFileBytes = std::uint64_t{1} << 20;
inline constexpr FileKind kOutlineFile{"vessel outline file",
                                       "The vessel is drawn with its plain symbol, and the file is left as it is."};
