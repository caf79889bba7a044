/*
 * Checks the line reader and writer and its free helpers by feeding them hand-made lines,
 * reference sentences, recorded logs and pseudo-random bytes. Some tests build a line by appending
 * and read it back through a second object; the others set a line and take fields from its front.
 * Because each read shortens the line and moves on to the next field, the order of the
 * expectations is part of a test: adding or removing one read shifts those after it. The
 * end-reached flag is checked along the way, since it tells an empty field from an exhausted line.
 * The file-driven tests also count what they processed, so that missing data cannot pass as
 * success.
 */
#include "foundation/DelimitedText.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A GLL sentence with its true checksum (worked out by hand: 0x2C).
const std::string kGll = "$GPGLL,5045.906,N,00117.925,W,080000.000,A*2C";

// Splits at LF only and opens the file in binary mode, so the CR of a CR LF file stays at the end
// of each string and the reader under test has to remove it. A file that cannot be opened gives an
// empty vector without an error, which is why the callers check how many lines they handled.
std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Takes every remaining field as text. The count is taken once, before the loop, because
// CountFields looks only at what is left and would shrink with each read. Separators inside quotes
// are counted too, so a line with quoted commas would give extra empty texts at the end.
std::vector<std::string> ReadAllTexts(CDelimitedText& text)
{
    std::vector<std::string> fields;
    const int n = text.CountFields();
    for (int i = 0; i < n; ++i)
        fields.push_back(text.ReadText());
    return fields;
}

TEST(DelimitedText, SetTextTestsAndCutsTheChecksumOfDollarSentences)
{
    CDelimitedText text;
    text.SetText(kGll + "\r\n");
    EXPECT_TRUE(text.IsChecksumValid());
    EXPECT_EQ(text.GetText(), "$GPGLL,5045.906,N,00117.925,W,080000.000,A");
    EXPECT_EQ(text.ReadText(), "$GPGLL");
    EXPECT_DOUBLE_EQ(text.ReadDouble(), 5045.906);
    EXPECT_EQ(text.ReadChar(), 'N');

    // The same checksum value in lower case: it fails the test, yet the checksum is still cut.
    // Validity and cutting are independent, as the wrong *00 below shows as well.
    text.SetText("$GPGLL,5045.906,N,00117.925,W,080000.000,A*2c\r\n");
    EXPECT_FALSE(text.IsChecksumValid());
    EXPECT_EQ(text.GetText(), "$GPGLL,5045.906,N,00117.925,W,080000.000,A");

    text.SetText("$GPGLL,5045.906,N*00");
    EXPECT_FALSE(text.IsChecksumValid());
    EXPECT_EQ(text.GetText(), "$GPGLL,5045.906,N");
}

// Runs the copying and the borrowing reader side by side over the same lines, then looks at
// pointers to prove that a plain field is not copied.
TEST(DelimitedText, ABorrowedLineReadsAsACopiedOneAndItsPlainFieldsAreNotCopied)
{
    // The lines cover the different paths: checksum cut, wrong checksum, doubled quotes, escapes,
    // line ends in the middle (which make BorrowText copy after all), and empty or blank-only
    // lines. The string literals are split after \xAB because the C that follows would otherwise
    // be read as another hexadecimal digit.
    const std::string lines[] = {
        kGll + "\r\n",
        "$GPGLL,5045.906,N*00",
        "WP1, 50 30.0 N ,\"a \"\"quoted\"\" name\",  ,last  ",
        "esc\xAB" "COMMA>\xBB" "aped,\xAB" "CR>\xBB" ",\"x,y\",tail",
        "one\rline\nbroken\r\n",
        "",
        "   ",
        ",,",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        CDelimitedText copied, borrowed;
        copied.SetText(line);
        // The borrowed string must outlive the reader; here it belongs to the array, which
        // outlives both objects.
        borrowed.BorrowText(line);
        EXPECT_EQ(borrowed.GetText(), copied.GetText());
        EXPECT_EQ(borrowed.IsChecksumValid(), copied.IsChecksumValid());
        EXPECT_EQ(borrowed.CountFields(), copied.CountFields());
        // One more read than the fields: the end is reached alike.
        for (int i = 0; i <= copied.CountFields(); ++i) {
            const std::string expected = copied.ReadText();
            // The view is compared at once, since the next read may overwrite the buffer it points
            // into.
            EXPECT_EQ(borrowed.ReadTextView(), expected) << i;
            EXPECT_EQ(borrowed.IsEndReached(), copied.IsEndReached()) << i;
        }
    }
    // A plain field is a view into the borrowed line itself; writing afterwards takes a copy of
    // what is left and leaves the borrowed line as it was.
    const std::string line = "name," + std::string(100000, 'x') + ",7";
    CDelimitedText text;
    text.BorrowText(line);
    EXPECT_EQ(text.ReadTextView(), "name");
    const std::string_view long_ = text.ReadTextView();
    // Offset 5 is the length of "name,". Equal addresses show that the field is a view into the
    // caller's string.
    EXPECT_EQ(long_.data(), line.data() + 5);
    EXPECT_EQ(long_.size(), 100000u);
    // Two fields have been read, so only "7" is left; the append copies that part and joins the
    // new value with a comma and a blank, giving "7, 8".
    EXPECT_EQ(text.AppendInt(8), "7, 8");
    EXPECT_EQ(line.substr(line.size() - 2), ",7");
}

