// AIS sentence splitting, fragment joining per source, payload reading and message decoding.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/DelimitedText.h"
#include "instruments/AisMessage.h"
#include "instruments/AisPayload.h"
#include "instruments/AisSentence.h"

namespace {

// A sentence with a correct checksum.
std::string Sentence(const std::string& body)
{
    // AppendNmeaChecksum changes its argument in place, so the constant body is copied first.
    std::string s = body;
    AppendNmeaChecksum(s);
    return s;
}

// The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
// After a failed parse the test goes on with whatever `s` then holds, and the printed line tells
// which sentence it was.
AisSentenceDef Parse(const std::string& line)
{
    AisSentenceDef s;
    EXPECT_EQ(ParseAisSentence(line, s), AisSentenceStatus::Ok) << line;
    return s;
}

// The two fragments of a type 5 report from sample.aivdm (MMSI 351759000, "EVER DIADEM").
const std::string kType5Part1 =
    "!AIVDM,2,1,1,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0*1C";
// Part 1 has 60 payload characters and this part 11, the last with two fill bits. Together that is
// 71 * 6 - 2 = 424 bits, the full length of a type 5 report.
const std::string kType5Part2 = "!AIVDM,2,2,1,A,88888888880,2*25";

}  // namespace

TEST(AisSentence, SplitsFields)
{
    const AisSentenceDef s = Parse(kType5Part1);
    EXPECT_FALSE(s.own);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.number, 1);
    EXPECT_EQ(s.sequence, 1);
    EXPECT_EQ(s.channel, 'A');
    EXPECT_EQ(s.fillBits, 0);
    // The lower-case talker and the empty sequence and channel fields must all be accepted here.
    // VDO marks a report about the own vessel, hence `own`.
    EXPECT_TRUE(Parse(Sentence("!aivdo,1,1,,,15RTgt0PAso;90TKcjM8h6g208CQ,0")).own);
}

TEST(AisSentence, RejectsBrokenSentences)
{
    struct Case {
        std::string line;
        AisSentenceStatus status;
    };
    // The AIS entries vary one valid sentence, whose checksum is 4A. Those that expect BadField go
    // through Sentence(), so their checksum is right and only the field can cause the refusal.
    // Fill bits must lie in 0 to 5, and 'x' lies just past 'w', the last character of the payload
    // alphabet.
    const std::vector<Case> cases = {
        {"$GPGGA,1,2,3*00", AisSentenceStatus::NotAis},
        {"!AIVDM", AisSentenceStatus::NotAis},
        {"!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0", AisSentenceStatus::BadChecksum},
        {"!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4B", AisSentenceStatus::BadChecksum},
        {Sentence("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,6"), AisSentenceStatus::BadField},
        {Sentence("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,"), AisSentenceStatus::BadField},
        {Sentence("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ"), AisSentenceStatus::BadField},
        {Sentence("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0,9"), AisSentenceStatus::BadField},
        {Sentence("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g2x8CQ,0"), AisSentenceStatus::BadField},
        {Sentence("!AIVDM,1,1,,A,,0"), AisSentenceStatus::BadField},
        {Sentence("!AIVDM,0,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0"), AisSentenceStatus::BadField},
        {Sentence("!AIVDM,1,2,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0"), AisSentenceStatus::BadField},
        {Sentence("!AIVDM,1,1,X,A,15RTgt0PAso;90TKcjM8h6g208CQ,0"), AisSentenceStatus::BadField},
        {Sentence("!AIVDM,1,1,,AB,15RTgt0PAso;90TKcjM8h6g208CQ,0"), AisSentenceStatus::BadField},
    };
    for (const Case& c : cases) {
        AisSentenceDef s;
        EXPECT_EQ(ParseAisSentence(c.line, s), c.status) << c.line;
    }
}

TEST(AisAssembler, JoinsTwoFragmentsOnTheSecond)
{
    CAisAssembler assembler;
    AisAssembledMessage m;
    EXPECT_FALSE(assembler.Add(1, Parse(kType5Part1), m));
    ASSERT_TRUE(assembler.Add(1, Parse(kType5Part2), m));
    // 60 characters from the first fragment and 11 from the second, joined in that order.
    EXPECT_EQ(m.payload.size(), 71u);
    // The fill count comes from the last fragment, as only the end of the joined payload may be
    // padded.
    EXPECT_EQ(m.fillBits, 2);
    // A completed message must leave the pending list, or a repeated second fragment could
    // complete it again.
    EXPECT_EQ(assembler.PendingCount(), 0u);
}

