#include "platform/Files.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using quorl::test::TempDir;
namespace fs = std::filesystem;

TEST(Files, AtomicSaveKeepsThePermissionsOfTheFileItReplaces)
{
    TempDir t;
    const std::string file = t.folder() + "Private.INI";
    ASSERT_TRUE(platform::SaveFileAtomically(file, std::string_view("a")));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(platform::SaveFileAtomically(file, std::string_view("b")));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(quorl::test::ReadFileBytes(file), "b");
}

// An empty list saves as an empty file; its bytes may come without any storage at all, which
// fwrite must not be handed (the sanitizer build reports it).
TEST(Files, AtomicSaveOfNothingLeavesAnEmptyFile)
{
    TempDir t;
    const std::string file = t.folder() + "Empty.WDB";
    ASSERT_TRUE(platform::SaveFileAtomically(file, std::string_view("old")));
    ASSERT_TRUE(platform::SaveFileAtomically(file, std::string_view()));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST(Files, FindIgnoringCaseChoosesTheSameFileEveryTime)
{
    TempDir t;
    quorl::test::WriteFileBytes(t.path() / "chart.gtx", "1");
    quorl::test::WriteFileBytes(t.path() / "Chart.GTX", "2");
    EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "CHART.gtx"), t.folder() + "Chart.GTX");
}

TEST(Files, AtomicSaveToASymbolicLinkSavesTheFileItNames)
{
    TempDir t;
    const std::string real = t.folder() + "real/Settings.INI";
    fs::create_directory(t.path() / "real");
    ASSERT_TRUE(platform::SaveFileAtomically(real, std::string_view("old")));
    fs::create_symlink("real/Settings.INI", t.path() / "link.INI");          // relative
    fs::create_symlink(t.path() / "link.INI", t.path() / "chain.INI");       // to a link
    fs::create_symlink(t.path() / "real" / "New.INI", t.path() / "dangling.INI");

    ASSERT_TRUE(platform::SaveFileAtomically(t.folder() + "chain.INI", std::string_view("new")));
    EXPECT_TRUE(fs::is_symlink(t.path() / "chain.INI"));
    EXPECT_TRUE(fs::is_symlink(t.path() / "link.INI"));
    EXPECT_EQ(quorl::test::ReadFileBytes(real), "new");

    ASSERT_TRUE(platform::SaveFileAtomically(t.folder() + "dangling.INI", std::string_view("made")));
    EXPECT_TRUE(fs::is_symlink(t.path() / "dangling.INI"));
    EXPECT_EQ(quorl::test::ReadFileBytes(t.path() / "real" / "New.INI"), "made");

    // A loop of links is not followed: the save replaces the link it was given.
    fs::create_symlink(t.path() / "loopB", t.path() / "loopA");
    fs::create_symlink(t.path() / "loopA", t.path() / "loopB");
    EXPECT_EQ(platform::ResolveSaveTarget(t.folder() + "loopA"), t.folder() + "loopA");
}

TEST(Files, AtomicSaveRemovesTheLeftoversOfKilledSavesButNotOfALiveOne)
{
    TempDir t;
    const std::string file = t.folder() + "Routes.XML";
    // Leftovers of earlier saves (16 hex digits, and the 12 of staged files), one that only
    // looks like one, and another file's leftover.
    for (const char* name : {"Routes.XML.tmp0123456789abcdef", "Routes.XML.tmp0123456789ab",
                             "Routes.XML.tmpnotatemporary", "Other.XML.tmp0123456789abcdef"})
        quorl::test::WriteFileBytes(t.path() / name, "x");
    // A save of the same file under way in another process holds its temporary file locked.
    std::string live;
    const int liveFd = platform::CreateLockedTemporary(file, live);
    ASSERT_GE(liveFd, 0);

    ASSERT_TRUE(platform::SaveFileAtomically(file, std::string_view("content")));
    EXPECT_FALSE(fs::exists(t.path() / "Routes.XML.tmp0123456789abcdef"));
    EXPECT_FALSE(fs::exists(t.path() / "Routes.XML.tmp0123456789ab"));
    EXPECT_TRUE(fs::exists(t.path() / "Routes.XML.tmpnotatemporary"));
    EXPECT_TRUE(fs::exists(t.path() / "Other.XML.tmp0123456789abcdef"));
    EXPECT_TRUE(fs::exists(live));

    // Once that save is gone (killed: its lock dies with it), the next save clears it.
    ::close(liveFd);
    ASSERT_TRUE(platform::SaveFileAtomically(file, std::string_view("again")));
    EXPECT_FALSE(fs::exists(live));
    EXPECT_EQ(quorl::test::ReadFileBytes(file), "again");
}

