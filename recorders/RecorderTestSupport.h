#pragma once
// A settings drive of its own and a clock the test steps, for the recorders' tests.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "instruments/InstrumentTestSupport.h"
#include "recorders/RecorderClock.h"

namespace recorders_test {

struct SteppedClock {
    DateTimeDef local = DateTimeDef::FromCalendar(2026, 12, 13, 5, 59, 30, 250);
    DateTimeDef utc = DateTimeDef::FromCalendar(2026, 12, 13, 4, 59, 30, 250);
    double seconds = 1000.0;

    RecorderClock Clock()
    {
        return {[this] { return local; }, [this] { return utc; }, [this] { return seconds; }};
    }
};

// The lines of a file without their CR LF ends.
inline std::vector<std::string> FileLines(const std::string& path)
{
    std::vector<std::string> lines;
    const std::string bytes = quorl::test::ReadFileBytes(path);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> FolderFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace recorders_test