// Sentences that begin with '!' are neither tested nor cut by SetText, so the validity flag stays
// false although *4A is the right sum, and the last field still carries it. Callers that need the
// check use IsNmeaChecksumValid.
TEST(DelimitedText, AisLinesKeepTheirChecksum)
{
    CDelimitedText text;
    text.SetText("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A\r\n");
    EXPECT_FALSE(text.IsChecksumValid());
    EXPECT_EQ(text.CountFields(), 7);
    text.SkipFields(5);
    EXPECT_EQ(text.GetText(), "15RTgt0PAso;90TKcjM8h6g208CQ,0*4A");
    text.SkipFields(1);
    EXPECT_EQ(text.ReadInt(), 0);  // the number before the asterisk
    // Taking the last field does not set the flag; only the read after it, which finds nothing,
    // does.
    EXPECT_FALSE(text.IsEndReached());
    EXPECT_EQ(text.ReadInt(), INT_MAX);
    EXPECT_TRUE(text.IsEndReached());
}

TEST(DelimitedText, ValuesNotSetTravelAsEmptyFields)
{
    CDelimitedText out;
    out.AppendDouble(DBL_MAX, 3);
    // The unset first value leaves a single blank, so the next append still finds a line to
    // continue and puts its separator in. That keeps the 5 in the second field.
    EXPECT_EQ(out.AppendInt(5), " , 5");
    out.AppendDouble(2.2250738585072014e-308, 2);
    out.AppendInt(INT_MIN);
    out.AppendInt(INT_MAX);
    out.AppendLong(INT_MIN);
    out.AppendUInt(0xFFFFFFFFu);
    out.AppendText("", false);
    out.AppendText(static_cast<const char*>(nullptr), true);
    out.AppendDouble(-12.3456, 2);
    out.AppendBool(true);
    out.AppendUInt(4000000000u);
    // Seven unset values in a row give the seven blank fields after the 5. With the first blank,
    // the 5 and the last three values this makes the twelve fields counted below.
    EXPECT_EQ(out.GetText(), " , 5, , , , , , , , -12.35, 1, 4000000000");
    EXPECT_EQ(out.CountFields(), 12);

    CDelimitedText in;
    in.SetText(out.GetText());
    EXPECT_EQ(in.ReadDouble(), DBL_MAX);
    EXPECT_EQ(in.ReadInt(), 5);
    EXPECT_EQ(in.ReadDouble(), DBL_MAX);  // the smallest normal double does not come back
    EXPECT_EQ(in.ReadInt(), INT_MAX);
    EXPECT_EQ(in.ReadIntOrNone(), -1);
    EXPECT_EQ(in.ReadLong(), INT_MAX);
    EXPECT_EQ(in.ReadUInt(), 0xFFFFFFFFu);
    EXPECT_EQ(in.ReadText(), "");
    EXPECT_EQ(in.ReadChar(), 127);
    EXPECT_DOUBLE_EQ(in.ReadDouble(), -12.35);
    EXPECT_TRUE(in.ReadFlag());
    EXPECT_EQ(in.ReadUInt(), 4000000000u);
    // All twelve fields are taken by now, but the flag waits for a thirteenth read.
    EXPECT_FALSE(in.IsEndReached());
    EXPECT_EQ(in.ReadFloat(), FLT_MAX);
    EXPECT_TRUE(in.IsEndReached());
}

