// Files whose readers keep a string or a record for every line, each within its byte limit and
// made of the shortest lines that the reader keeps something for, read through their owners'
// own calls: each is refused by name for the count of its lines, within a fraction of the
// memory its lines would have taken, and the owner's next save leaves it as it was for the user
// to look at.
#include "app/FileStateForTests.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartCatalogueLoader.h"
#include "charts/ManualNotices.h"
#include "charts/NoticeFiles.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"
#include "foundation/FileList.h"
#include "instruments/AisDictionary.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

struct LinesFile {
    const char* name;
    const char* kind;
    const char* counted;  // what the refusal counts
    std::function<std::string(const std::string& folder)> path;
    std::string head;   // the lines before the short ones
    std::string line;   // the short line, again and again
    std::uint64_t bytes;  // the file's size, within its byte limit
    // The owner's read, then its save where it has one; whether the read took anything.
    std::function<bool(const std::string& path)> read;
};

}  // namespace

TEST(FilesOfShortLinesAtTheirLimits, EachIsRefusedByNameForItsLinesAndLeftAsItWas)
{
    const LinesFile files[] = {
        {"recent files list", "settings file", "entries",
         [](const std::string&) { return CConfigFile().MakeFilePath("Recent", "FLS"); }, "[Recent]\n", "\n",
         CConfigFile::kMostSettingsBytes,
         [](const std::string&) {
             CFileList list;
             return list.Load("Recent") > 0;
         }},
        {"manual notices", "notices to mariners file", "lines",
         [](const std::string& folder) { return folder + "ManualNtm.txt"; }, "VERSION:2\r\n", "\n",
         kMostNoticeFileBytes,
         [](const std::string& path) {
             CManualNtmList notices(path);
             notices.Read();
             const bool took = !notices.empty();
             EXPECT_FALSE(notices.Save());
             return took;
         }},
        {"AIS dictionary", "AIS dictionary", "stations",
         [](const std::string& folder) { return folder + "Dictionary.AIS"; }, "", "1\n", CAisDictionary::kMostFileBytes,
         [](const std::string& path) {
             CAisDictionary dictionary;
             dictionary.SetPath(path);
             const bool took = dictionary.Load();
             EXPECT_FALSE(dictionary.Save());
             return took;
         }},
        {"chart catalogue index", "chart catalogue index", "records",
         [](const std::string& folder) { return folder + "Chart_Catalogue.IDX"; }, "Quorl chart index 1\n",
         "X\ta\t0\t0\tr\n", std::uint64_t{16} << 20,  // the index's limit before the charts are counted
         [](const std::string& path) {
             const std::string charts = std::filesystem::path(path).parent_path().string() + "/Charts/";
             std::filesystem::create_directories(charts);
             CChartCatalogue catalogue;
             const CatalogueLoadReport report = LoadCatalogueFromFolder(catalogue, charts, path);
             EXPECT_FALSE(report.indexWritten);
             return report.fromIndex > 0;
         }},
    };
    for (const LinesFile& file : files) {
        SCOPED_TRACE(file.name);
        TestSettingsDrive settings;
        const std::string path = file.path(settings.drive.folder());
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << file.head;
            std::string lines;
            while (lines.size() < (std::size_t{1} << 20))
                lines += file.line;
            for (std::uint64_t written = file.head.size(); written < file.bytes;) {
                const std::size_t now = static_cast<std::size_t>(std::min<std::uint64_t>(lines.size(), file.bytes - written));
                out.write(lines.data(), static_cast<std::streamsize>(now));
                written += now;
            }
        }
        const FileState before = FileState::Of(path);
        const WatchedRead watched = WatchRead([&] { return file.read(path); });
        std::printf("%s of %llu bytes of short lines: peak grew by %ld kB\n", file.name,
                    static_cast<unsigned long long>(file.bytes), watched.grownKb);
        ExpectRefusedUnread(watched, path, file.kind, before, std::string("more ") + file.counted + " than ");
    }
}