// The chart catalogue tells changed chart files by size and write time against its index:
// one look at the file must give what the two standard calls give, to the nanosecond.
TEST(Files, SizeAndWriteTimeInOneLookAsTheStandardCallsGiveThem)
{
    TempDir dir;
    const std::string path = dir.folder() + "1234-1.GTX";
    quorl::test::WriteFileBytes(path, "seven b");
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    std::error_code error;
    ASSERT_TRUE(platform::FileSizeAndWriteTime(path, size, time, error));
    EXPECT_FALSE(error);
    EXPECT_EQ(size, std::filesystem::file_size(path));
    EXPECT_EQ(time, std::filesystem::last_write_time(path));

    EXPECT_FALSE(platform::FileSizeAndWriteTime(dir.folder() + "gone.GTX", size, time, error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

// The chart folder's walk: wanted regular files at every depth in path order with the sizes
// and times the standard calls give, what links lead to when that is a file, and nothing
// through links to folders, from links to nothing, or of unwanted names.
TEST(Files, FilesBelowAFolderWithTheirSizesAndTimes)
{
    TempDir dir;
    const std::string root = dir.folder() + "charts";
    for (const char* folder : {"charts/B", "charts/A/Deep/Deeper", "charts/C", "outside"})
        fs::create_directories(dir.folder() + folder);
    const std::vector<std::pair<std::string, std::string>> written = {
        {"charts/1000-1.GTX", "one"},        {"charts/A/2000-1.gtx", "two two"},
        {"charts/A/Deep/Deeper/3000-1.Gtx", "3"}, {"charts/B/4000-1.GTX", "four!"},
        {"charts/B/notes.txt", "not wanted"}, {"outside/5000-1.GTX", "linked to"},
        {"outside/6000-1.GTX", "in a linked folder"},
    };
    for (const auto& [path, bytes] : written) ASSERT_TRUE(quorl::test::WriteFileBytes(dir.folder() + path, bytes));
    fs::create_symlink(dir.folder() + "outside/5000-1.GTX", root + "/C/5000-1.GTX");
    fs::create_symlink(dir.folder() + "outside/gone.GTX", root + "/C/7000-1.GTX");
    fs::create_directory_symlink(dir.folder() + "outside", root + "/Linked");
    fs::create_directory_symlink(dir.folder() + "outside", root + "/C/Folder.GTX");

    const auto wanted = [](std::string_view name) {
        return name.size() > 4 && (name.ends_with(".GTX") || name.ends_with(".gtx") || name.ends_with(".Gtx"));
    };
    for (const std::string& folder : {root, root + "/"}) {
        const std::vector<platform::FileBelow> found = platform::FilesBelow(folder, wanted);
        std::vector<std::string> paths;
        for (const platform::FileBelow& f : found) {
            paths.push_back(f.relativePath);
            EXPECT_FALSE(f.error) << f.relativePath;
            const std::string full = root + "/" + f.relativePath;
            EXPECT_EQ(f.size, fs::file_size(full)) << f.relativePath;
            EXPECT_EQ(f.time, fs::last_write_time(full)) << f.relativePath;
        }
        EXPECT_EQ(paths, (std::vector<std::string>{"1000-1.GTX", "A/2000-1.gtx", "A/Deep/Deeper/3000-1.Gtx",
                                                   "B/4000-1.GTX", "C/5000-1.GTX"}));
    }
    EXPECT_TRUE(platform::FilesBelow(dir.folder() + "missing", wanted).empty());
    EXPECT_TRUE(platform::FilesBelow(root + "/1000-1.GTX", wanted).empty());
}

// A folder with more sub-folders than threads: each file once, in path order.
TEST(Files, FilesBelowManySubFoldersEachOnce)
{
    TempDir dir;
    std::vector<std::string> expected;
    for (int folder = 0; folder < 23; ++folder)
        for (int file = 0; file < 3; ++file) {
            const std::string relative = "S" + std::to_string(folder) + "/" + std::to_string(file) + ".GTX";
            fs::create_directories(dir.folder() + "S" + std::to_string(folder));
            ASSERT_TRUE(quorl::test::WriteFileBytes(dir.folder() + relative, "x"));
            expected.push_back(relative);
        }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> paths;
    for (const platform::FileBelow& f : platform::FilesBelow(dir.folder(), [](std::string_view) { return true; }))
        paths.push_back(f.relativePath);
    EXPECT_EQ(paths, expected);
}

// While a record is in force every failed save is noted once, with why; a sound save and a
// save outside every record note nothing.
TEST(Files, FailedSavesAreNotedWithTheirReasonWhileARecordIsInForce)
{
    TempDir dir;
    const std::string folder = dir.folder();
    std::filesystem::create_directories(folder + "Folder.CFG/inside");
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "NotAFolder", "x"));
    // A folder the system will not make, whoever runs the program: a link to nowhere in its
    // place. What the system says to making it is the reason.
    std::filesystem::create_directory_symlink(folder + "gone/Link", folder + "Link");
    ASSERT_NE(::mkdir((folder + "Link").c_str(), 0777), 0);
    const std::string systemSays = std::generic_category().message(errno);
    struct Case {
        const char* what;
        std::string path;
        bool writerGivesUp;
        std::string reason;
    };
    const Case cases[] = {
        {"a folder in the file's place", folder + "Folder.CFG", false, "a folder stands where the file goes"},
        {"a file in the folder's place", folder + "NotAFolder/Settings.INI", false,
         "a file stands where its folder \"" + folder + "NotAFolder\" goes"},
        {"a file in the place of a folder above", folder + "NotAFolder/Below/Settings.INI", false,
         "a file stands where its folder \"" + folder + "NotAFolder\" goes"},
        {"a writer that gives up", folder + "Abandoned.INI", true, "it could not be written whole"},
        {"a folder that cannot be made", folder + "Link/Logs/Settings.INI", false,
         "its folder \"" + folder + "Link\" cannot be made: " + systemSays},
        {"a folder that is missing", folder + "Missing/Settings.INI", false, "its folder does not exist"},
    };
    EXPECT_FALSE(platform::SaveFileAtomically(folder + "Folder.CFG", "unrecorded"));
    platform::FailedSaveRecord outer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::FailedSaveRecord record;
        EXPECT_TRUE(platform::SaveFileAtomically(folder + "Sound.INI", "sound"));
        const bool saved = platform::SaveFileAtomically(c.path, [&c](std::FILE* file) {
            return !c.writerGivesUp && std::fputs("text", file) >= 0;
        });
        EXPECT_FALSE(saved);
        // Saved again: a path that cannot take a file fails again, unnoted a second time; a
        // writer's own failure is no fault of the path.
        EXPECT_EQ(platform::SaveFileAtomically(c.path, "again"), c.writerGivesUp);
        const std::vector<platform::FailedSave> noted = record.Take();
        ASSERT_EQ(noted.size(), 1u);
        EXPECT_EQ(noted[0].path, c.path);
        EXPECT_EQ(noted[0].reason, c.reason);
        EXPECT_TRUE(record.Take().empty());
    }
    // The outer record saw every one, the first failure of each file once.
    EXPECT_EQ(outer.Take().size(), 6u);
    // Finding out why left no folder behind.
    EXPECT_FALSE(std::filesystem::exists(folder + "Missing"));
    EXPECT_FALSE(std::filesystem::exists(folder + "gone"));
    for (const auto& [error, reason] : std::vector<std::pair<int, const char*>>{
             {ENOSPC, "the disk is full"}, {EROFS, "the disk is read-only"}, {EACCES, "the program may not write in its folder"}})
        EXPECT_EQ(platform::SaveFailureReason(error), reason);
}