TEST(AisAssembler, SecondFragmentAloneIsDropped)
{
    CAisAssembler assembler;
    AisAssembledMessage m;
    // Without a first fragment there is nothing to join to, so the fragment is not kept to wait
    // for one either.
    EXPECT_FALSE(assembler.Add(1, Parse(kType5Part2), m));
    EXPECT_EQ(assembler.PendingCount(), 0u);
}

TEST(AisAssembler, SourcesAreNeverSpliced)
{
    // The first fragment arrives on two ports (and on the other channel, and with another
    // sequence id); each second fragment completes only its own message.
    const std::string otherChannel =
        Sentence("!AIVDM,2,1,1,B,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0");
    const std::string otherSequence =
        Sentence("!AIVDM,2,1,2,A,55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8,0");
    CAisAssembler assembler;
    AisAssembledMessage m;
    EXPECT_FALSE(assembler.Add(1, Parse(kType5Part1), m));
    EXPECT_FALSE(assembler.Add(2, Parse(kType5Part1), m));
    EXPECT_FALSE(assembler.Add(1, Parse(otherChannel), m));
    EXPECT_FALSE(assembler.Add(1, Parse(otherSequence), m));
    // Port, channel and sequence id each tell messages apart: the four first fragments differ in
    // just one of these from the first one added, and none replaces another.
    EXPECT_EQ(assembler.PendingCount(), 4u);
    ASSERT_TRUE(assembler.Add(2, Parse(kType5Part2), m));
    EXPECT_EQ(m.port, 2);
    EXPECT_EQ(assembler.PendingCount(), 3u);
    // A single-sentence message in between is decoded from its own payload and leaves the
    // messages being joined alone.
    ASSERT_TRUE(assembler.Add(1, Parse("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4A"), m));
    // `m` is overwritten by each completed message, so it now holds only the single sentence and
    // nothing of port 2.
    EXPECT_EQ(m.payload, "15RTgt0PAso;90TKcjM8h6g208CQ");
    ASSERT_TRUE(assembler.Add(1, Parse(kType5Part2), m));
    // The first 60 characters are the whole first fragment, which shows that port 1's pending text
    // came through the sentences in between unchanged.
    EXPECT_EQ(m.payload.substr(0, 60), "55?MbV02;H;s<HtKR20EHE:0@T4@Dn2222222216L961O5Gf0NSQEp6ClRp8");
}

TEST(AisAssembler, OutOfOrderAndRepeatedFragmentsDropTheMessage)
{
    const std::string f1 = Sentence("!AIVDM,3,1,5,A,55?MbV02;H;s<HtKR20EHE:0@T4@,0");
    const std::string f2 = Sentence("!AIVDM,3,2,5,A,Dn2222222216L961O5Gf0NSQEp6ClRp8,0");
    const std::string f3 = Sentence("!AIVDM,3,3,5,A,88888888880,2");
    // Same sequence id, channel and number as f2, but it claims to be the last of two, so it tests
    // that the count must agree as well.
    const std::string f2of2 = Sentence("!AIVDM,2,2,5,A,88888888880,2");
    // This parses as a valid sentence, since fill bits of 2 are in range. It is the assembler that
    // has to refuse it, because padding in the middle would shift every later bit.
    const std::string f1fill = Sentence("!AIVDM,3,1,5,A,55?MbV02;H;s<HtKR20EHE:0@T4@,2");
    const std::vector<std::vector<std::string>> broken = {
        {f1, f3},          // fragment 2 missing
        {f1, f2, f2, f3},  // fragment 2 twice
        {f2, f1, f3},      // fragment 2 first
        {f1, f2, f2of2},   // the fragment count changes
        {f1fill, f2, f3},  // fill bits before the last fragment
    };
    for (const auto& order : broken) {
        CAisAssembler assembler;
        AisAssembledMessage m;
        bool complete = false;
        // Add stands to the left of || so that it runs for every fragment. With the operands
        // swapped, short-circuiting would skip the remaining fragments once one had completed a
        // message.
        for (const std::string& line : order)
            complete = assembler.Add(0, Parse(line), m) || complete;
        EXPECT_FALSE(complete) << order.size();
    }
    // The same three fragments in the right order do complete, so the failures above come from the
    // order and not from the fragments.
    CAisAssembler assembler;
    AisAssembledMessage m;
    EXPECT_FALSE(assembler.Add(0, Parse(f1), m));
    EXPECT_FALSE(assembler.Add(0, Parse(f2), m));
    EXPECT_TRUE(assembler.Add(0, Parse(f3), m));
}

