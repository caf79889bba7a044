/*
 * Exercises CConfigFile on real files in a temporary drive: the exact bytes typed writes leave,
 * the values typed reads make of them, and what is on disk after a refused, abandoned, failed or
 * killed save. Reads take lines by position, so the order of the read calls has to follow the
 * order of the lines. The fixture prepares the drive and the settings folder for each test; tests
 * then write through a CConfigFile and compare bytes, or put bytes down and read them. The numeric
 * locale and the refusal sink belong to the whole process, so the tests that change them put them
 * back.
 */
#include "foundation/ConfigFile.h"

#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using quorl::test::ReadFileBytes;
using quorl::test::ScopedEnv;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

// Settings go to a temporary drive C: for every test.
class ConfigFileTest : public ::testing::Test {
protected:
    // Stays the first member: members are initialised in the order of declaration, and the next
    // one takes this folder's path.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    // The result is dropped because the call is made for its effect: several tests put files
    // straight into this folder before any CConfigFile has asked for it.
    void SetUp() override { GetMySettingsFolder(); }

    std::string SettingsFile(const std::string& file) const
    {
        // Spelled out here rather than taken from MakeFilePath, so that the test of file names
        // compares two separate derivations. An empty `file` gives the folder itself.
        return drive.folder() + "MySettings/" + GetProgramNameForSettings() + "/" + file;
    }

    // Puts `bytes` into the settings file "Test.INI" and opens it for reading.
    void OpenWith(CConfigFile& config, const std::string& bytes)
    {
        GetMySettingsFolder();
        // A failed ASSERT returns from this helper only, not from the test. The test then goes on
        // with a closed file, whose reads all give their defaults.
        ASSERT_TRUE(WriteFileBytes(SettingsFile("Test.INI"), bytes));
        ASSERT_TRUE(config.OpenForRead("Test"));
    }
};

// Fields come in the order of the file, colour first, not in the order of the struct: tagPen{1, 2,
// 3, 4} gives "3/1/2/4".
std::string PenText(const tagPen& pen)
{
    return std::to_string(pen.colour) + "/" + std::to_string(pen.style) + "/" +
           std::to_string(pen.width) + "/" + std::to_string(pen.fill);
}

