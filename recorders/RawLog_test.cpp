/*
 * Checks the raw log's settings, its time tags, its file changes and what is left after a sudden
 * kill. Most tests use a fixture with a stepped clock, so that titles and tag times are known
 * beforehand, and compare the lines read back from the file. The last test instead forks a child
 * that writes with recorders of its own until it is killed, and the parent then examines the
 * files.
 */
#include "recorders/RawLog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "foundation/DelimitedText.h"
#include "recorders/LogBook.h"
#include "recorders/RecorderTestSupport.h"

namespace {

using instruments_test::Nmea;
using recorders_test::FileLines;
using recorders_test::SteppedClock;

// The settings drive comes before the log because the log's constructor reads from it. The clock
// is set after construction, before a test switches logging on.
class RawLogTest : public ::testing::Test {
protected:
    RawLogTest()
    {
        log.SetFolder(logs.folder());
        log.SetClock(clock.Clock());
    }
    instruments_test::SettingsDrive drive;
    quorl::test::TempDir logs;
    SteppedClock clock;
    CRawLog log;
};

TEST(RawLogTimeTag, IsAZdaOfUniversalTimeWithItsChecksum)
{
    // The 670 ms must appear as .67, and Nmea supplies the expected checksum.
    const std::string tag = BuildUtcTimeTag(DateTimeDef::FromCalendar(2026, 1, 2, 3, 4, 5, 670));
    EXPECT_EQ(tag, Nmea("$GPZDA,030405.67,02,01,2026,00,00"));
}

TEST_F(RawLogTest, DefaultsAndSettingsRoundTrip)
{
    EXPECT_FALSE(log.IsLogging());
    EXPECT_EQ(log.GetHourInterval(), 6);
    EXPECT_TRUE(log.addTimeTag);
    EXPECT_EQ(log.timeTagFrequency, 300);
    log.SetLogging(true);
    log.SetHourInterval(5);
    ASSERT_TRUE(log.SaveSettings());
    // The first value is written with an empty name, hence the leading " = 0". The interval asked
    // for was 5 and is stored as 6, since SetHourInterval normalises it.
    EXPECT_EQ(drive.Read("RAW LOG"), " = 0\r\nStatus = 1\r\nAdd Time Tag = 1\r\nTime Tag Frequency = 300\r\nHour Interval = 6\r\n");
    // A stored status resumes logging at the next start.
    CRawLog next;
    EXPECT_TRUE(next.IsLogging());
    EXPECT_FALSE(next.GetFileTitle().empty());
}

TEST_F(RawLogTest, NothingWhileOff)
{
    EXPECT_FALSE(log.WriteLine("$GPGLL,5045.00,N,00118.00,W,055930,A*00"));
    // No title while off, so no path either.
    EXPECT_TRUE(log.GetFilePath().empty());
}

TEST_F(RawLogTest, TimeTagRules)
{
    log.SetLogging(true);
    EXPECT_EQ(log.GetFileTitle(), "13Dec2026@0000");
    // One expected tag serves all the steps: they move the program seconds but not the universal
    // time, so each tag has the same text.
    const std::string tag = BuildUtcTimeTag(clock.utc);
    struct Step {
        // Seconds added to the program clock before the line is written. The own-ship line is
        // tagged at 41 s, so the depth line at 100.9 s is 59.9 s later and gets no tag, while the
        // one at 101 s reaches the 60 s limit.
        double advance;
        std::string line;
        bool tagged;
    };
    const Step steps[] = {
        {0, "$IIHDT,123.4,T*00", true},      // first line after switching on
        {10, "$IIHDT,124.0,T*00", false},
        {30, "$GPGGA,045930,5045.000,N,00118.000,W,1,08,1.0,5.0,M,,M,,*00", true},
        {1, "!aivdo,1,1,,,B5NJ;PP005l4ot5Isbl03wsUkP06,0*00", true},  // own ship, any case
        {1, "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*00", false},
        {58.9, "$SDDBT,10.0,f,3.0,M,1.6,F*00", false},
        {0.1, "$SDDBT,10.0,f,3.0,M,1.6,F*00", true},  // 60 s since the last tag
    };
    std::vector<std::string> expected;
    for (const Step& s : steps) {
        clock.seconds += s.advance;
        ASSERT_TRUE(log.WriteLine(s.line + "\r\n"));
        // The tag carries its CR LF, two characters that the lines read back do not have.
        if (s.tagged)
            expected.push_back(tag.substr(0, tag.size() - 2));
        expected.push_back(s.line);
    }
    EXPECT_EQ(FileLines(log.GetFilePath()), expected);
    // The length reported must count tags and line ends too, as it is compared with the whole
    // file.
    EXPECT_EQ(log.GetFileLength(), static_cast<std::int64_t>(quorl::test::ReadFileBytes(log.GetFilePath()).size()));
}

TEST_F(RawLogTest, KeepsTheTalkerAndJoinsEmbeddedLineBreaks)
{
    log.SetLogging(true);
    ASSERT_TRUE(log.WriteLine("$IIHDT,1\r2\n3,T*00\n"));
    ASSERT_TRUE(log.WriteLine("$XXHDT,5,T*00"));
    const auto lines = FileLines(log.GetFilePath());
    // Three lines: the opening tag and the two sentences. The CR and LF inside the first vanish,
    // joining 1, 2 and 3 into 123.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "$IIHDT,123,T*00");
    EXPECT_EQ(lines[2], "$XXHDT,5,T*00");
}

TEST_F(RawLogTest, HourBlocksRollOverAndSwitchingOffOnTagsAgain)
{
    log.SetHourInterval(6);
    log.SetLogging(true);
    ASSERT_TRUE(log.WriteLine("$IIHDT,1,T*00"));
    const std::string first = log.GetFilePath();
    // The first minute of the second 6-hour block; the program seconds stay put, so the new file's
    // tag cannot come from the 60 s rule.
    clock.local = DateTimeDef::FromCalendar(2026, 12, 13, 6, 0, 0);
    ASSERT_TRUE(log.WriteLine("$IIHDT,2,T*00"));
    EXPECT_EQ(log.GetFileTitle(), "13Dec2026@0600");
    EXPECT_NE(log.GetFilePath(), first);
    log.SetLogging(false);
    EXPECT_EQ(log.GetFileTitle(), "");
    EXPECT_EQ(log.GetFileLength(), 0);
    log.SetLogging(true);
    ASSERT_TRUE(log.WriteLine("$IIHDT,3,T*00"));
    // A new file begins with a tag of its own, so each file replays on its own.
    const auto lines = FileLines(log.GetFilePath());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].starts_with("$GPZDA,"));
    EXPECT_EQ(lines[1], "$IIHDT,2,T*00");
    EXPECT_TRUE(lines[2].starts_with("$GPZDA,"));
    EXPECT_EQ(lines[3], "$IIHDT,3,T*00");
}

