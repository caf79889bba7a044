/*
 * Checks the text of upload sentences and the behaviour of the senders without a serial port. The
 * builder tests compare sentences with literal text or with reference files read from the source
 * tree. The sender tests talk to a scripted receiver held in memory: each write is recorded and
 * may queue reply lines through a callback, and later reads take those lines or move a virtual
 * clock forward. Result codes, recorded writes and elapsed virtual time are then checked together.
 * Each test makes its own receivers, so no state passes between tests.
 */
#include "instruments/ReceiverUpload.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>

#include "foundation/DelimitedText.h"

using namespace upload;

namespace {

// Takes the size of the angle only. West and south are made by negating the whole result: -Dm(1,
// 15.5) is -1.2583, while Dm(-1, 15.5) would give -0.7417.
double Dm(int degrees, double minutes) { return degrees + minutes / 60.0; }

// A receiver on a virtual clock: waits cost their time and nothing else, so time-outs of
// many seconds run at once. `reply` sees each write and may queue lines to be read.
class FakeReceiver : public IUploadLink {
public:
    // Records the full text even when takeLimit makes it report fewer bytes, so a test can still
    // see what was attempted. The write is recorded before the callback runs, so a callback that
    // looks at writes.size() already counts the current one.
    int Write(std::string_view bytes) override
    {
        writes.emplace_back(bytes);
        if (reply) reply(std::string(bytes), replies);
        return takeLimit < 0 ? static_cast<int>(bytes.size()) : std::min<int>(takeLimit, static_cast<int>(bytes.size()));
    }
    // An empty queue uses up the whole wait, as a silent line would. A queued line costs 10 ms
    // rather than nothing, so a sender that keeps reading unwanted lines still moves towards its
    // time limit; the + 10 in the time checks leaves room for one such read.
    bool ReadLine(std::string& line, int waitMs) override
    {
        if (replies.empty()) {
            now += waitMs;
            return false;
        }
        line = replies.front();
        replies.pop_front();
        now += 10;
        return true;
    }
    std::int64_t NowMs() override { return now; }
    void Sleep(int ms) override { now += ms; }