TEST_F(ConfigFileTest, ReadsConvertTheValueTextByTheirOwnRules)
{
    // Style 7 and width 3 differ from tagPen's own 0 and 1, so a field left alone shows that it
    // came from the caller's default and not from a fresh pen.
    const tagPen defPen{7, 3, 0x00AABBCC, -2};
    struct Case {
        const char* what;
        std::string line;
        // Returns text so that one table can hold numbers, characters and pens. A plain function
        // pointer would not do, as the pen rows capture defPen.
        std::function<std::string(CConfigFile&)> read;
        std::string expected;
    };
    // Outside the rows that expect the default, the default differs from the result, so a wrong
    // fallback shows: "bool of 2" passes false and expects 1. Text that is no number gives 0 and
    // not the default, which stands for a line without "=". Worked values: 70000 - 65536 = 4464
    // for the short; -1 cut to its low 32 bits is 4294967295; 0x00AABBCC is 11189196 in decimal.
    const Case cases[] = {
        {"short keeps low 16 bits", "Size = 70000", [](CConfigFile& f) { return std::to_string(f.ReadShort(9)); }, "4464"},
        {"short negative", "Size = -2", [](CConfigFile& f) { return std::to_string(f.ReadShort(9)); }, "-2"},
        {"uint of max", "Colour = 4294967295", [](CConfigFile& f) { return std::to_string(f.ReadUInt(9)); }, "4294967295"},
        {"uint of -1", "Colour = -1", [](CConfigFile& f) { return std::to_string(f.ReadUInt(9)); }, "4294967295"},
        {"uint of a real", "Colour = 255.9", [](CConfigFile& f) { return std::to_string(f.ReadUInt(9)); }, "255"},
        {"real as int", "Zoom = 12.9", [](CConfigFile& f) { return std::to_string(f.ReadRealAsInt(9)); }, "12"},
        {"real as int negative", "Zoom = -12.9", [](CConfigFile& f) { return std::to_string(f.ReadRealAsInt(9)); }, "-12"},
        {"int stops at junk", "Count =  -42abc", [](CConfigFile& f) { return std::to_string(f.ReadInt(9)); }, "-42"},
        {"int of a word", "Count = many", [](CConfigFile& f) { return std::to_string(f.ReadInt(9)); }, "0"},
        {"int of a real", "Count = 3.7", [](CConfigFile& f) { return std::to_string(f.ReadInt(9)); }, "3"},
        {"int saturates", "Count = 99999999999", [](CConfigFile& f) { return std::to_string(f.ReadInt(9)); }, "2147483647"},
        {"bool of 2", "Show = 2", [](CConfigFile& f) { return std::to_string(f.ReadBool(false)); }, "1"},
        {"bool of a word", "Show = yes", [](CConfigFile& f) { return std::to_string(f.ReadBool(true)); }, "0"},
        {"double", "Scale = 1.5e3", [](CConfigFile& f) { return std::to_string(f.ReadDouble(9)); }, "1500.000000"},
        {"double of a word", "Scale = abc", [](CConfigFile& f) { return std::to_string(f.ReadDouble(9)); }, "0.000000"},
        {"char after blanks", "Hemisphere =    N", [](CConfigFile& f) { return std::string(1, f.ReadChar('x')); }, "N"},
        {"char of empty value", "Hemisphere = ", [](CConfigFile& f) { return std::string(1, f.ReadChar('x')); }, "x"},
        {"text keeps extra blanks", "Name =   two blanks", [](CConfigFile& f) { return f.ReadText("d"); }, "  two blanks"},
        {"text without blank", "Name =x", [](CConfigFile& f) { return f.ReadText("d"); }, "x"},
        {"empty text", "Name = ", [](CConfigFile& f) { return f.ReadText("d"); }, ""},
        {"text value holding =", "Name = a=b", [](CConfigFile& f) { return f.ReadText("d"); }, "a=b"},
        {"pen with two fields", "Track = 255, 2", [&](CConfigFile& f) { return PenText(f.ReadPen(defPen)); }, "255/2/3/-2"},
        {"pen with four fields", "Track = 16711680, 1, 4, -1", [&](CConfigFile& f) { return PenText(f.ReadPen(defPen)); }, "16711680/1/4/-1"},
        {"pen colour -1", "Track = -1, 0, 1, 5", [&](CConfigFile& f) { return PenText(f.ReadPen(defPen)); }, "4294967295/0/1/5"},
        {"line without =", "[Section]", [](CConfigFile& f) { return std::to_string(f.ReadInt(9)); }, "9"},
        {"pen of line without =", "junk", [&](CConfigFile& f) { return PenText(f.ReadPen(defPen)); }, "11189196/7/3/-2"},
        {"key is never compared", "Something Else = 5", [](CConfigFile& f) { return std::to_string(f.ReadInt(9)); }, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CConfigFile config;
        // The second line is a marker: 77 occurs in no row, so a read that took too little or too
        // much cannot pass for a correct one.
        OpenWith(config, c.line + "\r\nNext = 77\r\n");
        EXPECT_EQ(c.read(config), c.expected);
        // Exactly one line consumed, even when the default was returned.
        EXPECT_EQ(config.ReadInt(0), 77);
    }
}

TEST_F(ConfigFileTest, ReadingPastTheEndGivesEachDefaultInTurn)
{
    CConfigFile config;
    // With no line end left to find, ReadString takes the rest and sets the position to the
    // buffer's size. From there each read fails at once, moves nothing and gives its own default.
    OpenWith(config, "Only = 1\nLast = 2");  // LF line ends, none after the last line
    EXPECT_EQ(config.ReadInt(5), 1);
    EXPECT_EQ(config.ReadInt(5), 2);
    EXPECT_EQ(config.ReadInt(5), 5);
    EXPECT_EQ(config.ReadUInt(6u), 6u);
    EXPECT_EQ(config.ReadText("keep"), "keep");
    EXPECT_EQ(config.ReadChar('c'), 'c');
    EXPECT_DOUBLE_EQ(config.ReadDouble(2.5), 2.5);
    EXPECT_EQ(PenText(config.ReadPen(tagPen{1, 2, 3, 4})), "3/1/2/4");
}

TEST_F(ConfigFileTest, SectionIsReadUpToTheNextSettingWhichStaysUnread)
{
    CConfigFile config;
    OpenWith(config,
             "[Shape Files]\r\nC:\\Data\\one.shp\r\n\r\nD:\\two words.shp\r\nDisplay = 1\r\n"
             "[Next]\r\nx\r\n");
    // The stale entry shows that ReadSection empties the list it is given before it fills it.
    std::vector<std::string> entries{"stale"};
    EXPECT_EQ(config.ReadSection(entries), "Shape Files");
    // An empty line is an entry like any other. Only a leading "[" or an "=" somewhere in the line
    // ends the list, so "Display = 1" is read, recognised and handed back by seeking to its start.
    EXPECT_EQ(entries, (std::vector<std::string>{"C:\\Data\\one.shp", "", "D:\\two words.shp"}));
    // The setting is not a section: empty name, nothing consumed.
    EXPECT_EQ(config.ReadSection(entries), "");
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(config.ReadInt(0), 1);
    EXPECT_EQ(config.ReadSection(entries), "Next");
    EXPECT_EQ(entries, std::vector<std::string>{"x"});
    // The end of the file gives an empty name too, so a caller cannot tell it from a line that
    // starts no section.
    EXPECT_EQ(config.ReadSection(entries), "");
}

TEST_F(ConfigFileTest, SectionNameWithoutClosingBracketIsTheRestOfTheLine)
{
    CConfigFile config;
    // The carriage return is gone before the name is cut out, otherwise it would be part of a name
    // that runs to the end of the line.
    OpenWith(config, "[Open\r\na\r\n");
    std::vector<std::string> entries;
    EXPECT_EQ(config.ReadSection(entries), "Open");
    EXPECT_EQ(entries, std::vector<std::string>{"a"});
}

TEST_F(ConfigFileTest, WritesExactLinesWithCrLf)
{
    CConfigFile config;
    ASSERT_TRUE(config.OpenForWrite("Byte Check"));
    config.WriteInt("Int", -5);
    config.WriteShort("Short", -32768);
    config.WriteUInt("UInt", 4294967295u);
    config.WriteBool("True", true);
    config.WriteBool("False", false);
    config.WriteDouble("Double", 2.5, 3);
    // -0.125 is exact in binary and lies midway between two results; the tie goes to the even
    // digit, hence -0.12 and not -0.13. With 0 decimals, as in the next line, no point is written
    // either.
    config.WriteDouble("Rounded", -0.125, 2);
    config.WriteDouble("Whole", 12345.678, 0);
    config.WriteChar("Char", 'N');
    // Comma, CR and LF are escaped one by one before the line is put together, so WriteString
    // finds no line end inside the value to expand.
    config.WriteText("Text", "a,b\r\nc");
    config.WriteText("Empty", "");
    config.WritePen("Pen", tagPen{2, 3, 0x0000FF00, -1});
    config.WriteSection("List", {"C:\\x.shp", "y"});
    ASSERT_TRUE(config.Close());

    // The literals are split after \xAB and \xBB because a hex escape takes every hex digit that
    // follows: the C of COMMA or the text's own b would otherwise become part of the number.
    const std::string expected =
        "Int = -5\r\n"
        "Short = -32768\r\n"
        "UInt = 4294967295\r\n"
        "True = 1\r\n"
        "False = 0\r\n"
        "Double = 2.500\r\n"
        "Rounded = -0.12\r\n"
        "Whole = 12346\r\n"
        "Char = N\r\n"
        "Text = a\xAB" "COMMA\xBB" "b\xAB" "CR\xBB\xAB" "LF\xBB" "c\r\n"
        "Empty = \r\n"
        "Pen = 65280, 2, 3, -1\r\n"
        "[List]\r\n"
        "C:\\x.shp\r\n"
        "y\r\n";
    EXPECT_EQ(ReadFileBytes(SettingsFile("Byte_Check.INI")), expected);
}

TEST_F(ConfigFileTest, WrittenValuesReadBackInOrder)
{
    {
        CConfigFile config;
        ASSERT_TRUE(config.OpenForWrite("Round Trip"));
        config.WriteInt("A", 123);
        config.WriteDouble("B", -1.23456789, 8);
        config.WritePen("C", tagPen{4, 2, 0x123456, 6});
        // The setting written next is what ends this list on reading, as its line holds "=". For
        // the same reason an entry with "=" in it would not read back as an entry.
        config.WriteSection("Files", {"one", "two"});
        config.WriteBool("D", true);
    }  // the destructor saves
    CConfigFile config;
    ASSERT_TRUE(config.OpenForRead("Round Trip"));
    EXPECT_EQ(config.ReadInt(0), 123);
    // Eight decimals were written and the value has eight, so nothing is lost; with fewer, the
    // number read back would be the rounded one.
    EXPECT_DOUBLE_EQ(config.ReadDouble(0), -1.23456789);
    EXPECT_EQ(PenText(config.ReadPen({})), PenText(tagPen{4, 2, 0x123456, 6}));
    std::vector<std::string> entries;
    EXPECT_EQ(config.ReadSection(entries), "Files");
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_TRUE(config.ReadBool(false));
}

TEST_F(ConfigFileTest, NumbersIgnoreTheUserLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale installed";
    {
        CConfigFile config;
        ASSERT_TRUE(config.OpenForWrite("Locale"));
        config.WriteDouble("Scale", 1234.5, 2);
        ASSERT_TRUE(config.Close());
    }
    CConfigFile config;
    ASSERT_TRUE(config.OpenForRead("Locale"));
    // Under German rules the point would end the number and leave 1234. The check therefore has to
    // come before the locale is put back.
    EXPECT_DOUBLE_EQ(config.ReadDouble(0), 1234.5);
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(ReadFileBytes(SettingsFile("Locale.INI")), "Scale = 1234.50\r\n");
}

TEST_F(ConfigFileTest, RandomTextsRoundTripByteForByte)
{
    // Everything but the guillemet byte (which would let a text spell an escape itself) and
    // NUL; CR, LF, comma and blank are made frequent.
    std::mt19937 gen(20261214);
    std::string alphabet = "\r\n, ";
    for (int b = 1; b < 256; ++b)
        if (b != 0xAB)
            alphabet += static_cast<char>(b);
    std::vector<std::string> texts;
    for (int i = 0; i < 200; ++i) {
        std::string text(gen() % 40, ' ');
        // One character in three comes from the four special ones, so that escapes next to each
        // other and at either end of a text turn up often. Lengths run from 0 to 39.
        for (char& c : text)
            c = (gen() % 3 == 0) ? "\r\n, "[gen() % 4] : alphabet[gen() % alphabet.size()];
        texts.push_back(text);
    }
    // The writer puts one blank after "=" and ReadText drops one, so all three of these have to
    // survive.
    texts.push_back("   leading blanks");
    texts.push_back("");

    // Built with EscapeText itself, so this comparison checks how lines are framed; the spelling
    // of the escapes is pinned by WritesExactLinesWithCrLf.
    std::string expectedBytes;
    {
        CConfigFile config;
        ASSERT_TRUE(config.OpenForWrite("Texts"));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string key = "Text " + std::to_string(i);
            config.WriteText(key, texts[i]);
            std::string escaped = CConfigFile::EscapeText(texts[i]);
            // A line end left in a value would split it into two lines, and as reads go by
            // position every later text would then be off by one.
            ASSERT_EQ(escaped.find_first_of("\r\n,"), std::string::npos);
            expectedBytes += key + " = " + escaped + "\r\n";
        }
        ASSERT_TRUE(config.Close());
    }
    EXPECT_EQ(ReadFileBytes(SettingsFile("Texts.INI")), expectedBytes);

    CConfigFile config;
    ASSERT_TRUE(config.OpenForRead("Texts"));
    for (const auto& text : texts)
        EXPECT_EQ(config.ReadText("default"), text);
}

