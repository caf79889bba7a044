// The tide data files of a year (ports, mean levels, seasonal and monthly tables) and the
// co-tidal file, as a user installs them from a disc: one input holds all six, cut at a
// marker line, in that order (a missing part leaves its file absent). The ports read are then
// asked for heights over the year's first and last days.

#include <algorithm>
#include <cstdio>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "tides/NP159.h"
#include "tides/TideDataFiles.h"

namespace {

constexpr std::string_view kMarker = "\n--next file--\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string paths[] = {GetTideFilePath(2020, "Part3"), GetTideFilePath(2020, "TableVI"),
                                        GetTideFilePath(2020, "Seasonal"), GetTideFilePath(2020, "M2"),
                                        GetTideFilePath(2020, "S2"), GetCoTidalFilePath()};
    std::string_view rest = quorl::fuzz::AsText(data, size);
    for (const std::string& path : paths) {
        std::remove(path.c_str());
        if (rest.data() == nullptr)
            continue;
        const std::size_t cut = rest.find(kMarker);
        const std::string_view part = rest.substr(0, cut);
        if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(part.data(), 1, part.size(), file);
            std::fclose(file);
        }
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + kMarker.size());
    }

    CNP159 tides;
    tides.SetUpYear(2020);
    tides.RemoveAllPorts();
    tides.LoadPorts(2020);
    (void)tides.TakeMessages();
    const std::size_t asked = std::min<std::size_t>(tides.ports.size(), 8);
    for (std::size_t i = 0; i < asked; ++i)
        for (const auto& [month, day] : {std::pair{1, 1}, std::pair{6, 170}, std::pair{12, 366}})
            for (double hours : {0.0, 12.5, 23.99})
                (void)tides.ComputeHeight(month, day, tides.ports[i].get(), hours);
    return 0;
}