TEST(AisAssembler, PendingMessagesAreBounded)
{
    CAisAssembler assembler;
    AisAssembledMessage m;
    // A hundred ports each leave one unfinished message, more than the assembler may hold.
    for (int port = 0; port < 100; ++port)
        assembler.Add(port, Parse(kType5Part1), m);
    EXPECT_EQ(assembler.PendingCount(), CAisAssembler::kMaxPending);
    // When the list is full the newest message is kept and the oldest given up: port 99 can still
    // be completed, port 0 no longer can.
    EXPECT_TRUE(assembler.Add(99, Parse(kType5Part2), m));
    EXPECT_FALSE(assembler.Add(0, Parse(kType5Part2), m));
}

TEST(AisPayload, ReadsBitsAndText)
{
    CAisPayload p;
    ASSERT_TRUE(p.Assign("15RTgt0PAso;90TKcjM8h6g208CQ", 0));
    // 28 characters of six bits each, with no fill.
    EXPECT_EQ(p.BitLength(), 168);
    EXPECT_EQ(p.Type(), 1);
    EXPECT_EQ(p.Unsigned(8, 30), 371798000u);
    // Bits 42 to 49 are 'P' (32, 100000) and the first two bits of 'A' (17, 010001). That gives
    // 10000001, or 129 unsigned, and 129 - 256 = -127 in two's complement.
    EXPECT_EQ(p.Signed(42, 8), -127);
    EXPECT_FALSE(p.Assign("15RTgt0PAso;90TKcjM8h6g208C\x7f", 0));
    // Six fill bits would use up the whole character; a payload may pad at most five.
    EXPECT_FALSE(p.Assign("1", 6));
    EXPECT_FALSE(p.Assign("", 0));
    EXPECT_FALSE(p.Assign(std::string(CAisPayload::kMaxCharacters + 1, '1'), 0));
    // Text: 0-31 give '@'..'_', 32-63 ' '..'?'; the first '@' ends it, blanks are trimmed.
    int fill = 0;
    // The values spell "HA B@C " in seven whole characters, 42 bits, so no fill is needed.
    const std::string armoured = PackAisPayload({{8, 6}, {1, 6}, {32, 6}, {2, 6}, {0, 6}, {3, 6}, {32, 6}}, fill);
    ASSERT_TRUE(p.Assign(armoured, fill));
    EXPECT_EQ(p.Text(0, 4), "HA B");
    // The '@' in fifth place stops the reading, so the 'C' behind it must not appear.
    EXPECT_EQ(p.Text(0, 7), "HA B");
    EXPECT_EQ(p.Text(0, 3), "HA");
    // Only one whole character is left at bit 36 of 42, and it is a blank, which is trimmed away.
    EXPECT_EQ(p.Text(36, 5), "");  // runs past the end: only whole characters are read
}

TEST(AisPayload, PacksWhatItReads)
{
    int fill = 0;
    const std::string armoured = PackAisPayload({{1, 10}, {16, 6}, {16, 13}}, fill);
    // 10 + 6 + 13 = 29 bits need five characters, or 30 bits, which leaves one bit of fill.
    EXPECT_EQ(fill, 1);
    CAisPayload p;
    ASSERT_TRUE(p.Assign(armoured, fill));
    EXPECT_EQ(p.BitLength(), 29);
    EXPECT_EQ(p.Unsigned(0, 10), 1u);
    EXPECT_EQ(p.Unsigned(10, 6), 16u);
    EXPECT_EQ(p.Unsigned(16, 13), 16u);
}

namespace {

// A message of `type` with the given fields after the MMSI, packed to `bits` bits.
CAisPayload Build(int type, std::uint32_t mmsi, std::vector<std::pair<std::uint32_t, int>> fields, int bits)
{
    // Type, repeat indicator and MMSI take 6 + 2 + 30 = 38 bits, so the caller's first field
    // starts at bit 38, where the decoder reads the first field of each type.
    std::vector<std::pair<std::uint32_t, int>> all = {{static_cast<std::uint32_t>(type), 6}, {0, 2}, {mmsi, 30}};
    all.insert(all.end(), fields.begin(), fields.end());
    int used = 0;
    for (const auto& f : all)
        used += f.second;
    // Pads with zero fields of at most 30 bits: from 38 to 168 it adds 30, 30, 30, 30 and 10.
    // Fields that already reach `bits` are left whole, so `bits` never shortens a message, and the
    // least length is the 38-bit header.
    for (; used < bits; used += std::min(30, bits - used))
        all.push_back({0, std::min(30, bits - used)});
    int fill = 0;
    const std::string armoured = PackAisPayload(all, fill);
    CAisPayload p;
    EXPECT_TRUE(p.Assign(armoured, fill));
    return p;
}

}  // namespace