TEST_F(ConfigFileTest, FileNamesComeFromTheSettingsFolder)
{
    CConfigFile config;
    EXPECT_EQ(config.MakeFilePath("Print Options"), SettingsFile("Print_Options.INI"));
    EXPECT_EQ(config.MakeFilePath("Print Options", "CVS"), SettingsFile("Print_Options.CVS"));
    EXPECT_EQ(config.MakeFilePath("Open Charts", "FLS"), SettingsFile("Open_Charts.FLS"));
    // A name from a caption or data stays one file in the settings folder.
    EXPECT_EQ(config.MakeFilePath("Chart Pane ../../x\\y"), SettingsFile("Chart_Pane_.._.._x_y.INI"));
}

TEST_F(ConfigFileTest, OpenForWriteInKeepsBlanksAndUsesIni)
{
    TempDir folder;
    CConfigFile config;
    // OpenForWriteIn puts no separator between folder and name, so the folder passed has to end
    // with one.
    ASSERT_TRUE(config.OpenForWriteIn(folder.folder(), "User Grid"));
    config.WriteInt("Zone", 31);
    ASSERT_TRUE(config.Close());
    EXPECT_EQ(ReadFileBytes(folder.path() / "User Grid.INI"), "Zone = 31\r\n");
}

TEST_F(ConfigFileTest, MissingFileCannotBeReadAndRemoveReportsDeletion)
{
    CConfigFile config;
    EXPECT_FALSE(config.OpenForRead("Never Written"));
    EXPECT_FALSE(config.Remove("Never Written"));
    ASSERT_TRUE(config.OpenForWrite("Short Lived"));
    // Saving without a single line still leaves a file, an empty one: the clean-up of empty files
    // runs only after a save that did not succeed. Remove therefore has something to delete.
    ASSERT_TRUE(config.Close());
    EXPECT_TRUE(config.Remove("Short Lived"));
    EXPECT_FALSE(config.OpenForRead("Short Lived"));
}

