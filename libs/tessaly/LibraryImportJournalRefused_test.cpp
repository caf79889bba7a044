// A library import journal that no import wrote (a damaged disk, a file copied over it): the
// next read of a database sets it aside and says so once, and renames or deletes nothing it
// names but the files an import staged beside the library's own files ("<file>.importing"), which
// go.
#include "libs/tessaly/LibraryImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

struct Entry {
    std::string place, staged, replaced;
};

// Writes a journal by hand, so that a case can hold what an import would not stage. The keys go
// out in a fixed order: the state, the count of files, three lines for each file, then the dropped
// files with their own count. With nothing dropped, the count is left out as well.
bool WriteJournal(const char* state, const std::vector<Entry>& files, const std::vector<std::string>& dropped = {})
{
    CConfigFile file;
    if (!file.OpenPathForWrite(LibraryImportJournalPath()))
        return false;
    file.WriteText("State", state);
    file.WriteInt("Files", static_cast<int>(files.size()));
    for (const Entry& entry : files) {
        file.WriteText("Place", entry.place);
        file.WriteText("Staged", entry.staged);
        file.WriteText("Replaced", entry.replaced);
    }
    if (!dropped.empty()) {
        file.WriteInt("Dropped", static_cast<int>(dropped.size()));
        for (const std::string& path : dropped)
            file.WriteText("Drop", path);
    }
    return file.Close();
}

TEST(LibraryImportJournalRefused, AJournalNamingAnythingButWhatAnImportStagesIsSetAsideAndNothingIsTouched)
{
    TessalyTestDrive drive;
    fs::create_directories(GetWaypointsFolder());
    const std::string letter = drive.drive.folder() + "Letter.txt";
    const std::string list = GetWaypointsFolder() + "Marks.WPL";
    const std::string waypoint = GetWaypointsFolder() + "Buoy.WAY";
    // Each file holds its own path, so a file renamed over another shows up as changed bytes in
    // the comparison below.
    for (const std::string& path : {letter, letter + ".importing", list, waypoint})
        ASSERT_TRUE(WriteFileBytes(path, "the user's " + path));
    struct Case {
        const char* what;
        const char* state;
        std::vector<Entry> files;
        std::vector<std::string> dropped;
        bool stagedListGoes = false;  // the journal stages "Marks.WPL.importing"
    };
    // Doubt refuses four of these: Letter.txt lies in no library folder, whether placed or
    // dropped, and its set of names takes a path only once, across places and dropped files
    // together. So Buoy.WAY, first a place and then dropped, counts as named twice.
    const Case cases[] = {
        {"a file outside the data folders renamed over", "Forward", {{letter, letter + ".importing", ""}}, {}},
        {"a list staged under another file's name", "Forward", {{list, letter, ""}}, {}},
        {"a list named twice", "Forward", {{list, list + ".importing", ""}, {list, list + ".importing", ""}}, {}, true},
        {"a file outside the data folders dropped", "Forward", {{list, list + ".importing", ""}}, {letter}, true},
        {"a waypoint dropped that is also staged", "Forward", {{waypoint, waypoint + ".importing", ""}}, {waypoint}},
        {"a state no import leaves", "Finished", {{list, list + ".importing", ""}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Staged afresh for each case, because the read in an earlier case may have removed it.
        ASSERT_TRUE(WriteFileBytes(list + ".importing", "staged"));
        // The letter's ".importing" file is compared too: the first case names it as staged, yet
        // it must stay, as it lies beside no library file.
        const std::string before =
            ReadFileBytes(letter) + ReadFileBytes(list) + ReadFileBytes(waypoint) + ReadFileBytes(letter + ".importing");
        ASSERT_TRUE(WriteJournal(c.state, c.files, c.dropped));
        notifex::RecordingSink sink;
        CWaypointList marks;
        marks.m_databaseName = "Marks";
        marks.ReadDatabase();
        EXPECT_EQ(ReadFileBytes(letter) + ReadFileBytes(list) + ReadFileBytes(waypoint) + ReadFileBytes(letter + ".importing"),
                  before);
        // The staged list goes only where the journal names it beside its own list. The fifth case
        // stages the waypoint instead, so this one stays.
        EXPECT_EQ(fs::exists(list + ".importing"), !c.stagedListGoes);
        EXPECT_FALSE(fs::exists(LibraryImportJournalPath()));
        ASSERT_EQ(sink.boxes.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so the reason after the
        // colon may differ from case to case.
        EXPECT_EQ(sink.boxes[0].text.rfind("The library import journal \"" + LibraryImportJournalPath() +
                                               "\" is not one a library import leaves: ",
                                           0),
                  0u)
            << sink.boxes[0].text;
        // Read again: nothing more is said.
        marks.ReadDatabase();
        // The first read moved the journal away, so the second finds none to complain of.
        EXPECT_EQ(sink.boxes.size(), 1u);
        // Removes the journal set aside, so that the next case starts without it.
        for (const auto& entry : fs::directory_iterator(fs::path(LibraryImportJournalPath()).parent_path()))
            if (entry.path().string().find(".set-aside") != std::string::npos)
                fs::remove(entry.path());
    }
}

}  // namespace
}  // namespace tessaly