// Reads each odd field in four ways from a fresh copy of the line, because a read uses the field
// up.
TEST(DelimitedText, TypedReadsOfOddFields)
{
    struct Case {
        const char* field;
        double asDouble;
        int asInt;
        int asShort;
        std::uint32_t asUInt;
    };
    // The columns differ where the reads do. "1.5e3" is 1500 as double and as unsigned, but 1 as
    // int, which stops at the point. -40000 wraps to 4294967296 - 40000 = 0xFFFF63C0 as unsigned
    // but is out of range for short, hence 32767. -1 as unsigned cannot be told from a value not
    // set.
    const Case cases[] = {
        {"40000", 40000, 40000, 32767, 40000},
        {"-40000", -40000, -40000, 32767, 0xFFFF63C0u},
        {"?", DBL_MAX, INT_MAX, 32767, 0xFFFFFFFFu},
        {"1?", DBL_MAX, INT_MAX, 32767, 0xFFFFFFFFu},
        {"", DBL_MAX, INT_MAX, 32767, 0xFFFFFFFFu},
        {"-1", -1, -1, -1, 0xFFFFFFFFu},
        {"4294967295", 4294967295.0, INT_MAX, 32767, 0xFFFFFFFFu},
        {"4294967296", 4294967296.0, INT_MAX, 32767, 0xFFFFFFFFu},
        {"3.7", 3.7, 3, 3, 3},
        {"+", 0, 0, 0, 0},
        {"1.5e3", 1500, 1, 1, 1500},
        {"1.5E3", 1.5, 1, 1, 1},  // no upper-case exponent
        {"  7  ", 7, 7, 7, 7},
        {"abc", DBL_MAX, INT_MAX, 32767, 0xFFFFFFFFu},
        {"12x", 12, 12, 12, 12},
        {"99999999999999999999", 1e20, INT_MAX, 32767, 0xFFFFFFFFu},
        {"1e999", HUGE_VAL, 1, 1, 0xFFFFFFFFu},
    };
    for (const auto& k : cases) {
        // The 9 behind the field shows whether a read stopped at its own separator; for the empty
        // case the line simply begins with the comma.
        const std::string line = std::string(k.field) + ",9";
        CDelimitedText t;
        t.SetText(line);
        EXPECT_EQ(t.ReadDouble(), k.asDouble) << k.field;
        t.SetText(line);
        EXPECT_EQ(t.ReadInt(), k.asInt) << k.field;
        t.SetText(line);
        EXPECT_EQ(t.ReadShort(), k.asShort) << k.field;
        t.SetText(line);
        EXPECT_EQ(t.ReadUInt(), k.asUInt) << k.field;
        EXPECT_EQ(t.ReadInt(), 9) << k.field << ": the next field stays in place";
    }
}

TEST(DelimitedText, ANumberIsLookedForInItsOwnFieldOnly)
{
    // Text read as a number, or junk behind a number, never moves the following fields.
    CDelimitedText t;
    t.SetText("12x,,56");
    EXPECT_EQ(t.ReadInt(), 12);
    EXPECT_EQ(t.ReadInt(), INT_MAX);
    EXPECT_EQ(t.ReadInt(), 56);

    t.SetText("$GPXDR,C,,T,Mast,12");
    t.SkipFields(1);
    EXPECT_EQ(t.ReadDouble(), DBL_MAX);  // "C"
    EXPECT_EQ(t.ReadDouble(), DBL_MAX);  // empty
    EXPECT_EQ(t.ReadDouble(), DBL_MAX);  // "T"
    EXPECT_EQ(t.ReadText(), "Mast");
    EXPECT_EQ(t.ReadInt(), 12);

    // The number ends at the comma inside the quotes, but the whole quoted field is used up, so
    // the next read gives 7 and not 5.
    t.SetText("\"1,5\",7");
    EXPECT_EQ(t.ReadInt(), 1);
    EXPECT_EQ(t.ReadInt(), 7);
}

// Round trip of texts that collide with the format: separators, line ends, quotes at either end, a
// byte pair that looks like an escape but lacks the '>', and a NUL, which needs the explicit
// length 8 to get into the string.
TEST(DelimitedText, TextsComeBackThroughEscapesAndQuotes)
{
    const std::string texts[] = {
        "a,b", "line\r\nnext", "say \"hello\", then go", "\"", "\"\"", "end\"", "\xAB" "CR\xBB",
        "caf\xE9 \xB0", std::string("nul\0byte", 8),
    };
    for (const bool quote : {false, true}) {
        CDelimitedText out;
        for (const auto& s : texts)
            out.AppendText(s, quote);
        // A number behind the texts acts as a marker: if a text ended too early or too late, 42
        // would not be found here.
        out.AppendInt(42);
        const std::string line = out.GetTextCrLf();
        ASSERT_EQ(line.substr(line.size() - 2), "\r\n");

        CDelimitedText in;
        // SetText removes the real CR LF at the end, while the CR and LF inside a text travel as
        // escapes and come back on reading.
        in.SetText(line);
        for (const auto& s : texts)
            EXPECT_EQ(in.ReadText(), s) << "quote " << quote;
        EXPECT_EQ(in.ReadInt(), 42);
    }
}

TEST(DelimitedText, QuotedFieldsWrittenElsewhere)
{
    CDelimitedText t;
    t.SetText("\"Bembridge, Isle of Wight\" , 12.5,\"open");
    // Three commas give four, although only three fields can be read: the count does not look at
    // quotes, so it is an upper bound for lines that have them.
    EXPECT_EQ(t.CountFields(), 4);  // the raw separator in quotes counts
    EXPECT_EQ(t.ReadText(), "Bembridge, Isle of Wight");
    EXPECT_DOUBLE_EQ(t.ReadDouble(), 12.5);
    // A quote that is never closed runs to the end of the line.
    EXPECT_EQ(t.ReadText(), "open");
    EXPECT_EQ(t.CountFields(), 0);
}