    std::vector<std::string> writes;
    std::deque<std::string> replies;
    // Left empty, the receiver stays silent unless a test queues lines itself.
    std::function<void(const std::string&, std::deque<std::string>&)> reply;
    std::int64_t now = 0;
    int takeLimit = -1;
};

// Two checksums are involved: the field after the comma is that of the sentence being
// acknowledged, and the one added at the end covers the acknowledgement itself.
std::string Ack(std::string_view sentence)
{
    std::string body = "$PMGNCSM," + SentenceChecksum(sentence);
    body += FormatNmeaChecksum(CalcNmeaChecksum(body));
    return body;
}

// A Magellan receiver that acknowledges every sentence it is sent.
void AcknowledgeAll(const std::string& written, std::deque<std::string>& replies)
{
    // With position 0, rfind is a prefix test, so the "$$" end mark of a hand-off would get no
    // answer.
    if (written.rfind("$PMGN", 0) == 0) replies.push_back(Ack(written));
}

// A file that cannot be opened gives an empty list, not an error, so callers must check the number
// of lines before they index it.
std::vector<std::string> ReadLines(const std::string& name)
{
    std::ifstream in(std::string(QUORL_SOURCE_DIR) + "/tools/upload_references/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

}  // namespace

// The waypoints GPSBabel read back (tools/upload_references): the sentences must match those
// it was given byte for byte, and what it decoded must be where the waypoint is.
TEST(ReceiverUpload, WaypointSentencesReadBackByGpsBabel)
{
    struct Case {
        int dialect;
        const char* name;
        double lat, lon;
        const char* comment;
    };
    // Matched by position with the lines of both reference files, so a case added or moved here
    // needs the same change there.
    const Case cases[] = {
        {kStandard, "NAB1", Dm(50, 30.25), -Dm(1, 15.5), ""},
        {kStandard, "EDGE", -33.5, 179.9999999, ""},  // minutes round to 60: carried
        {kStandard, "A,B*C$D\r\n", Dm(89, 59.99), Dm(0, 0.01), ""},
        {kMagellan, "NAB1", Dm(50, 30.25), -Dm(1, 15.5), "comment"},
        {kMagellan, "Lighthouse", 0.0, -Dm(179, 59.99), "abcdefghijklmnopqrstuvwxyz"},
    };
    const auto sentences = ReadLines("sentences.txt");
    const auto decoded = ReadLines("gpsbabel_uploads.txt");
    ASSERT_EQ(sentences.size(), std::size(cases));
    ASSERT_EQ(decoded.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WaypointSentence(c.dialect, c.name, c.lon, c.lat, c.comment, 1, 0), sentences[i] + "\r\n");
        std::istringstream fields(decoded[i]);
        std::string name, lat, lon;
        std::getline(fields, name, '|');
        std::getline(fields, lat, '|');
        std::getline(fields, lon, '|');
        // Half a unit of the last written decimal of minutes, turned into degrees: 0.005 for two
        // decimals, 0.0005 for the three of Magellan. The extra 1e-6 degree allows for rounding in
        // the decoded text.
        const double step = (c.dialect == kStandard ? 0.005 : 0.0005) / 60.0 + 1e-6;
        EXPECT_NEAR(std::stod(lat), c.lat, step);
        // 180 E and 180 W are one meridian.
        EXPECT_NEAR(std::remainder(std::stod(lon) - c.lon, 360.0), 0.0, step);
    }
}

// In the numbered dialect, waypoint 3 of route 4 becomes 4 x 100 + 2 = 0402, while route 0 keeps
// the number as given, 0009. Name and comment then share 20 characters: a name fills 10 columns,
// padded or cut, and without one the comment gets all 20.
TEST(ReceiverUpload, WaypointNamesFollowTheDialect)
{
    const double lat = Dm(50, 30.25), lon = -Dm(1, 15.5);
    struct Case {
        int dialect;
        const char* name;
        const char* comment;
        int number, route;
        const char* tail;  // the sentence after the position fields, before the checksum
    };
    const Case cases[] = {
        {kStandard, "", "", 7, 0, "000007"},
        {kFuruno, "R12.WP5", "Buoy", 1, 0, "R12W5,,@rBuoy,A,,,,,"},
        {kFuruno, "LIGHTHOUSE", "", 1, 0, "LIGHTH,,@r,A,,,,,"},
        {kMagellan, "", "", 12, 0, "0,M,000012,,"},
        {kNumbered, "Needles", "west end of wight", 3, 4, "0402 NEEDLES   WEST END O"},
        {kNumbered, "Lighthouse1", "x", 9, 0, "0009 LIGHTHOUSEX"},
        {kNumbered, "", "a comment longer than twenty", 9, 0, "0009A COMMENT LONGER THA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string s = WaypointSentence(c.dialect, c.name, lon, lat, c.comment, c.number, c.route);
        const auto star = s.find('*');
        ASSERT_NE(star, std::string::npos);
        const std::string body = s.substr(0, star);
        EXPECT_TRUE(body.ends_with(c.tail)) << body;
        EXPECT_TRUE(IsNmeaChecksumValid(s)) << s;
    }
}

// The rewriting comes before the cut: "R12.WP5" has 7 characters but shrinks to 5 and loses
// nothing. "R3.WP7X" does not fit the pattern as a whole, so it is only cut to 6.
TEST(ReceiverUpload, FurunoNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"R12.WP5", "R12W5"}, {"LIGHTHOUSE", "LIGHTH"}, {"R0.WP5", "R0.WP5"}, {"R1.WP0", "R1.WP0"},
        {"R3.WP7X", "R3.WP7"}, {"ABCDEF", "ABCDEF"}, {"", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string name = in;
        MakeFurunoName(name);
        EXPECT_EQ(name, out) << in;
    }
}

TEST(ReceiverUpload, RoutesGoSixNamesASentence)
{
    std::vector<std::string> names;
    // Thirteen names fill two sentences of six and leave one over, which tests a last sentence
    // that is not full.
    for (int i = 1; i <= 13; ++i) names.push_back("WP" + std::to_string(i));

    const RouteSentences standard = BuildRouteSentences(kStandard, "Route", names, "", 4);
    ASSERT_EQ(standard.legs.size(), 3u);
    EXPECT_EQ(standard.legs[0].substr(0, standard.legs[0].find('*')), "$GPRTE,3,1,C,04,WP1,WP2,WP3,WP4,WP5,WP6");
    EXPECT_EQ(standard.legs[2].substr(0, standard.legs[2].find('*')), "$GPRTE,3,3,C,04,WP13");
    EXPECT_TRUE(standard.nameSentence.empty());
    EXPECT_TRUE(standard.tail.empty());

    const RouteSentences numbered = BuildRouteSentences(kNumbered, "Route", names, "", 4);
    // The names in the list are not used here; the numbers count from route x 100, so the first
    // position is 0400.
    EXPECT_EQ(numbered.legs[0].substr(0, numbered.legs[0].find('*')), "$GPRTE,3,1,c,04,0400,0401,0402,0403,0404,0405");

    const RouteSentences furuno = BuildRouteSentences(kFuruno, "Default", {"R1.WP1", "LIGHTHOUSE"}, "", 1);
    ASSERT_EQ(furuno.legs.size(), 1u);
    EXPECT_EQ(furuno.legs[0].substr(0, furuno.legs[0].find('*')), "$GPRTE,1,1,C,01,R1W1  ,LIGHTH,");
    ASSERT_EQ(furuno.tail.size(), 2u);
    EXPECT_EQ(furuno.tail[0].substr(0, furuno.tail[0].find('*')), "$PFEC,GPrtc,2,Default");
    EXPECT_EQ(furuno.tail[1], "$PFEC,GPxfr,CTL,E*" + SentenceChecksum(furuno.tail[1]) + "\r\n");

    const RouteSentences magellan = BuildRouteSentences(kMagellan, "", names, "Solent, west*", 4);
    ASSERT_EQ(magellan.legs.size(), 3u);
    // The name sentence counts towards the total: three legs and one name give 4, and the name
    // takes the last number.
    EXPECT_EQ(magellan.legs[1].substr(0, magellan.legs[1].find('*')), "$PMGNRTE,4,2,c,04,WP7,WP8,WP9,WP10,WP11,WP12");
    EXPECT_EQ(magellan.nameSentence.substr(0, magellan.nameSentence.find('*')), "$PMGNRTE,4,4,m,04,SOLENT WEST");

    EXPECT_TRUE(BuildRouteSentences(kStandard, "", {}, "", 1).legs.empty());
}

TEST(ReceiverUpload, ChecksumFieldIsAlwaysWritten)
{
    // "$A" XOR "A" gives 0: the field must still be there.
    const std::string s = FinishSentence("$AA");
    EXPECT_EQ(s, "$AA*00\r\n");
}

TEST(ReceiverUpload, HandOnRetriesUntilAcknowledgedAndGivesUpAfterTwentySeconds)
{
    FakeReceiver silent;
    EXPECT_EQ(MagellanHandshake(silent, kHandOn), kNoAcknowledgement);
    // Each unanswered try uses up a 4000 ms wait, so 20000 ms has room for five.
    EXPECT_EQ(silent.writes.size(), 5u);  // every 4 s for 20 s
    EXPECT_EQ(silent.writes[0], "$PMGNCMD,HANDON*70\r\n\r\n");
    EXPECT_LE(silent.now, kHandOnTotalMs + 10);

    FakeReceiver late;  // acknowledges the third try; other acknowledgements are ignored
    // The first two writes get an acknowledgement for checksum 00, which must not be taken for
    // that of the hand-on command.
    late.reply = [&late](const std::string& written, std::deque<std::string>& replies) {
        replies.push_back(late.writes.size() == 3 ? Ack(written) : "$PMGNCSM,00*00");
    };
    EXPECT_EQ(MagellanHandshake(late, kHandOn), kDone);
    EXPECT_EQ(late.writes.size(), 3u);

    FakeReceiver broken;
    broken.takeLimit = 3;
    EXPECT_EQ(MagellanHandshake(broken, kHandOn), kCommandNotWritten);
    EXPECT_EQ(MagellanHandshake(broken, kHandOff), kCommandNotWritten);
}

TEST(ReceiverUpload, HandOffSendsTheCommandThenTheEndMark)
{
    FakeReceiver receiver;
    // Nothing is queued to read, so kDone here shows that a hand-off succeeds without an
    // acknowledgement.
    EXPECT_EQ(MagellanHandshake(receiver, kHandOff), kDone);
    ASSERT_EQ(receiver.writes.size(), 2u);
    EXPECT_EQ(receiver.writes[0], "$PMGNCMD,HANDOFF*3E\r\n\r\n");
    EXPECT_EQ(receiver.writes[1], "$$\r\n");
    EXPECT_GE(receiver.now, kHandOffPauseMs);
}

TEST(ReceiverUpload, MagellanWaypointWaitsForItsOwnAcknowledgement)
{
    FakeReceiver good;
    good.reply = AcknowledgeAll;
    EXPECT_EQ(UploadWaypoint(good, kMagellan, 0, "NAB1", -1.25, 50.5, "", 1, 0), kDone);

    FakeReceiver wrong;  // acknowledges some other sentence
    // 7F has to differ from the checksum of the waypoint sentence, or this reply would count as
    // the right one.
    wrong.reply = [](const std::string&, std::deque<std::string>& replies) { replies.push_back("$PMGNCSM,7F*00"); };
    EXPECT_EQ(UploadWaypoint(wrong, kMagellan, 0, "NAB1", -1.25, 50.5, "", 1, 0), kNoAcknowledgement);
    EXPECT_LE(wrong.now, kAcknowledgementMs + 10);

    FakeReceiver route;
    route.reply = AcknowledgeAll;
    EXPECT_EQ(UploadRoute(route, kMagellan, 0, "", {"A", "B"}, "Home", 2), kDone);
    // Two names fit in one leg, and the route name adds the second sentence. Hand-on and hand-off
    // are not among the writes, so UploadRoute leaves them to its caller.
    EXPECT_EQ(route.writes.size(), 2u);
}

TEST(ReceiverUpload, ShortWritesStopTheUploadAndOtherModesSendNothing)
{
    FakeReceiver receiver;
    receiver.takeLimit = 10;
    EXPECT_EQ(UploadWaypoint(receiver, kStandard, 0, "A", 0, 0, "", 1, 0), kShortWrite);
    receiver.writes.clear();
    // Thirteen names need three sentences, so the single write checked below shows that the first
    // short write ends the upload.
    std::vector<std::string> names(13, "A");
    EXPECT_EQ(UploadRoute(receiver, kStandard, 0, "", names, "", 1), kShortWrite);
    EXPECT_EQ(receiver.writes.size(), 1u);

    FakeReceiver usb;
    EXPECT_EQ(UploadWaypoint(usb, kStandard, 2, "A", 0, 0, "", 1, 0), kDone);
    EXPECT_EQ(UploadRoute(usb, kFuruno, 1, "", names, "", 1), kDone);
    EXPECT_TRUE(usb.writes.empty());
    EXPECT_FALSE(Succeeded(kNoAcknowledgement));
}
