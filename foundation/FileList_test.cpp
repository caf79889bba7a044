/*
 * Checks how a stored file list is loaded, how type patterns and entry folders are formed, and how
 * byte-inverted strings are decoded. The list tests share a fixture that redirects drive C and the
 * home folder to temporary folders, so stored Windows paths resolve there and the settings files
 * are written there too. The string tests compare the decoded text and also where the file is
 * left, since a caller reads on from that point.
 */
#include "foundation/FileList.h"

#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

class FileListTest : public ::testing::Test {
protected:
    // The folders must be declared before the variables below, whose initialisers use their paths.
    // Destruction runs in reverse, so the variables are released while the folders still exist.
    TempDir drive, home;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    ScopedEnv h{"HOME", home.path().c_str()};
    ScopedEnv x{"XDG_CONFIG_HOME", nullptr};

    // The name is given as it stands on disk, with underscores: the list "Shape Layers" is read
    // from "Shape_Layers.FLS". A failed assertion leaves only this helper, not the test that
    // called it.
    void WriteList(const std::string& file, const std::string& bytes)
    {
        ASSERT_TRUE(WriteFileBytes(GetMySettingsFolder() + file, bytes));
    }
};

TEST_F(FileListTest, LoadKeepsTheFilesThatStillExist)
{
    fs::create_directories(drive.path() / "MyData" / "Shapes");
    ASSERT_TRUE(WriteFileBytes(drive.path() / "MyData/Shapes/coast.shp", "x"));
    ASSERT_TRUE(WriteFileBytes(drive.path() / "MyData/Shapes/buoys.shp", "x"));
    // Stored paths as the Windows program wrote them, and one in this machine's form.
    WriteList("Shape_Layers.FLS",
              "[Whatever Name]\r\n"
              "C:\\MyData\\Shapes\\coast.shp\r\n"
              "C:\\MyData\\Shapes\\deleted.shp\r\n" +
                  drive.folder() + "MyData/Shapes/buoys.shp\r\n");

    CFileList list;
    EXPECT_EQ(list.folder, home.folder() + "Documents/");
    EXPECT_EQ(list.Load("Shape Layers"), 2);
    EXPECT_EQ(list.name, "Shape Layers");
    ASSERT_EQ(list.size(), 2u);
    // The entry keeps its stored form, although its existence was checked at the translated place
    // on the temporary drive.
    EXPECT_EQ(list[0], "C:\\MyData\\Shapes\\coast.shp");
    // The folder comes from the last entry left after the missing file is dropped. It has no final
    // separator, unlike the Documents folder set by the constructor.
    EXPECT_EQ(list.folder, drive.folder() + "MyData/Shapes");
    EXPECT_EQ(list.GetFolderOfEntry(0), "C:\\MyData\\Shapes");
}

TEST_F(FileListTest, AFileListedOverAndOverIsLoadedOnce)
{
    // Every listed overlay is read at start-up: a damaged list naming one archive thousands of
    // times would have each start read it thousands of times.
    ASSERT_TRUE(WriteFileBytes(drive.path() / "a.kmz", "x"));
    ASSERT_TRUE(WriteFileBytes(drive.path() / "b.kmz", "x"));
    std::string bytes = "[KMZ Files]\r\n";
    for (int i = 0; i < 10000; ++i)
        bytes += drive.folder() + "a.kmz\r\n";
    // The late repetition of a.kmz must not move it behind b.kmz, because the first occurrence
    // fixes the order. The 10,002 lines shrink to two entries.
    bytes += drive.folder() + "b.kmz\r\n" + drive.folder() + "a.kmz\r\n";
    WriteList("KMZ_Files.FLS", bytes);
    CFileList list;
    EXPECT_EQ(list.Load("KMZ Files"), 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], drive.folder() + "a.kmz");
    EXPECT_EQ(list[1], drive.folder() + "b.kmz");
}

TEST_F(FileListTest, ListWithoutSectionOrFileLoadsNothing)
{
    ASSERT_TRUE(WriteFileBytes(drive.path() / "a.kml", "x"));
    // The path names an existing file, so only the absent section heading can keep it out of the
    // list.
    WriteList("No_Section.FLS", drive.folder() + "a.kml\r\n");
    CFileList list;
    list.push_back("stale");
    EXPECT_EQ(list.Load("No Section"), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.Load("Never Written"), 0);
    // Load changes the folder only when entries remain, so after two empty loads it is still the
    // constructor's.
    EXPECT_EQ(list.folder, home.folder() + "Documents/");
}

