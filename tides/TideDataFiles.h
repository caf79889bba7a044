#pragma once
// Where the tide data files live. The readers are members of CNP159 (TideDataFiles.cpp).

#include "foundation/FileReadLimit.h"

#include <cstdint>
#include <string>
#include <string_view>

// Far beyond any real tide data file (a few hundred ports, a few thousand diamonds): a larger
// file is no tide file, and is refused unread and said by name.
inline constexpr std::uint64_t kMostTideFileBytes = std::uint64_t{16} << 20;
inline constexpr FileKind kTideDataFile{"tide data file",
                                        "The program goes on without what it holds and leaves the file as it is."};

// The "Tides" sub-folder of "MyData" (its redirect when there is one), ending with '/'.
std::string GetTideFolder();
// That year's file of the given name ("Part3", "TableVI", "Seasonal", "M2", "S2"): folder,
// name, the year modulo 100 in two digits and ".DAT" (Part320.DAT for 2020).
std::string GetTideFilePath(int year, std::string_view name);
// "CoTidal.dat" in the same folder, the same for every year.
std::string GetCoTidalFilePath();