TEST(AisDecoder, LengthIsCheckedOncePerType)
{
    struct Case {
        int type;
        int bits;
        AisDecodeResult result;
    };
    // Type 8 has no entry in the decoder's length table, so it is unknown whatever its length.
    // Type 5 is accepted from 420 bits, while 174 bits is too long for type 1.
    const std::vector<Case> cases = {
        {1, 168, AisDecodeResult::Decoded},  {1, 162, AisDecodeResult::BadLength},
        {1, 174, AisDecodeResult::BadLength}, {5, 424, AisDecodeResult::Decoded},
        {5, 420, AisDecodeResult::Decoded},  {5, 414, AisDecodeResult::BadLength},
        {18, 162, AisDecodeResult::BadLength}, {19, 306, AisDecodeResult::BadLength},
        {21, 270, AisDecodeResult::BadLength}, {24, 156, AisDecodeResult::BadLength},
        {12, 66, AisDecodeResult::BadLength}, {14, 36, AisDecodeResult::BadLength},
        {8, 168, AisDecodeResult::UnknownType}, {1, 36, AisDecodeResult::BadLength},
    };
    for (const Case& c : cases) {
        const CAisPayload p = Build(c.type, 235000001, {}, c.bits);
        AisMessage m;
        EXPECT_EQ(DecodeAisMessage(p, m), c.result) << c.type << " " << c.bits;
        // The decoder reads the MMSI before it compares the length with the type's limits, then
        // clears the message on a mismatch. A caller therefore can't take an MMSI from a refused
        // report.
        if (c.result == AisDecodeResult::BadLength)
            EXPECT_EQ(m.mmsi, 0u);
    }
}

TEST(AisDecoder, NotAvailableValuesAreNotValues)
{
    // Type 1: status 0, turn -128, speed 1023, accuracy 0, lon 181, lat 91, course 3600,
    // heading 511.
    const CAisPayload p = Build(1, 235000001,
                                {{0, 4}, {0x80, 8}, {1023, 10}, {0, 1}, {181 * 600000, 28},
                                 {91 * 600000, 27}, {3600, 12}, {511, 9}},
                                168);
    AisMessage m;
    // Decoding succeeds because the raw values are stored as sent. It is the getters that turn
    // down the "not available" codes; 0x80 read as a signed eight-bit field is -128.
    ASSERT_EQ(DecodeAisMessage(p, m), AisDecodeResult::Decoded);
    double v = 0, lat = 0, lon = 0;
    EXPECT_FALSE(GetAisSpeedKnots(m, v));
    EXPECT_FALSE(GetAisRateOfTurn(m, v));
    EXPECT_FALSE(GetAisCourseDegrees(m, v));
    EXPECT_FALSE(GetAisHeadingDegrees(m, v));
    // 181 and 91 degrees still fit their 28 and 27-bit signed fields, so they arrive intact and
    // fail the range check of 180 and 90.
    EXPECT_FALSE(GetAisPositionDegrees(m, lat, lon));
}

TEST(AisDecoder, ScalesByType)
{
    AisMessage m;
    double v = 0;
    m.type = 1;
    m.speed = 123;
    ASSERT_TRUE(GetAisSpeedKnots(m, v));
    EXPECT_DOUBLE_EQ(v, 12.3);
    m.type = 9;  // the aircraft report gives whole knots
    ASSERT_TRUE(GetAisSpeedKnots(m, v));
    EXPECT_DOUBLE_EQ(v, 123.0);
    m.type = 27;
    // 63 is a limit only for type 27; under type 1 the same value would be 6.3 knots.
    m.speed = 63;
    EXPECT_FALSE(GetAisSpeedKnots(m, v));
    // The rate of turn doesn't depend on the type, so the message can stay a type 27 here.
    m.turn = -127;
    ASSERT_TRUE(GetAisRateOfTurn(m, v));
    // Squaring loses the sign, so the getter puts it back. The result is about -720 degrees per
    // minute.
    EXPECT_NEAR(v, -(127 / 4.733) * (127 / 4.733), 1e-9);
    m.turn = 0;
    ASSERT_TRUE(GetAisRateOfTurn(m, v));
    EXPECT_EQ(v, 0.0);
}