// Many lookups and saves in one folder read it once for the names and once for the leftovers
// of killed saves, and what changed in it since is still seen.
// An import's saves, each followed by a look for the next file's name, beside thousands of
// files: the folder is read once, and what the saves change is kept without reading it again;
// a file someone else adds or removes meanwhile is seen all the same.
TEST(Files, WithinFolderReadsOnceTheThreadsOwnSavesKeepTheReading)
{
    TempDir t;
    constexpr int kBeside = 3000;
    constexpr int kSaved = 300;
    for (int i = 0; i < kBeside; ++i)
        ASSERT_TRUE(quorl::test::WriteFileBytes(t.folder() + "Mark" + std::to_string(i) + ".WAY", "w"));

    const platform::FolderReadsOnce reads;
    const std::uint64_t before = platform::FolderEntriesRead();
    for (int i = 0; i < kSaved; ++i) {
        EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "trip_wpt" + std::to_string(i) + ".way"), std::nullopt);
        ASSERT_TRUE(platform::SaveFileAtomically(t.folder() + "Trip_Wpt" + std::to_string(i) + ".WAY",
                                                 std::string_view("x")));
        EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "TRIP_WPT" + std::to_string(i) + ".WAY"),
                  t.folder() + "Trip_Wpt" + std::to_string(i) + ".WAY");
        if (i == kSaved / 2) {
            ASSERT_TRUE(quorl::test::WriteFileBytes(t.folder() + "Added.way", "w"));
            EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "ADDED.WAY"), t.folder() + "Added.way");
            ASSERT_TRUE(fs::remove(t.folder() + "Mark7.WAY"));
            EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "mark7.way"), std::nullopt);
        }
    }
    EXPECT_LE(platform::FolderEntriesRead() - before, std::uint64_t{2 * (kBeside + kSaved)});
}

