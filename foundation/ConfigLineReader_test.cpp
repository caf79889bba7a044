// The line reader reads a data file in the settings format value for value as CConfigFile
// reads it whole; a file past its limit is not opened.
#include "foundation/ConfigLineReader.h"

#include "foundation/ConfigFile.h"
#include "foundation/FileReadLimit.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

constexpr FileKind kKind{"test database", "Nothing of it is read."};

// What a reader makes of one line: its kind of read and the value as text.
enum class Read { kInt, kDouble, kText, kLine };

// Runs the same script of reads on either reader, which works because both offer the same method
// names. The defaults -7, -7.5 and "default" differ from the values in the cases, so a fallback
// shows up in the result.
template <class Reader>
std::vector<std::string> ReadAll(Reader& reader, const std::vector<Read>& reads)
{
    std::vector<std::string> values;
    for (const Read read : reads) {
        switch (read) {
        case Read::kInt: values.push_back(std::to_string(reader.ReadInt(-7))); break;
        case Read::kDouble: values.push_back(std::to_string(reader.ReadDouble(-7.5))); break;
        case Read::kText: values.push_back(reader.ReadText("default")); break;
        case Read::kLine: {
            // "<end>" keeps a failed read apart from an empty line, which succeeds and gives an
            // empty string.
            std::string line = "<none>";
            values.push_back(reader.ReadString(line) ? line : "<end>");
            break;
        }
        }
    }
    return values;
}

}  // namespace

TEST(ConfigLineReader, ReadsEveryLineAsTheSettingsReaderReadsItWhole)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Read> reads;
    };
    // Three typed reads, then a fourth that asks for a line beyond them, so that reaching the end
    // is compared as well.
    const std::vector<Read> three = {Read::kInt, Read::kDouble, Read::kText, Read::kLine};
    // The literals are split after \xAB and \xBB because a hex escape takes in every hex digit
    // that follows, such as the C of COMMA. In the empty-lines case the first two reads give -7
    // and -7.5, the third an empty line, then "x" and "<end>".
    const Case cases[] = {
        {"lines ending CR LF", "Count = 12\r\nLatitude = 0.875\r\nName = HARBOUR BUOY\r\n", three},
        {"lines ending LF", "Count = -3\nLatitude = 1e-3\nName =  two blanks\n", three},
        {"no end on the last line", "Count = 5\r\nLatitude = 2\r\nName = last", three},
        {"lines without =", "Count 12\r\nLatitude\r\nName\r\n", three},
        {"escapes", "Count = 1\r\nLatitude = 0\r\nName = a\xAB" "COMMA\xBB" "b\xAB" "CR\xBB\xAB" "LF\xBB" "c\r\n", three},
        {"empty lines", "\r\n\n\r\nName = x\r\n", {Read::kInt, Read::kDouble, Read::kLine, Read::kText, Read::kLine}},
        {"nothing", "", three},
        {"a lone CR kept in the line", "A = 1\rB = 2\r\n", {Read::kLine, Read::kLine}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.folder() + "DATA.BOY";
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        CConfigFile whole;
        ASSERT_TRUE(whole.OpenPathForRead(path, 1 << 20, kKind));
        CConfigLineReader lines;
        ASSERT_TRUE(lines.Open(path, 1 << 20, kKind));
        // No expected values are written out: the test holds the two readers to each other, in the
        // same order of reads.
        EXPECT_EQ(ReadAll(lines, c.reads), ReadAll(whole, c.reads));
    }
}

TEST(ConfigLineReader, AMissingFileOrOnePastTheLimitIsNotOpened)
{
    TempDir dir;
    CConfigLineReader reader;
    EXPECT_FALSE(reader.Open(dir.folder() + "NONE.BOY", 1 << 20, kKind));
    const std::string path = dir.folder() + "LARGE.BOY";
    // 11 + 100 + 2 = 113 bytes, well over the limit of 64 used below.
    ASSERT_TRUE(WriteFileBytes(path, "Count = 1\r\n" + std::string(100, 'x') + "\r\n"));
    // The sink is replaced only around the refusal this test provokes, then put back for whatever
    // runs afterwards.
    const ReadRefusalSink previous = SetReadRefusalSink(nullptr);
    EXPECT_FALSE(reader.Open(path, 64, kKind));
    SetReadRefusalSink(previous);
    std::string line;
    // After a refused Open the reader holds no file, so reading is allowed and simply reports the
    // end.
    EXPECT_FALSE(reader.ReadString(line));
}