TEST(AisDecoder, PersonsOnBoardOnlyFromTheirApplication)
{
    struct Case {
        int dac;
        int fid;
        int persons;
    };
    // Both numbers have to match: 235/16 has a known FI under another DAC, and 1/11 the right DAC
    // with another FI. -1 is the value the field keeps when it is not read.
    for (const Case& c : std::vector<Case>{{1, 16, 16}, {1, 40, 16}, {235, 16, -1}, {1, 11, -1}, {366, 40, -1}}) {
        // The fields up to the FI end at bit 88 and the 13-bit count at 101, the least length at
        // which the decoder reads it. Zeros fill the rest up to 104.
        const CAisPayload p = Build(6, 235000001,
                                    {{0, 2}, {2655651, 30}, {0, 1}, {0, 1}, {static_cast<std::uint32_t>(c.dac), 10},
                                     {static_cast<std::uint32_t>(c.fid), 6}, {16, 13}},
                                    104);
        AisMessage m;
        ASSERT_EQ(DecodeAisMessage(p, m), AisDecodeResult::Decoded);
        EXPECT_EQ(m.personsOnBoard, c.persons) << c.dac << "/" << c.fid;
        EXPECT_EQ(m.destMmsi, 2655651u);
    }
}

TEST(AisDecoder, AidToNavigationNameRunsOnWhenItsTwentiethCharacterIsABlank)
{
    struct Case {
        std::string sentence;
        std::string name;
    };
    // The payload has 51 characters and four fill bits: 51 * 6 - 4 = 302 bits. Past bit 272 that
    // leaves 30 bits, the five characters of the extension.
    const std::vector<Case> cases = {
        // "NORTH CARDINAL MARK " (a blank in place 20) and the extension "ALPHA".
        {"!AIVDM,1,1,,A,E>jHD0bW7a:4@1Pa24W0V@6Pa5h?tTAP>EFt000000v000C420@,4*3B",
         "NORTH CARDINAL MARK ALPHA"},
    };
    for (const Case& c : cases) {
        // The sentence runs through parser, payload and decoder, so a fault in any of them shows
        // up here.
        const AisSentenceDef s = Parse(c.sentence);
        CAisPayload p;
        ASSERT_TRUE(p.Assign(s.payload, s.fillBits)) << c.sentence;
        AisMessage m;
        ASSERT_EQ(DecodeAisMessage(p, m), AisDecodeResult::Decoded) << c.sentence;
        EXPECT_EQ(m.shipname, c.name) << c.sentence;
    }
}

TEST(AisDecoder, AidToNavigationExtensionOnlyFollowsAWholeName)
{
    // Name characters as six-bit values ('A' = 1), then the fixed part up to bit 272, then two
    // extension characters "YZ".
    const auto build = [](const std::vector<std::uint32_t>& name) {
        std::vector<std::pair<std::uint32_t, int>> fields = {{1, 5}};
        // Places beyond the given name are filled with 0, the '@' that ends a text.
        for (int i = 0; i < 20; ++i)
            fields.push_back({i < static_cast<int>(name.size()) ? name[i] : 0u, 6});
        // The name ends at bit 43 + 120 = 163, and the zeros add 30 + 30 + 30 + 19 = 109 bits to
        // reach 272. The two extension characters then end at 284, so Build adds no padding.
        fields.insert(fields.end(), {{0, 30}, {0, 30}, {0, 30}, {0, 19}, {25, 6}, {26, 6}});
        return Build(21, 992351000, fields, 284);
    };
    std::vector<std::uint32_t> whole;
    // Values 1 to 20 are the letters A to T, a name with no '@' in it, which is what lets the
    // decoder append the extension.
    for (std::uint32_t c = 1; c <= 20; ++c)
        whole.push_back(c);
    AisMessage m;
    ASSERT_EQ(DecodeAisMessage(build(whole), m), AisDecodeResult::Decoded);
    EXPECT_EQ(m.shipname, "ABCDEFGHIJKLMNOPQRSTYZ");
    ASSERT_EQ(DecodeAisMessage(build({1, 2}), m), AisDecodeResult::Decoded);
    EXPECT_EQ(m.shipname, "AB");  // padded short name: what follows is not part of it
}
