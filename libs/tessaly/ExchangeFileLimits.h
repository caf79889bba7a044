#pragma once
// The most the exchange files the library loads may hold (KML documents, KMZ archives), and
// the words their refusals use.

#include <cstdint>
#include <string_view>

#include "foundation/FileReadLimit.h"
#include "overlays/Kml.h"

namespace tessaly {

// A KML document is read whole: kMaxKmlBytes (the most an archive's documents may hold
// together) is its limit too.
inline constexpr FileKind kKmlFile{"KML file", "Nothing of it is loaded; the file is left as it is."};
// The KML export keeps to the same limit: a document the import would refuse is not written.
inline constexpr std::string_view kKmlPastLimitAdvice =
    "The KML import would refuse it: export fewer routes or boundaries at a time.";

// A KMZ archive carries its documents (compressed, at most kMaxKmlBytes once read) with the
// pictures they show: some tens of MiB for a chart-sized picture overlay; 256 MiB leaves a
// wide margin. Only its first bytes are read here, to tell it from a document.
inline constexpr std::uint64_t kMostKmzArchiveBytes = std::uint64_t{256} << 20;
inline constexpr FileKind kKmzArchive{"KMZ archive", "Nothing of it is loaded; the file is left as it is."};

}  // namespace tessaly
