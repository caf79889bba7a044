#pragma once
// The most each kind of geodesy file may hold, and the words of its refusal. The files are
// read through the one reader (foundation/FileReadLimit.h), which sizes them before reading.

#include <cstdint>

#include "foundation/FileReadLimit.h"

namespace geodesy {

// A user datum file (.DMF, .GSF, .GRD): seven short lines (datum and ellipsoid names) and a
// block of parameters of a few hundred bytes at most.
inline constexpr std::uint64_t kMaxDatumFileBytes = 8192;
inline constexpr FileKind kDatumFile{"datum file",
                                     "The datum it describes is not used, and the file is left as it is."};

// A user grid file (.PRJ): four short lines and 64 bytes.
inline constexpr std::uint64_t kMaxUserGridFileBytes = 8192;
inline constexpr FileKind kUserGridFile{"grid file", "The grid it describes is not used, and the file is left as it is."};

// A user ellipsoid file (.SPD): two short lines and 24 bytes.
inline constexpr std::uint64_t kMaxEllipsoidFileBytes = 4096;
inline constexpr FileKind kEllipsoidFile{"ellipsoid file",
                                         "The ellipsoid it describes is not used, and the file is left as it is."};

// A NADCON grid (.LAS, .LOS): the largest published, the lower 48 states at 15 minutes (273
// by 121 nodes), is 134 KB, and the high-precision state grids are smaller. 64 MiB leaves room
// for a grid of some 16 million nodes made by a surveyor.
inline constexpr std::uint64_t kMaxNadconGridBytes = std::uint64_t{64} << 20;
inline constexpr FileKind kNadconGrid{"NADCON grid file",
                                      "Positions are not shifted through it, and the file is left as it is."};

// An NTv2 grid (.GSB): national grids run from under a megabyte (Germany's BETA2007 84 KB,
// the Swiss CHENYX06 3.3 MB) to a one-minute grid over a continent, six million nodes of 16
// bytes or about 100 MB. Five times that.
inline constexpr std::uint64_t kMaxNtv2GridBytes = std::uint64_t{512} << 20;
inline constexpr FileKind kNtv2Grid{"NTv2 grid file",
                                    "Positions are not shifted through it, and the file is left as it is."};

}  // namespace geodesy