// Blanks are dropped before a field and at the end of the line, but not between a text and its
// separator. So the first text keeps its two trailing blanks, while the tab after c goes.
TEST(DelimitedText, FieldsKeepBlanksBeforeTheSeparator)
{
    CDelimitedText t;
    t.SetText("  a b  , c\t\r\n");
    EXPECT_EQ(t.ReadText(), "a b  ");
    EXPECT_EQ(t.ReadText(), "c");
}

TEST(DelimitedText, OtherSeparators)
{
    CDelimitedText out;
    out.SetSeparator(';');
    out.AppendText("a;b,c");
    out.AppendDouble(1.25, 2);
    // The escape is named COMMA whatever the separator is: here it stands for ';', and the real
    // comma passes unchanged.
    EXPECT_EQ(out.GetText(), "a\xAB" "COMMA>\xBB" "b,c; 1.25");

    CDelimitedText tabs;
    tabs.SetSeparator('\t');
    tabs.SetText("a\t\t3\t");
    // The tab is white space as well as the separator, so trimming must leave it alone. Three tabs
    // make four fields, the last one empty.
    EXPECT_EQ(tabs.CountFields(), 4);
    EXPECT_EQ(tabs.ReadText(), "a");
    EXPECT_EQ(tabs.ReadInt(), INT_MAX);  // an empty field between two tabs stays a field
    EXPECT_EQ(tabs.ReadInt(), 3);
}

TEST(DelimitedText, ReadsOnAnExhaustedLine)
{
    CDelimitedText t;
    EXPECT_EQ(t.CountFields(), 0);
    t.SetText("");
    EXPECT_EQ(t.ReadText(), "");
    EXPECT_TRUE(t.IsEndReached());
    t.SetText("1");
    EXPECT_FALSE(t.IsEndReached());
    EXPECT_EQ(t.ReadInt(), 1);
    EXPECT_FALSE(t.IsEndReached());
    EXPECT_EQ(t.ReadDouble(), DBL_MAX);
    EXPECT_EQ(t.ReadChar(), 127);
    EXPECT_TRUE(t.IsEndReached());
    // Skipping on an exhausted line, or by a negative count, only has to return; nothing is
    // checked afterwards.
    t.SkipFields(3);
    t.SkipFields(-1);
}

TEST(DelimitedText, LineEnds)
{
    CDelimitedText t;
    EXPECT_EQ(t.GetTextCrLf(), "");
    t.AppendInt(1);
    t.GetTextCrLf();
    // The line end becomes part of the stored line, so a second call adds another. Only an empty
    // line is left without one.
    EXPECT_EQ(t.GetTextCrLf(), "1\r\n\r\n");
    CDelimitedText u;
    u.AppendText("x");
    EXPECT_EQ(u.GetTextLf(), "x\n");
}

// Exact binary ties go to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38. A negative number
// of decimals falls back to the printf default of six, and a negative value that rounds to zero
// keeps its sign.
TEST(DelimitedText, DecimalsFollowPrintf)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {-0.001, 2, "-0.00"}, {1e15, 0, "1000000000000000"},
        {2.5, -1, "2.500000"}, {-1.5, 0, "-2"}, {123456.789, 3, "123456.789"},
    };
    for (const auto& k : cases) {
        CDelimitedText t;
        EXPECT_EQ(t.AppendDouble(k.value, k.decimals), k.text) << k.value;
    }
    CDelimitedText t;
    t.AppendDouble(std::nan(""), 2);
    // NaN and infinity are written as values not set: a blank, the separator with its blank, and
    // nothing that could be read as a number.
    EXPECT_EQ(t.AppendDouble(HUGE_VAL, 2), " , ");
}

// With a decimal comma 1.5 would be written as "1,50" and split into two fields. The numeric
// locale belongs to the whole process, so it is put back before the result is checked.
TEST(DelimitedText, NumbersIgnoreTheUserLocale)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string the pointer refers to.
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale here";
    CDelimitedText t;
    t.AppendDouble(1.5, 2);
    t.SetText(t.GetText());
    const double value = t.ReadDouble();
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(value, 1.5);
}