TEST_F(ConfigFileTest, SecondWriterIsRefusedWhileTheFirstIsOpen)
{
    CConfigFile first;
    ASSERT_TRUE(first.OpenForWrite("Shared"));
    first.WriteInt("Value", 1);
    CConfigFile second;
    // The lock belongs to each opening of the file, not to the process, so two objects in one
    // program shut each other out. The attempt is refused at once instead of waiting.
    EXPECT_FALSE(second.OpenForWrite("Shared"));
    ASSERT_TRUE(first.Close());
    ASSERT_TRUE(second.OpenForWrite("Shared"));
    second.WriteInt("Value", 2);
    ASSERT_TRUE(second.Close());
    EXPECT_EQ(ReadFileBytes(SettingsFile("Shared.INI")), "Value = 2\r\n");
}

TEST_F(ConfigFileTest, OpenWriterDoesNotChangeTheFileUntilSaved)
{
    ASSERT_TRUE(WriteFileBytes(SettingsFile("Kept.INI"), "Value = 1\r\n"));
    CConfigFile writer;
    ASSERT_TRUE(writer.OpenForWrite("Kept"));
    writer.WriteInt("Value", 2);
    CConfigFile reader;
    ASSERT_TRUE(reader.OpenForRead("Kept"));
    EXPECT_EQ(reader.ReadInt(0), 1);
    // Abandon deletes the file only where opening had to create it for the lock. This one existed
    // before, so it stays.
    writer.Abandon();
    EXPECT_EQ(ReadFileBytes(SettingsFile("Kept.INI")), "Value = 1\r\n");
}