TEST_F(FileListTest, FileTypes)
{
    CFileList list;
    list.AddFileType("SHP");
    // Everything up to the last point is dropped, which reduces a full path to "kmz". Letter case
    // is kept as given.
    list.AddFileType("C:\\x\\y.kmz");
    list.AddFileType("*.KML");
    EXPECT_EQ(list.fileTypes, (std::vector<std::string>{"*.SHP", "*.kmz", "*.KML"}));
    list.AddFileType("*");
    EXPECT_TRUE(list.fileTypes.empty());
    // A type is added first so that the empty text has something to clear.
    list.AddFileType("SHP");
    list.AddFileType("");
    EXPECT_TRUE(list.fileTypes.empty());
}

TEST_F(FileListTest, GetFolderOfEntry)
{
    CFileList list;
    // In "\b.shp" the only separator is the first character; cutting there would leave nothing, so
    // the whole path is returned.
    list.assign({"C:\\a\\b.shp", "\\b.shp", "b.shp", "/x/y/z.kml"});
    EXPECT_EQ(list.GetFolderOfEntry(0), "C:\\a");
    EXPECT_EQ(list.GetFolderOfEntry(1), "\\b.shp");
    EXPECT_EQ(list.GetFolderOfEntry(2), "b.shp");
    EXPECT_EQ(list.GetFolderOfEntry(3), "/x/y");
}

TEST(ScrambledString, Cases)
{
    // Complementing a byte twice restores it, so the same operation that decodes also prepares the
    // test data.
    auto scrambled = [](const std::string& text) {
        std::string out;
        for (char ch : text)
            out += static_cast<char>(~static_cast<unsigned char>(ch));
        return out;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected;
        long position;  // where the file is left
        bool atEnd;
    };
    // The explicit lengths keep the zero bytes, at which a plain literal would end. "plain" reads
    // 4 + 5 = 9 bytes and leaves "tail" unread. A decoded 0 shortens the text to "ab", yet all
    // four bytes are consumed, giving position 8. The last length is 2,147,483,647 with three
    // bytes left, so the file is moved to its end at 7.
    const Case cases[] = {
        {"plain", std::string("\x05\0\0\0", 4) + scrambled("Wreck") + "tail", "Wreck", 9, false},
        {"length 0 takes only the length", std::string("\0\0\0\0", 4) + "rest", "", 4, false},
        {"ends at a decoded 0", std::string("\x04\0\0\0", 4) + scrambled(std::string("ab\0c", 4)), "ab", 8, false},
        {"Windows-1252 bytes", std::string("\x02\0\0\0", 4) + scrambled("\xB0\xE9"), "\xB0\xE9", 6, false},
        {"short length field", std::string("\x05\0", 2), "", 2, true},
        {"length 5 with 3 bytes left", std::string("\x05\0\0\0", 4) + scrambled("abc"), "", 7, true},
        {"absurd length is refused", std::string("\xFF\xFF\xFF\x7F", 4) + "abc", "", 7, true},
    };
    TempDir folder;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const fs::path path = folder.path() / "strings.bin";
        ASSERT_TRUE(WriteFileBytes(path, k.bytes));
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(CFileList::ReadScrambledString(file), k.expected);
        EXPECT_EQ(std::ftell(file), k.position);
        if (!k.atEnd)
            std::fgetc(file);  // the end shows only after a read past it
        // A file read exactly to its last byte reports its end only after the extra read above; in
        // "plain" that read takes the "t" and no end is reported.
        EXPECT_EQ(std::feof(file) != 0, k.atEnd || k.position == static_cast<long>(k.bytes.size()));
        std::fclose(file);
    }
}

TEST(ScrambledString, AbsurdLengthFromAPipeReadsOnlyWhatIsThere)
{
    // A pipe has no size to compare the length with, so the reader takes the piecewise route: it
    // asks for 65,536 bytes, gets 3 and gives up with an empty string.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string bytes = std::string("\xFF\xFF\xFF\x7F", 4) + "abc";
    // The writing end is closed right after this, otherwise the reader would wait for more bytes
    // instead of meeting the end.
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds[1]);
    std::FILE* file = ::fdopen(fds[0], "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(CFileList::ReadScrambledString(file), "");
    EXPECT_NE(std::feof(file), 0);
    std::fclose(file);
}

}  // namespace