// Fixes the checksum rules by example: the sum stops at the '*', a leading '$' or '!' is left out,
// and CalcSentenceChecksum insists on such a lead while CalcNmeaChecksum does not.
TEST(NmeaChecksum, Helpers)
{
    EXPECT_EQ(CalcNmeaChecksum("$"), 0);
    EXPECT_EQ(CalcNmeaChecksum(""), 0);
    EXPECT_EQ(CalcNmeaChecksum("$*"), 0);
    EXPECT_EQ(CalcNmeaChecksum(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(CalcNmeaChecksum("$GPHDT,,T*1B"), 0x1B);
    EXPECT_EQ(CalcNmeaChecksum("GPHDT,,T"), 0x1B);
    EXPECT_EQ(CalcNmeaChecksum("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0"), 0x4A);
    EXPECT_EQ(CalcSentenceChecksum("GPHDT,,T"), 0);
    EXPECT_EQ(CalcSentenceChecksum("$GPHDT,,T"), 0x1B);
    EXPECT_EQ(FormatNmeaChecksum(0x0B), "*0B");
    EXPECT_EQ(FormatNmeaChecksum(0), "*00");
    // Values above 0xFF are not masked; they just take a third digit.
    EXPECT_EQ(FormatNmeaChecksum(0x1FF), "*1FF");

    EXPECT_TRUE(IsNmeaChecksumValid("$GPHDT,,T*1B\r\n"));
    EXPECT_TRUE(IsNmeaChecksumValid("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A"));
    EXPECT_FALSE(IsNmeaChecksumValid("$GPHDT,,T*1b"));
    EXPECT_FALSE(IsNmeaChecksumValid("$GPHDT,,T"));
    // One digit behind the '*' is too short to match the three bytes expected.
    EXPECT_FALSE(IsNmeaChecksumValid("$GPHDT,,T*1"));
    EXPECT_FALSE(IsNmeaChecksumValid(static_cast<const char*>(nullptr)));

    std::string s = "$GPHDT,,T";
    EXPECT_TRUE(AppendNmeaChecksum(s));
    EXPECT_EQ(s, "$GPHDT,,T*1B\r\n");
    std::string empty;
    EXPECT_FALSE(AppendNmeaChecksum(empty));
    EXPECT_EQ(empty, "");
}

TEST(NmeaChecksum, AppendToBufferStaysInsideIt)
{
    char buffer[32] = "$GPHDT,,T*99junk";
    AppendNmeaChecksumToBuffer(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "$GPHDT,,T*1B\r\n");

    char small[14] = "$GPHDT,,T";
    small[sizeof small - 1] = '#';  // a canary past the buffer's size as given
    // The size given is 13: nine bytes of text, three for *1B and the terminator. The CR LF does
    // not fit and is left out, and the canary at index 13 must survive.
    AppendNmeaChecksumToBuffer(small, sizeof small - 1);
    EXPECT_STREQ(small, "$GPHDT,,T*1B");
    EXPECT_EQ(small[sizeof small - 1], '#');

    // Without a terminator within the size, the last byte is given up for one, which leaves "$AB"
    // and no room for a checksum.
    char full[4] = {'$', 'A', 'B', 'C'};  // no terminator within its size
    AppendNmeaChecksumToBuffer(full, sizeof full);
    EXPECT_STREQ(full, "$AB");
}

TEST(HexAndDigits, Values)
{
    // Besides the digits, the table holds a letter just past the range and a byte that is negative
    // where char is signed.
    const std::pair<char, int> digits[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'f', 15}, {'F', 15},
                                           {'g', 0}, {'*', 0}, {'\xFF', 0}};
    for (const auto& [c, v] : digits)
        EXPECT_EQ(HexDigitValue(c), v) << c;
    EXPECT_EQ(HexPairToByte("4A"), 0x4A);
    EXPECT_EQ(HexPairToByte("ff"), 0xFF);
    EXPECT_EQ(HexPairToByte(""), 0);
    EXPECT_TRUE(IsDecimalDigit('0'));
    EXPECT_TRUE(IsDecimalDigit('9'));
    EXPECT_FALSE(IsDecimalDigit('a'));
    EXPECT_FALSE(IsDecimalDigit('/'));
}

TEST(NextToken, TakesTokensBeforeEitherSeparator)
{
    const char* cursor = "ab,cd\r";
    char token[16];
    EXPECT_EQ(NextToken(cursor, token, sizeof token, ',', '\r'), 2u);
    EXPECT_STREQ(token, "ab");
    EXPECT_EQ(NextToken(cursor, token, sizeof token, ',', '\r'), 2u);
    EXPECT_STREQ(token, "cd");
    EXPECT_EQ(NextToken(cursor, token, sizeof token, ',', '\r'), 0u);
    EXPECT_STREQ(token, "");
    EXPECT_EQ(*cursor, '\0');

    // A return of 0 means either an empty token or no separator ahead; only the cursor tells them
    // apart. It moves one byte for each of the two commas, then jumps to the end and "last" is
    // dropped.
    cursor = ",,last";
    EXPECT_EQ(NextToken(cursor, token, sizeof token, ',', '\r'), 0u);
    EXPECT_EQ(NextToken(cursor, token, sizeof token, ',', '\r'), 0u);
    EXPECT_STREQ(cursor, "last");
    EXPECT_EQ(NextToken(cursor, token, sizeof token, ',', '\r'), 0u);  // no separator behind it
    EXPECT_STREQ(cursor, "");
}

TEST(NextToken, NeverWritesPastItsBuffer)
{
    // A network line may be as long as the whole receive buffer.
    std::string line(5000, 'x');
    line += ",y,";
    const char* cursor = line.c_str();
    // Eight guard bytes lie behind the 1024 that NextToken is told about.
    std::vector<char> token(1024 + 8, '#');
    // 1023 bytes and the terminator fill the buffer. The cursor still passes all 5000 bytes and
    // the comma, so the next call gives "y" and not the rest of the long token.
    EXPECT_EQ(NextToken(cursor, token.data(), 1024, ',', '\r'), 1023u);
    EXPECT_EQ(std::strlen(token.data()), 1023u);
    for (std::size_t i = 1024; i < token.size(); ++i)
        EXPECT_EQ(token[i], '#');
    EXPECT_EQ(NextToken(cursor, token.data(), 1024, ',', '\r'), 1u);  // the cursor went past it all
    EXPECT_STREQ(token.data(), "y");

    const char* c2 = "abc,";
    char one[1] = {'#'};
    // A size of 1 holds just the terminator: nothing is copied, yet the cursor moves past the
    // comma.
    EXPECT_EQ(NextToken(c2, one, 1, ',', 0), 0u);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(*c2, '\0');
    const char* none = nullptr;
    EXPECT_EQ(NextToken(none, one, 1, ',', '\r'), 0u);
}

TEST(AisSixBit, ArmouringTable)
{
    // Encodes and decodes all 64 values. The two character ranges hold 40 and 24 codes, so the
    // jump from 'W' to '`' lies between 39 and 40.
    for (int v = 0; v < 64; ++v) {
        const char c = SixBitToAisChar(static_cast<std::uint8_t>(v));
        EXPECT_EQ(AisCharToSixBit(c), v);
    }
    EXPECT_EQ(SixBitToAisChar(0), '0');
    EXPECT_EQ(SixBitToAisChar(39), 'W');
    EXPECT_EQ(SixBitToAisChar(40), '`');
    EXPECT_EQ(SixBitToAisChar(63), 'w');
    // Every byte outside the two ranges must give 255, including those that are negative as a
    // signed char.
    for (int c = 0; c < 256; ++c) {
        const bool armoured = (c >= 48 && c <= 87) || (c >= 96 && c <= 119);
        if (!armoured) {
            EXPECT_EQ(AisCharToSixBit(static_cast<char>(c)), 255) << c;
        }
    }
}

// Bits of an AIS payload, most significant first, as ITU-R M.1371 numbers them.
class PayloadBits {
public:
    // Unpacks each character into six entries, highest bit first, so that an index into the vector
    // equals the bit number in the message. '1' has the value 1 and becomes 0, 0, 0, 0, 0, 1.
    explicit PayloadBits(const std::string& payload)
    {
        for (const char c : payload) {
            const std::uint8_t v = AisCharToSixBit(c);
            for (int b = 5; b >= 0; --b)
                bits_.push_back((v >> b) & 1);
        }
    }
    // Reads an unsigned number by shifting in one bit after another. The bounds-checked at()
    // throws when a payload is shorter than the field asked for, so the test fails instead of
    // reading past the end.
    std::uint64_t U(std::size_t start, int width) const
    {
        std::uint64_t v = 0;
        for (int i = 0; i < width; ++i)
            v = (v << 1) | bits_.at(start + i);
        return v;
    }
    // Reads two's complement: when the top bit of the field is set, 2 to the power of width is
    // subtracted. With width 4 the bits 1110 are 14, and 14 - 16 = -2. The width must be at least
    // 1, since the sign bit is at width - 1.
    std::int64_t S(std::size_t start, int width) const
    {
        const std::uint64_t v = U(start, width);
        return (v & (1ull << (width - 1))) ? static_cast<std::int64_t>(v) - (1ll << width)
                                           : static_cast<std::int64_t>(v);
    }

private:
    std::vector<int> bits_;
};

// Compares bits taken from each payload with the decoded values that stand beside it in the
// reference file. The reference lines are themselves split by the class under test, with '|' as
// separator, a character that the armouring does not use.
TEST(AisSixBit, PayloadsDecodeAsGpsdDoes)
{
    const auto lines = Lines(std::filesystem::path(QUORL_SOURCE_DIR) /
                             "tools/nmea_references/gpsdecode_ais.txt");
    int compared = 0;
    for (const auto& line : lines) {
        if (line.empty() || line[0] == '#')
            continue;
        CDelimitedText ref;
        ref.SetSeparator('|');
        ref.SetText(line);
        const std::string payload = ref.ReadText();
        const int type = ref.ReadInt();
        const int repeat = ref.ReadInt();
        const long long mmsi = ref.ReadUInt();
        const long long lon = static_cast<long long>(ref.ReadDouble());
        const long long lat = static_cast<long long>(ref.ReadDouble());

        const PayloadBits bits(payload);
        EXPECT_EQ(bits.U(0, 6), static_cast<std::uint64_t>(type)) << payload;
        EXPECT_EQ(bits.U(6, 2), static_cast<std::uint64_t>(repeat)) << payload;
        EXPECT_EQ(bits.U(8, 30), static_cast<std::uint64_t>(mmsi)) << payload;
        // Field offsets and widths of longitude and latitude by message type.
        std::size_t lonAt = 0, latAt = 0;
        int lonBits = 28, latBits = 27;
        // Latitude directly follows longitude, so each pair can be checked by adding the width: 61
        // + 28 = 89, 79 + 28 = 107, 57 + 28 = 85, 44 + 18 = 62. Only type 27 has the shorter
        // fields.
        switch (type) {
        case 1: case 2: case 3: lonAt = 61; latAt = 89; break;
        case 4: lonAt = 79; latAt = 107; break;
        case 18: lonAt = 57; latAt = 85; break;
        case 27: lonAt = 44; latAt = 62; lonBits = 18; latBits = 17; break;
        // FAIL leaves the test at once, so an unknown type is never compared at offset 0.
        default: FAIL() << "no offsets for type " << type;
        }
        EXPECT_EQ(bits.S(lonAt, lonBits), lon) << payload;
        EXPECT_EQ(bits.S(latAt, latBits), lat) << payload;
        ++compared;
    }
    // Keeps an empty or unreadable reference file from passing.
    EXPECT_GE(compared, 10);
}

TEST(GpsBabelSentences, ChecksumsHoldAndFieldsSplit)
{
    const auto lines = Lines(std::filesystem::path(QUORL_SOURCE_DIR) /
                             "tools/nmea_references/gpsbabel_passage.nmea");
    // An assertion that stops the test, because lines[1] is used further down without another
    // check.
    ASSERT_EQ(lines.size(), 14u);
    for (const auto& raw : lines) {
        EXPECT_TRUE(IsNmeaChecksumValid(raw)) << raw;
        CDelimitedText t;
        t.SetText(raw);
        EXPECT_TRUE(t.IsChecksumValid()) << raw;
        const std::string address = t.ReadText();
        if (address == "$GPGGA") {
            EXPECT_EQ(t.CountFields(), 14) << raw;
            const double time = t.ReadDouble();
            const double lat = t.ReadDouble();
            const char ns = t.ReadChar();
            const double lon = t.ReadDouble();
            const char ew = t.ReadChar();
            EXPECT_GE(time, 0);
            EXPECT_LT(time, 240000);
            EXPECT_LE(lat, 9000);
            EXPECT_LE(lon, 18000);
            EXPECT_TRUE(ns == 'N' || ns == 'S');
            EXPECT_TRUE(ew == 'E' || ew == 'W');
            EXPECT_EQ(t.ReadInt(), 0);       // fix quality
            EXPECT_EQ(t.ReadInt(), 0);       // satellites
            t.SkipFields(1);
            const double height = t.ReadDouble();
            EXPECT_EQ(t.ReadChar(), 'M');
            EXPECT_LE(height, 12.0);
            t.SkipFields(3);
            EXPECT_EQ(t.ReadDouble(), DBL_MAX);  // differential age, empty
            // The reads and skips so far add up to the fourteen fields counted (5 + 2 + 1 + 1 + 1
            // + 3 + 1), so INT_MAX here comes from an exhausted line.
            EXPECT_EQ(t.ReadInt(), INT_MAX);
            EXPECT_TRUE(t.IsEndReached());
        } else {
            EXPECT_EQ(address, "$GPRMC");
            EXPECT_EQ(t.CountFields(), 11) << raw;
            t.SkipFields(1);
            EXPECT_EQ(t.ReadChar(), 'V');
        }
        // One changed byte fails the checksum.
        std::string bad = raw;
        // Flipping one bit of a summed byte flips the same bit of the XOR, so the stored checksum
        // cannot match any more.
        bad[3] ^= 0x01;
        EXPECT_FALSE(IsNmeaChecksumValid(bad));
        t.SetText(bad);
        EXPECT_FALSE(t.IsChecksumValid());
    }
    // The first position read back.
    CDelimitedText t;
    t.SetText(lines[1]);
    t.SkipFields(2);
    EXPECT_DOUBLE_EQ(t.ReadDouble(), 5045.906);
}

// Every line of every log is split without fault, and its fields joined again give the line.
TEST(InstrumentLogs, EveryLineSplitsAndJoinsBack)
{
    const auto folder = quorl::test::SharedDataPath("nmea");
    // Stops here when the folder is missing, since the directory iterator below would throw.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int lines = 0, checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == "README.md" || name.starts_with("COPYING"))
            continue;
        for (const auto& raw : Lines(entry.path())) {
            if (raw.empty() || raw[0] == '#')
                continue;
            ++lines;
            CDelimitedText t;
            t.SetText(raw);
            // Copied out before the fields are read, as GetText gives only a view of the unread
            // part.
            std::string cut(t.GetText());
            // The class cuts a checksum only where it also tests it.
            const bool dollarWithSum = cut.size() + 3 <= raw.size() && raw[0] == '$';
            if (dollarWithSum && IsNmeaChecksumValid(raw)) {
                EXPECT_TRUE(t.IsChecksumValid()) << raw;
                ++checked;
            }
            // Reading undoes quotes and escapes, so a plain join would not give such lines back.
            if (raw.find('"') != std::string::npos || raw.find('\xAB') != std::string::npos)
                continue;
            const auto fields = ReadAllTexts(t);
            std::string joined;
            for (std::size_t i = 0; i < fields.size(); ++i)
                joined += (i ? "," : "") + fields[i];
            // Blanks around fields are not kept; compare without them.
            std::string expected;
            for (const char c : cut)
                if (c != ' ' && c != '\t')
                    expected += c;
            std::string got;
            for (const char c : joined)
                if (c != ' ' && c != '\t')
                    got += c;
            EXPECT_EQ(got, expected) << name << ": " << raw;
            // Typed reads of every field, whatever it holds, never fail.
            t.SetText(raw);
            // Two reads per pass may take twice the counted fields, so the later passes also try
            // typed reads on an exhausted line.
            for (int i = 0, n = t.CountFields(); i < n; ++i) {
                (void)t.ReadDouble();
                (void)t.ReadUInt();
            }
        }
    }
    // Lower bounds, so that an emptied folder or a filter that skips too much is noticed.
    EXPECT_GT(lines, 1500);
    EXPECT_GT(checked, 1000);
}