TEST(Files, WithinFolderReadsOnceAFolderIsReadOnceForManyFiles)
{
    TempDir t;
    constexpr int kFiles = 500;
    for (int i = 0; i < kFiles; ++i)
        ASSERT_TRUE(quorl::test::WriteFileBytes(t.folder() + "F" + std::to_string(i) + ".WPT", "w"));
    const std::string leftover = t.folder() + "F7.WPT.tmp0123456789abcdef";
    ASSERT_TRUE(quorl::test::WriteFileBytes(leftover, "half"));
    // Written a while ago, as a library is.
    ASSERT_TRUE(quorl::test::WaitUntilFolderIsStill(t.folder()));

    const platform::FolderReadsOnce reads;
    const std::uint64_t before = platform::FolderEntriesRead();
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "f" + std::to_string(i) + ".wpt"),
                  t.folder() + "F" + std::to_string(i) + ".WPT");
    EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "new.wpt"), std::nullopt);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(platform::SaveFileAtomically(t.folder() + "F" + std::to_string(i) + ".WPT", std::string_view("x")));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_LE(platform::FolderEntriesRead() - before, std::uint64_t{2 * (kFiles + 1)});

    // A file added by someone else after the saves is found.
    ASSERT_TRUE(quorl::test::WriteFileBytes(t.folder() + "Added.wpt", "w"));
    EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "ADDED.WPT"), t.folder() + "Added.wpt");
    ASSERT_TRUE(fs::remove(t.folder() + "Added.wpt"));
    EXPECT_EQ(platform::FindIgnoringCase(t.folder() + "ADDED.WPT"), std::nullopt);
}