TEST_F(ConfigFileTest, FailedSaveReturnsFalseAndLeavesNoFile)
{
    TempDir folder;
    const std::string inner = folder.folder() + "gone/";
    std::filesystem::create_directory(inner);
    CConfigFile config;
    // Opening creates a missing file but not a missing folder, so the failure already shows here
    // and not at the save.
    EXPECT_FALSE(config.OpenForWriteIn(folder.folder() + "missing/", "X"));
    ASSERT_TRUE(config.OpenForWriteIn(inner, "X"));
    config.WriteInt("Value", 1);
    // Takes away the folder together with the lock file. The open descriptor keeps the lock, but
    // the save has nowhere left to put its new file.
    std::filesystem::remove_all(inner);
    EXPECT_FALSE(config.Close());
    EXPECT_FALSE(std::filesystem::exists(inner + "X.INI"));
}

TEST_F(ConfigFileTest, ExceptionWhileWritingKeepsTheOldFile)
{
    ASSERT_TRUE(WriteFileBytes(SettingsFile("Unwound.INI"), "Value = 1\r\n"));
    try {
        CConfigFile config;
        ASSERT_TRUE(config.OpenForWrite("Unwound"));
        config.WriteInt("Value", 2);
        // The destructor runs while this exception is unwinding the stack, sees it through
        // std::uncaught_exceptions and abandons the writing. Leaving the block normally would have
        // saved Value = 2.
        throw std::runtime_error("owner failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadFileBytes(SettingsFile("Unwound.INI")), "Value = 1\r\n");
}

// A writer killed at the worst moment (new bytes written and flushed, not yet renamed) and one
// killed half way through its lines both leave the previous file whole.
TEST_F(ConfigFileTest, WriterKilledBeforeTheRenameLeavesTheOldFileIntact)
{
    const std::string old = "Value = 1\r\nName = old\r\n";
    ASSERT_TRUE(WriteFileBytes(SettingsFile("Crash.INI"), old));
    auto leftovers = [&] {
        int count = 0;
        // rfind with position 0 tests for a prefix, since whatever follows "tmp" in the name is
        // not fixed here; the comparison adds 1 or 0.
        for (const auto& entry : std::filesystem::directory_iterator(SettingsFile("")))
            count += entry.path().filename().string().rfind("Crash.INI.tmp", 0) == 0;
        return count;
    };

    // True has to come first: its leftover is still there when the second child opens the file, so
    // the 0 expected in that round also proves the clearing.
    for (const bool killInCommit : {true, false}) {
        SCOPED_TRACE(killInCommit ? "killed between write and rename" : "killed mid-sequence");
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        // The child is a copy of the whole test program. It must end by the signal or by _exit, or
        // it would go on running tests and destroy the fixture that the parent still uses.
        if (child == 0) {
            // Set after the fork, so it exists in the child's memory only and the parent's own
            // save below runs without it.
            CConfigFile::SetCommitHookForTests([] { ::kill(::getpid(), SIGKILL); });
            CConfigFile config;
            if (!config.OpenForWrite("Crash"))
                ::_exit(3);
            config.WriteInt("Value", 2);
            // Only one line is in memory at this point and no temporary file has been started.
            // SIGKILL runs no destructors, so nothing is saved on the way out.
            if (!killInCommit)
                ::kill(::getpid(), SIGKILL);
            // The hook runs after fwrite and fflush have succeeded, so the kill finds all of these
            // bytes handed to the system and only the replacement still to do.
            config.WriteText("Name", std::string(100000, 'n'));
            (void)config.Close();
            ::_exit(4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Exit code 3 means that the child could not open the file, 4 that Close returned without
        // the hook having killed it.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        EXPECT_EQ(ReadFileBytes(SettingsFile("Crash.INI")), old);
        // Only the killed commit leaves its temporary file (the next opening clears it).
        EXPECT_EQ(leftovers(), killInCommit ? 1 : 0);

        CConfigFile config;
        ASSERT_TRUE(config.OpenForRead("Crash"));
        EXPECT_EQ(config.ReadInt(0), 1);
        EXPECT_EQ(config.ReadText(), "old");
    }
    // The lock died with the writer: the next save goes through and clears the leftover.
    CConfigFile config;
    ASSERT_TRUE(config.OpenForWrite("Crash"));
    config.WriteInt("Value", 3);
    EXPECT_TRUE(config.Close());
    EXPECT_EQ(leftovers(), 0);
    EXPECT_EQ(ReadFileBytes(SettingsFile("Crash.INI")), "Value = 3\r\n");
}

}  // namespace

namespace {

// The sink below captures nothing, so the refusals are gathered here. The list outlives the test,
// which therefore clears it first.
std::vector<std::string> g_refusals;

// A settings file beyond any settings (a sparse file: no disk space, every byte readable) and
// a pipe in a settings file's place: both refused, said once each, never written over; a data
// file kept in the same format reads under its own limit.
TEST_F(ConfigFileTest, AFileBeyondTheLimitIsRefusedSaidOnceAndNeverWrittenOver)
{
    g_refusals.clear();
    const CConfigFile::RefusalSink previous =
        CConfigFile::SetRefusalSink([](const std::string& text) { g_refusals.push_back(text); });
    CConfigFile config;
    const std::string path = config.MakeFilePath("ToolBars");
    ASSERT_TRUE(WriteFileBytes(path, "Standard = 1\r\n"));
    // Extends the file to 16777217 bytes and keeps its first line; the added part reads as zero
    // bytes.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(CConfigFile::kMostSettingsBytes + 1)), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    EXPECT_FALSE(config.OpenForRead("ToolBars"));
    EXPECT_FALSE(config.OpenForRead("ToolBars"));
    EXPECT_FALSE(config.OpenForWrite("ToolBars"));
    EXPECT_FALSE(config.IsOpen());
    // Opening for writing makes the same check as reading but adds no second message, so three
    // refused calls give one text.
    ASSERT_EQ(g_refusals.size(), 1u);
    // One byte past the limit: the figures tell the two apart.
    EXPECT_NE(g_refusals[0].find("\"" + path +
                                 "\" holds 16777217 bytes, more than a settings file may hold (16777216 bytes)"),
              std::string::npos)
        << g_refusals[0];
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_size, before.st_size);
    // A save replaces the file by a rename and would change the inode number, while writing in
    // place would show in the modification time.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    // Under a data file's larger limit the same file reads, its first line whole.
    ASSERT_TRUE(config.OpenPathForRead(path, CConfigFile::kMostSettingsBytes * 2));
    // ReadString stops at the first line end, so the zero bytes behind it never reach the value.
    EXPECT_EQ(config.ReadInt(0), 1);

    // A pipe in a settings file's place, which no program writes: refused at once by its name,
    // said once, and left a pipe.
    const std::string pipe = config.MakeFilePath("Pipe");
    // A plain opening of a pipe for reading waits until somebody writes, so a missing check would
    // hang this test rather than fail it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(config.OpenForRead("Pipe"));
    EXPECT_FALSE(config.OpenForWrite("Pipe"));
    EXPECT_FALSE(config.OpenForRead("Pipe"));
    ASSERT_EQ(g_refusals.size(), 2u);
    // Compares the beginning only, which leaves any words after this sentence free to change.
    EXPECT_EQ(g_refusals[1].rfind("The settings file \"" + pipe + "\" is a named pipe, not a file: it is no settings file.", 0),
              0u)
        << g_refusals[1];
    struct stat still {};
    ASSERT_EQ(::stat(pipe.c_str(), &still), 0);
    EXPECT_TRUE(S_ISFIFO(still.st_mode));
    CConfigFile::SetRefusalSink(previous);
}

}  // namespace