// A recorder killed with SIGKILL mid-run leaves every line it had finished: the child logs
// numbered lines to both recorders until it is killed.
TEST_F(RawLogTest, KillNineLosesAtMostTheLineBeingWritten)
{
    // Has no .LOG or .CSV ending, so the reading loop further down passes it over.
    const std::string progress = logs.folder() + "progress";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CRawLog raw;
        raw.SetFolder(logs.folder());
        raw.SetLogging(true);
        CLogBook book;
        book.SetFolder(logs.folder());
        book.Settings().useLogBook = true;
        const tagXY position{-0.02, 0.88};
        // The loop has no end: the child is meant to leave through the signal and not run on into
        // the parent's checks.
        for (long i = 0;; ++i) {
            static_cast<void>(raw.WriteLine("$GPHDT," + std::to_string(i) + ",T"));  // killed while it writes
            // The comma makes the row depend on the logbook's quoting, so a row that parses proves
            // that too.
            book.LogHelpEntry(position, std::nullopt, "note " + std::to_string(i) + ", with comma");
            // By now 201 lines have gone to each recorder, numbers 0 to 200, which is why the
            // counts below must exceed 200.
            if (i == 200)
                std::ofstream(progress) << "ok";
        }
    }
    // An ASSERT that fails returns from the test at once; the destructor then still stops the
    // child, which would otherwise write for ever.
    struct KillAtEnd {
        pid_t pid;
        ~KillAtEnd() { ::kill(pid, SIGKILL); }
    } guard{child};
    // Wait for the child's progress mark with a bounded wait, then kill it mid-write.
    for (int i = 0; i < 3000 && !std::ifstream(progress); ++i)
        ::usleep(10000);
    // 3000 waits of 10 ms give the child up to 30 s to reach its mark.
    ASSERT_TRUE(std::ifstream(progress).good());
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Proves that the child was ended by a signal and did not finish by itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    // Walks the bytes from one CR LF to the next, hands each complete line to lineOk and returns
    // how many there were. A tail without CR LF is not judged as a line, since the kill may have
    // cut it short.
    const auto check = [](const std::string& bytes, auto&& lineOk) {
        std::size_t start = 0;
        long complete = 0;
        while (true) {
            const std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos)
                break;
            EXPECT_TRUE(lineOk(bytes.substr(start, end - start))) << bytes.substr(start, end - start);
            ++complete;
            start = end + 2;
        }
        // Anything after the last complete line is one cut line, never more.
        EXPECT_EQ(bytes.find('\n', start), std::string::npos);
        return complete;
    };
    std::string rawBytes;
    std::string bookBytes;
    for (const auto& entry : std::filesystem::directory_iterator(logs.path())) {
        if (entry.path().extension() == ".LOG")
            rawBytes += quorl::test::ReadFileBytes(entry.path());
        if (entry.path().extension() == ".CSV")
            bookBytes += quorl::test::ReadFileBytes(entry.path());
    }
    long expectedNumber = 0;
    // The number moves on just for heading lines, so one lost, repeated or out of order makes the
    // comparison fail. Tags use up no number and are judged by their checksum.
    const long rawLines = check(rawBytes, [&](const std::string& line) {
        if (line.starts_with("$GPZDA,"))
            return IsNmeaChecksumValid(line);
        return line == "$GPHDT," + std::to_string(expectedNumber++) + ",T";
    });
    EXPECT_GT(rawLines, 200);
    long note = 0;
    const long bookLines = check(bookBytes, [&](const std::string& line) {
        tagLogBookRecord r;
        // The column header is not a record, so it is accepted without parsing and without using
        // up a note number.
        if (line.starts_with("ID,"))
            return true;
        return ParseLogBookRow(line, r) && r.comment == "note " + std::to_string(note++) + ", with comma";
    });
    EXPECT_GT(bookLines, 200);
}

}  // namespace
