/*
 * Checks that boundaries survive their trip to disk and back, and that the boundary list keeps its
 * names and indices in order. A database is assembled by hand from small byte helpers, so reader
 * and writer are compared with the documented layout and not merely with each other. The same
 * bytes then feed the cut-file test and the text export and import tests. The later tests work on
 * CBoundaryList itself: renumbering after removal, numbered names, the settings that name the
 * database, and CSV export. Files go to temporary folders.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/DataFolders.h"
#include "foundation/VersionInfo.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/TestBytes.h"
#include "routes/TextExport.h"
#include "routes/WaypointFile.h"
#include "tests/support/TestSupport.h"

using quorl::test::ReadFileBytes;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

using namespace routes::testbytes;

// Radians per degree: stored positions are in radians, while the tests state them in degrees.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// The 32-byte header. It is made from the running program's version text because the writer's
// output is compared with it byte for byte; a fixed text would fail at the next version change.
std::string Header()
{
    // The resize pads a shorter text with zero bytes and would cut a longer one, so the count that
    // follows stays at offset 32.
    std::string h = GetVersionText();
    h.resize(32, '\0');
    return h;
}

// The boundary block of the layout table, written by hand.
std::string BoundaryBlock(int marks, bool display, bool filled, int fillStyle, bool entry, bool logAis,
                          std::uint32_t colour, std::uint32_t labels)
{
    // The pieces must add up to 24 bytes: 4 for the mark count, 1 + 1 + 2 for display, filled and
    // padding, 4 for the fill style, 1 + 1 + 2 for the alarm and log flags and padding, then 4 + 4
    // for colour and label flags.
    std::string s = I32(marks);
    s += static_cast<char>(display);
    s += static_cast<char>(filled);
    // The two zero bytes fill offsets 6 and 7, which puts the fill style at offset 8. Without them
    // each later field would sit two bytes too early.
    s += std::string(2, '\0') + I32(fillStyle);
    s += static_cast<char>(entry);
    s += static_cast<char>(logAis);
    s += std::string(2, '\0') + I32(static_cast<std::int32_t>(colour)) + I32(static_cast<std::int32_t>(labels));
    return s;
}

// Two length-prefixed texts and a fixed 32-byte block. With both texts empty a mark still takes 4
// + 4 + 32 = 40 bytes, the smallest record there can be. Longitude comes before latitude, both in
// radians.
std::string MarkRecord(const std::string& name, const std::string& description, int label, int symbol,
                       std::uint32_t flags, double lon, double lat)
{
    return Text(name) + Text(description) + I32(label) + I32(symbol) + I32(static_cast<std::int32_t>(flags)) +
           std::string(4, '\0') + F64(lon) + F64(lat);
}

// Two boundaries, the second without marks.
std::string GoldenDatabase()
{
    // 270 bytes in all. The values are picked to catch mix-ups: a line break inside a description,
    // empty texts, the negative fill style -1, positions on both sides of zero, flags that differ
    // between the two boundaries, and a last boundary that ends right after its block with no
    // marks.
    return Header() + I32(2) + Text("Harbour") + Text("Keep out\r\nof the fairway") +
           BoundaryBlock(3, true, false, -1, false, true, 0x0000FF00, 1) +
           MarkRecord("BM1", "", 1, 2, 7, -1 * kDeg, 50 * kDeg) + MarkRecord("Pier", "end", 3, 5, 0, -0.5 * kDeg, 50.5 * kDeg) +
           MarkRecord("BM3", "", 0, 1, 0, 179.5 * kDeg, -0.25 * kDeg) + Text("BNDRY2") + Text("") +
           BoundaryBlock(0, false, true, 3, true, false, 0x000000FF, 0);
}

// Points the program's C drive at a temporary folder for one test. The order of the members
// matters: drive is built before c takes its path, and is destroyed after it.
struct Folders {
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
};

// Reads the handmade bytes, checks fields one by one, then writes the list again. The field checks
// catch two errors that cancel out, such as a pair of fields swapped in both reader and writer,
// which the byte comparison alone would miss.
TEST(BoundaryDatabase, ReadsTheGoldenFileAndWritesItBackByteForByte)
{
    TempDir dir;
    const auto path = (dir.path() / "BDB1.BDY").string();
    ASSERT_TRUE(WriteFileBytes(path, GoldenDatabase()));
    CBoundaryList list;
    ASSERT_EQ(CBoundaryFile().ReadDatabase(path, list), 1);
    ASSERT_EQ(list.GetCount(), 2);
    const CBoundary& h = *list.GetAt(1);
    EXPECT_EQ(h.name, "Harbour");
    EXPECT_EQ(h.description, "Keep out\r\nof the fairway");
    EXPECT_TRUE(h.display);
    EXPECT_FALSE(h.filled);
    EXPECT_EQ(h.fillStyle, -1);
    EXPECT_FALSE(h.alarmOnEntry);
    EXPECT_TRUE(h.logAisTargets);
    EXPECT_EQ(h.colour, 0x0000FF00u);
    EXPECT_TRUE(h.IsLabelShown());
    ASSERT_EQ(h.GetMarkCount(), 3);
    EXPECT_EQ(h.GetMark(2)->name, "Pier");
    EXPECT_EQ(h.GetMark(2)->description, "end");
    EXPECT_EQ(h.GetMark(2)->labelMode, 3);
    EXPECT_EQ(h.GetMark(2)->symbol, 5);
    EXPECT_EQ(h.GetMark(1)->flags, 7u);
    EXPECT_DOUBLE_EQ(h.GetMark(3)->position.x, 179.5 * kDeg);
    EXPECT_DOUBLE_EQ(h.GetMark(3)->position.y, -0.25 * kDeg);
    const CBoundary& second = *list.GetAt(2);
    EXPECT_EQ(second.name, "BNDRY2");
    EXPECT_EQ(second.GetMarkCount(), 0);
    EXPECT_FALSE(second.display);
    EXPECT_EQ(second.fillStyle, 3);

    // The bytes are checked in memory first and then on disk, so a failure shows whether the
    // formatting or the saving went wrong.
    EXPECT_EQ(CBoundaryFile::DatabaseBytes(list), GoldenDatabase());
    const auto out = (dir.path() / "out.BDY").string();
    EXPECT_EQ(CBoundaryFile().WriteDatabase(out, list), 1);
    EXPECT_EQ(ReadFileBytes(out), GoldenDatabase());
}

TEST(BoundaryDatabase, EveryCutAndDamagedLengthIsRefusedWithAnEmptyList)
{
    TempDir dir;
    const auto path = (dir.path() / "cut.BDY").string();
    const std::string golden = GoldenDatabase();
    // Tries each length from 0 to 269 of the 270 bytes. Even the empty file must give -18 and not
    // -11, because it can be opened and is merely too short.
    for (std::size_t n = 0; n < golden.size(); ++n) {
        ASSERT_TRUE(WriteFileBytes(path, golden.substr(0, n)));
        CBoundaryList list;
        // The list starts with one boundary so that a count of 0 afterwards proves the reader
        // emptied it, and also dropped the boundaries it had read before the cut.
        CBoundary keep;
        list.Add(keep);
        EXPECT_EQ(CBoundaryFile().ReadDatabase(path, list), -18) << n;
        EXPECT_EQ(list.GetCount(), 0) << n;
    }
    // Counts and lengths far beyond the file: refused, never allocated.
    const std::string damaged[] = {
        Header() + I32(0x7FFFFFFF),
        Header() + I32(-1),
        Header() + I32(1) + I32(0x7FFFFFF0) + "x",
        Header() + I32(1) + Text("A") + Text("") + BoundaryBlock(0x40000000, 1, 1, 5, 1, 0, 0, 0),
        Header() + I32(1) + Text("A") + Text("") + BoundaryBlock(-3, 1, 1, 5, 1, 0, 0, 0),
        Header() + I32(1) + Text("A") + Text("") + BoundaryBlock(1, 1, 1, 5, 1, 0, 0, 0) + I32(-5) + std::string(60, 'x'),
    };
    // The mark count 0x40000000 is chosen with care: times 32 or 40 bytes it wraps to 0 in 32-bit
    // arithmetic, so a size check done in that width would let it pass. The last case has 64 bytes
    // after the block, enough for one mark, so it is the negative name length that must be
    // refused.
    for (const auto& bytes : damaged) {
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        CBoundaryList list;
        EXPECT_EQ(CBoundaryFile().ReadDatabase(path, list), -18);
        EXPECT_EQ(list.GetCount(), 0);
    }
}

// An unreadable file gives -11 before the list is touched, unlike a damaged one, which leaves it
// empty.
TEST(BoundaryDatabase, AMissingFileLeavesTheListAndAnEmptyListDeletesTheFile)
{
    TempDir dir;
    CBoundaryList list;
    CBoundary b;
    b.name = "A";
    list.Add(b);
    EXPECT_EQ(CBoundaryFile().ReadDatabase((dir.path() / "none.BDY").string(), list), -11);
    EXPECT_EQ(list.GetCount(), 1);

    const auto path = (dir.path() / "BDB1.BDY").string();
    ASSERT_EQ(CBoundaryFile().WriteDatabase(path, list), 1);
    ASSERT_TRUE(std::filesystem::exists(path));
    list.RemoveAll();
    EXPECT_EQ(CBoundaryFile().WriteDatabase(path, list), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The file is already gone here; having nothing to delete still counts as success.
    EXPECT_EQ(CBoundaryFile().WriteDatabase(path, list), 1);
}

TEST(BoundaryText, RoundTripsLineBreaksSettingsAndPositions)
{
    TempDir dir;
    const auto db = (dir.path() / "g.BDY").string();
    ASSERT_TRUE(WriteFileBytes(db, GoldenDatabase()));
    CBoundaryList list;
    ASSERT_EQ(CBoundaryFile().ReadDatabase(db, list), 1);

    const std::string text = CBoundaryFile::ExportBytes(list);
    // The line begins with the number of marks. The line break of the description becomes the
    // single character 0xB6, which keeps the record on one line, and the colour is written in
    // decimal: 0x0000FF00 is 00065280.
    EXPECT_NE(text.find("3,\xABHarbour\xBB,\xABKeep out\xB6of the fairway\xBB,1,0,-1,0,1,00065280,00000001\r\n"),
              std::string::npos);
    // The literal is split after \xAB because a hex escape takes in all the hex digits that
    // follow, and the B of BNDRY2 is one.
    EXPECT_NE(text.find("0,\xAB" "BNDRY2\xBB,\xAB\xBB,0,1,3,1,0,00000255,00000000\r\n"), std::string::npos);

    const auto path = (dir.path() / "b.TXT").string();
    ASSERT_EQ(CBoundaryFile().ExportText(path, list), 1);
    CBoundaryList back;
    ASSERT_EQ(CBoundaryFile().ImportText(path, back), 1);
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetAt(1)->description, "Keep out\r\nof the fairway");
    EXPECT_EQ(back.GetAt(1)->fillStyle, -1);
    EXPECT_FALSE(back.GetAt(1)->alarmOnEntry);
    EXPECT_TRUE(back.GetAt(1)->logAisTargets);
    EXPECT_EQ(back.GetAt(1)->colour, 0x0000FF00u);
    ASSERT_EQ(back.GetAt(1)->GetMarkCount(), 3);
    EXPECT_EQ(back.GetAt(1)->GetMark(2)->name, "Pier");
    EXPECT_EQ(back.GetAt(1)->GetMark(1)->flags, 7u);
    // Degrees and minutes with 7 decimals: within 1e-7 minute.
    EXPECT_NEAR(back.GetAt(1)->GetMark(3)->position.x, 179.5 * kDeg, 1e-10);
    // The latitude -0.25 has 0 whole degrees and 15 minutes, so its sign rests on the hemisphere
    // letter alone.
    EXPECT_NEAR(back.GetAt(1)->GetMark(3)->position.y, -0.25 * kDeg, 1e-10);
    EXPECT_EQ(back.GetAt(2)->name, "BNDRY2");
    EXPECT_EQ(back.GetAt(2)->GetMarkCount(), 0);
    // A second export must repeat the first exactly, which also covers the fields not checked one
    // by one above.
    EXPECT_EQ(CBoundaryFile::ExportBytes(back), text);
}

TEST(BoundaryText, BadBannerIsAnErrorAndMalformedLinesAreSkipped)
{
    TempDir dir;
    const auto path = (dir.path() / "b.TXT").string();
    CBoundaryList list;
    CBoundary keep;
    keep.name = "Keep";
    list.Add(keep);
    for (const std::string& bytes : {std::string(), routes::ToFileLineEnds(routes::ExportBanner()),
                                    routes::ToFileLineEnds(routes::ExportBanner() + "\"1.2\"\n")}) {
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        EXPECT_EQ(CBoundaryFile().ImportText(path, list), -17);
        EXPECT_EQ(list.GetCount(), 1);
    }
    // A boundary line announcing three marks of which one is garbage and the file ends early.
    const std::string body = "nonsense\n2,\xAB" "A\xBB,\xAB\xBB,1,1,5,1,0,00000255,00000000\n"
                             "\xAB" "BM1\xBB,\xAB\xBB,\xAB" "50 00.0000000N\xBB,\xAB" "001 00.0000000W\xBB,0,2,00000000\n"
                             "garbage\n";
    // The boundary line begins with 2, so two marks are expected after it. One parses, "garbage"
    // does not, and the boundary is kept with the single mark. The "nonsense" line before it is
    // passed over, and the import still returns 1.
    ASSERT_TRUE(WriteFileBytes(path, routes::ToFileLineEnds(routes::ExportBanner() + "\"1.26.9.30\"\n" + body)));
    EXPECT_EQ(CBoundaryFile().ImportText(path, list), 1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(1)->name, "A");
    ASSERT_EQ(list.GetAt(1)->GetMarkCount(), 1);
    EXPECT_NEAR(list.GetAt(1)->GetMark(1)->position.x, -1 * kDeg, 1e-12);
    EXPECT_NEAR(list.GetAt(1)->GetMark(1)->position.y, 50 * kDeg, 1e-12);
}

TEST(BoundaryList, RemovalRenumbersDefaultNamesAndNamesAreNumbered)
{
    CBoundaryList list;
    for (const char* n : {"BNDRY1", "BNDRY2", "Harbour", "BNDRY4"}) {
        CBoundary b;
        b.name = n;
        list.Add(b);
    }
    // Removing item 2 moves item 4 to position 3, so the edited index must follow it there.
    // Harbour moves too but keeps its name, being no default name.
    list.editIndex = 4;
    EXPECT_EQ(list.RemoveAt(2), 1);
    EXPECT_EQ(list.GetAt(1)->name, "BNDRY1");
    EXPECT_EQ(list.GetAt(2)->name, "Harbour");
    EXPECT_EQ(list.GetAt(3)->name, "BNDRY3");
    EXPECT_EQ(list.editIndex, 3);
    EXPECT_EQ(list.RemoveAt(4), 0);
    std::string n;
    // Three boundaries remain, so numbering starts at 4, and BNDRY4 is free again since its bearer
    // became BNDRY3.
    list.MakeDefaultBoundaryName(n);
    EXPECT_EQ(n, "BNDRY4");
    EXPECT_TRUE(list.HasName("Harbour"));
    EXPECT_FALSE(list.HasName("harbour"));
    CBoundaryList empty;
    empty.MakeDefaultBoundaryName(n);
    EXPECT_EQ(n, "BNDRY1");
}

TEST(BoundaryList, DatabaseNamesSkipTakenFiles)
{
    Folders f;
    const std::string folder = GetBoundariesFolder();
    std::filesystem::create_directories(folder);
    std::string n;
    MakeBoundaryDatabaseName(n);
    EXPECT_EQ(n, "BDB1");
    WriteFileBytes(folder + "BDB2.BDY", "x");
    WriteFileBytes(folder + "BDB3.BDY", "x");
    MakeBoundaryDatabaseName(n);
    // The answer is BDB4 although there is no BDB1 file: the gap below the existing numbers is not
    // filled.
    EXPECT_EQ(n, "BDB4");
}

TEST(BoundaryList, SettingsNameTheDatabaseAndReadWriteUseIt)
{
    Folders f;
    TempDir dir;
    SetBoundaryFolder(dir.folder());
    CBoundaryList list;
    EXPECT_FALSE(list.ReadFileName());
    EXPECT_EQ(list.Write(), 0);
    list.SetFileName("BDB7");
    CBoundary b;
    b.name = "A";
    list.Add(b);
    EXPECT_EQ(list.Write(), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.folder() + "BDB7.BDY"));
    CBoundaryList back;
    EXPECT_TRUE(back.ReadFileName());
    EXPECT_EQ(back.name, "BDB7");
    EXPECT_EQ(back.Read(), 1);
    EXPECT_EQ(back.GetCount(), 1);
    back.SetFileName("");
    CBoundaryList none;
    EXPECT_FALSE(none.ReadFileName());
    // The folder is shared by the whole process, so it is cleared before later tests could meet
    // this temporary one.
    SetBoundaryFolder("");
}

TEST(BoundaryList, CsvFilesStayInTheOutputFolder)
{
    Folders f;
    CBoundaryList list;
    list.name = "../db";
    CBoundary b;
    b.name = "../../evil/x";
    BoundaryMarkDef m;
    m.name = "BM1";
    m.position = {0.0, 0.0};
    b.AddMark(m);
    m.name = "BM2";
    // Longitude first: -2.5 degrees must come out as 002,30.0000,W and -10.25 degrees as
    // 10,15.0000,S, with latitude leading in the CSV line.
    m.position = {-(2 + 30.0 / 60) * kDeg, -(10 + 15.0 / 60) * kDeg};
    b.AddMark(m);
    list.Add(b);
    std::vector<std::string> paths;
    EXPECT_EQ(list.ExportCsv(&paths), 1);
    ASSERT_EQ(paths.size(), 1u);
    const auto file = std::filesystem::path(paths[0]);
    // parent_path drops the trailing separator, so it is added back before comparing.
    EXPECT_EQ(file.parent_path().string() + "/", GetMyOutputFolder());
    EXPECT_EQ(ReadFileBytes(file), "BM1,00,00.0000,N,000,00.0000,E\r\nBM2,10,15.0000,S,002,30.0000,W\r\n");
    CBoundaryList empty;
    EXPECT_EQ(empty.ExportCsv(), 0);
}

}  // namespace
