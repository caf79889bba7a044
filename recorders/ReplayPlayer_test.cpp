#include "recorders/ReplayPlayer.h"

#include <gtest/gtest.h>

#include "recorders/RawLog.h"
#include "recorders/ReplayLog.h"
#include "recorders/RecorderTestSupport.h"

namespace {

using instruments_test::Nmea;
using recorders_test::SteppedClock;

// A raw log of a few minutes: an HDT every 10 s and a GGA every 30 s, written by the recorder.
struct RecordedVoyage {
    RecordedVoyage()
    {
        log.SetFolder(logs.folder());
        log.SetClock(clock.Clock());
        log.SetLogging(true);
        for (int s = 0; s <= 180; s += 10) {
            clock.seconds = 1000.0 + s;
            clock.utc = DateTimeDef::FromCalendar(2026, 12, 13, 23, 58, 0);
            clock.utc.SetFromSeconds(clock.utc.secondsSinceEpoch + s);
            char gga[96];
            std::snprintf(gga, sizeof gga, "$GPGGA,%02d%02d%02d.00,5045.000,N,00118.000,W,1,08,1.0,5.0,M,,M,,",
                          clock.utc.hour, clock.utc.minute, clock.utc.second);
            std::vector<std::string> batch{Nmea("$HEHDT," + std::to_string(s) + ".0,T")};
            if (s % 30 == 0)
                batch.push_back(Nmea(gga));
            for (std::string& line : batch) {
                while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                    line.pop_back();
                EXPECT_TRUE(log.WriteLine(line));
                written.push_back(line);
            }
        }
    }
    instruments_test::SettingsDrive drive;
    quorl::test::TempDir logs;
    SteppedClock clock;
    CRawLog log;
    std::vector<std::string> written;  // without the recorder's time tags
};

std::vector<std::string> WithoutTags(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (!l.starts_with("$GPZDA,"))
            out.push_back(l);
    return out;
}

TEST(ReplayPlayer, RawLogReplaysTheSameSentencesInOrderAtTheRecordedPace)
{
    RecordedVoyage voyage;
    CReplayPlayer player;
    player.Load(CReplayLog(quorl::test::ReadFileBytes(voyage.log.GetFilePath())));
    std::vector<std::string> replayed;
    const double t0 = 5000.0;
    player.Play(t0);
    EXPECT_TRUE(player.GetSlowReplay());
    // Each fix is released when the wall clock has run as long as the voyage had up to it.
    for (int s = 0; s <= 185; ++s) {
        for (const std::string& line : WithoutTags(player.TakeDue(t0 + s))) {
            replayed.push_back(line);
            if (line.starts_with("$GPGGA,")) {
                const int hhmmss = std::stoi(line.substr(7, 6));
                const int ofDay = hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100;
                const int recorded = (ofDay - (23 * 3600 + 58 * 60) + 86400) % 86400;  // from 23:58:00
                EXPECT_EQ(s, recorded) << line;
            }
        }
    }
    EXPECT_EQ(replayed, voyage.written);
    EXPECT_TRUE(player.AtEnd());
    EXPECT_FALSE(player.GetSlowReplay());
}

TEST(ReplayPlayer, RecordedTimesFollowTagsAndFixesAcrossMidnight)
{
    RecordedVoyage voyage;
    const auto lines = ParseReplayLog(quorl::test::ReadFileBytes(voyage.log.GetFilePath()));
    ASSERT_FALSE(lines.empty());
    const double start = lines.front().recorded;
    for (const ReplayLine& l : lines)
        EXPECT_GE(l.recorded, start) << l.text;
    // The last line is 180 s after the first although the day changed at 00:00.
    EXPECT_NEAR(lines.back().recorded - start, 180.0, 1e-6);
}

TEST(ReplayPlayer, FastForwardPauseResumeAndRestart)
{
    RecordedVoyage voyage;
    CReplayPlayer player;
    player.Load(CReplayLog(quorl::test::ReadFileBytes(voyage.log.GetFilePath())));
    player.FastForward(0.0);
    EXPECT_TRUE(player.GetFastReplay());
    const std::size_t first = WithoutTags(player.TakeDue(0.0)).size();
    // 3 s of the wall clock run 60 s of the voyage.
    EXPECT_EQ(WithoutTags(player.TakeDue(3.0)).size(), 6u + 2u);
    player.Pause(3.0);
    EXPECT_TRUE(player.TakeDue(100.0).empty());
    player.PausePlay(100.0);
    EXPECT_TRUE(player.GetFastReplay());
    EXPECT_TRUE(player.TakeDue(100.5).empty());                  // 70 s: the next stamp is at 90 s
    EXPECT_EQ(WithoutTags(player.TakeDue(101.5)).size(), 4u);   // 90 s
    player.Restart();
    EXPECT_EQ(player.Position(), 0u);
    EXPECT_TRUE(player.IsPaused());
    player.Play(200.0);
    EXPECT_EQ(WithoutTags(player.TakeDue(200.0)).size(), first);
}

TEST(ReplayPlayer, LongGapsAreSkippedAndUnstampedLinesGoAtOnce)
{
    const std::string log = "$HEHDT,1.0,T\r\n"
                            "$GPZDA,120000.00,13,12,2026,00,00\r\n"
                            "$HEHDT,2.0,T\r\n"
                            "$GPZDA,150000.00,13,12,2026,00,00\r\n"  // three hours later
                            "$HEHDT,3.0,T\r\n"
                            "$GPZDA,150005.00,13,12,2026,00,00\r\n"
                            "$HEHDT,4.0,T\r\n";
    CReplayPlayer player;
    player.Load(CReplayLog(log));
    EXPECT_EQ(player.Size(), 7u);
    player.Play(0.0);
    EXPECT_EQ(player.TakeDue(0.0).size(), 5u);
    EXPECT_TRUE(player.TakeDue(4.9).empty());
    EXPECT_EQ(player.TakeDue(5.0).size(), 2u);
}

TEST(ReplayPlayer, MalformedStampsAreIgnored)
{
    const std::string log = "$GPZDA,99,99,99,99,00,00\r\n$GPGGA,,,\r\n$GPZDA\r\n!AIVDM,1,1,,A,1,0*00\r\n";
    const auto lines = ParseReplayLog(log);
    ASSERT_EQ(lines.size(), 4u);
    for (const ReplayLine& l : lines)
        EXPECT_LT(l.recorded, 0.0);
}

}  // namespace