// The generator has a fixed seed, so a failing round comes back on the next run. Three bytes in
// four come from characters that mean something to the parser, which reaches its branches far more
// often than plain noise would.
TEST(DelimitedText, ArbitraryBytesNeverFault)
{
    std::mt19937 rng(20261214);
    const std::string alphabet = std::string("$!*,\"?.e+-0123456789\r\n \t\xAB\xBB" "CRLFOMA>") +
                                 std::string(1, '\0') + "\xFF";
    for (int round = 0; round < 20000; ++round) {
        std::string line(rng() % 80, ' ');
        for (char& c : line)
            c = rng() % 4 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng());
        CDelimitedText t;
        t.SetText(line);
        const int n = t.CountFields();
        // Each byte can be at most one separator, hence the length plus one.
        ASSERT_LE(n, static_cast<int>(line.size()) + 1);
        // The count is never below the number of fields that can be read, so two more reads are
        // sure to run into the end and set the flag.
        for (int i = 0; i < n + 2; ++i) {
            switch (rng() % 6) {
            case 0: (void)t.ReadText(); break;
            case 1: (void)t.ReadDouble(); break;
            case 2: (void)t.ReadShort(); break;
            case 3: (void)t.ReadUInt(); break;
            case 4: (void)t.ReadChar(); break;
            default: t.SkipFields(1); break;
            }
        }
        EXPECT_TRUE(t.IsEndReached());
        (void)IsNmeaChecksumValid(line);
        const char* cursor = line.c_str();
        char token[8];
        // A 0 alone does not end the loop, as an empty token returns it too. Each call moves the
        // cursor forward, so the terminator is reached; a NUL inside the line ends it early.
        while (*cursor)
            if (NextToken(cursor, token, sizeof token, ',', '\r') == 0 && *cursor == '\0')
                break;
    }
}

}  // namespace

// Whichever of CR and LF comes first decides, in either order: "ab\rc\nd" gives 2 and "abc\nd\re"
// gives 3. For CR LF it is the position of the CR.
TEST(DelimitedText, TheLineEndIsTheFirstCrOrLf)
{
    const struct {
        std::string_view text;
        std::size_t end;
    } cases[] = {
        {"", std::string_view::npos}, {"a,b", std::string_view::npos}, {"a\nb", 1}, {"a\r\nb", 1},
        {"ab\rc\nd", 2},              {"abc\nd\re", 3},                 {"\n", 0},   {"\r", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindLineEnd(c.text), c.end) << c.text;
}
