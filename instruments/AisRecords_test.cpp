// The country table, the display texts, the dictionary file, trails, the persons-on-board
// report and the safety messages.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "foundation/ConfigFile.h"
#include "instruments/Ais.h"
#include "instruments/AisMessage.h"
#include "instruments/AisTestSupport.h"
#include "instruments/AisTexts.h"
#include "instruments/Countries.h"
#include "instruments/InstrumentTestSupport.h"
#include "instruments/Trail.h"

using namespace ais_test;

TEST(AisCountries, ByMid)
{
    struct Case {
        std::int32_t mmsi;
        const char* name;
        int flag;
    };
    // The country digits are the first three of a nine-digit number. 2320001, 111232511 and
    // 992509976 do not start with a country's digits and give "n/a", as do unassigned and negative
    // numbers. A known country can still have flag 0, as 202 and 660 show.
    const std::vector<Case> cases = {
        {235000001, "United Kingdom", 1}, {2320001, "n/a", 0},       {260000001, "n/a", 0},
        {280000001, "n/a", 0},            {202000001, "Andora", 0},  {660000001, "Rwandese Republic", 0},
        {445000001, "Democratic People's Republic of Korea", 0},    {440000001, "Korea", 67},
        {111232511, "n/a", 0},            {992509976, "n/a", 0},     {775999999, "Venezuela", 48},
        {366000001, "United States of America", 43}, {801000001, "n/a", 0}, {-235000001, "n/a", 0},
    };
    for (const Case& c : cases) {
        const CountryDef country = GetCountryByMmsi(c.mmsi);
        EXPECT_EQ(country.name, c.name) << c.mmsi;
        EXPECT_EQ(country.flag, c.flag) << c.mmsi;
    }
}

// The ISO code of the flag flown, at the ends of the MID ranges and just outside them.
TEST(AisCountries, IsoCodeByMid)
{
    struct Case {
        std::int32_t mmsi;
        const char* iso;
    } cases[] = {
        {232000001, "GB"}, {235999999, "GB"}, {231000001, "FO"}, {236000001, "GI"},
        {211000001, "DE"}, {218000001, "DE"}, {217000001, ""},   {219000001, "DK"}, {220000001, "DK"},
        {366000001, "US"}, {369999999, "US"}, {338000001, "US"}, {365000001, ""},
        {257000001, "NO"}, {259000001, "NO"}, {260000001, ""},   {227000001, "FR"}, {228000001, "FR"},
        {244000001, "NL"}, {246000001, "NL"}, {265000001, "SE"}, {266000001, "SE"}, {230000001, "FI"},
        {273000001, "RU"}, {412000001, "CN"}, {414000001, "CN"}, {415000001, ""},   {431000001, "JP"},
        {432000001, "JP"}, {440000001, "KR"}, {441000001, "KR"}, {445000001, "KP"}, {503000001, "AU"},
        {512000001, "NZ"}, {316000001, "CA"}, {636000001, "LR"}, {637000001, "LR"}, {538000001, "MH"},
        {351000001, "PA"}, {357000001, "PA"}, {370000001, "PA"}, {373000001, "PA"}, {248000001, "MT"},
        {249000001, "MT"}, {256000001, "MT"}, {209000001, "CY"}, {210000001, "CY"}, {212000001, "CY"},
        {308000001, "BS"}, {309000001, "BS"}, {311000001, "BS"}, {310000001, "BM"}, {201000001, "AL"},
        {200000001, ""},   {775999999, "VE"}, {776000001, ""},   {615000001, "CG"}, {676000001, "CD"},
        {303000001, "US"}, {111232511, ""},   {992351000, ""},   {2320001, ""},     {-232000001, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCountryByMmsi(c.mmsi).iso, c.iso) << c.mmsi;

    // Every known MID has a code of two capitals.
    for (int mid = 200; mid < 800; ++mid) {
        // Multiplying by 1000000 puts the MID in the first three of nine digits; the largest
        // number, 799000001, still fits a 32-bit int.
        const CountryDef country = GetCountryByMmsi(mid * 1000000 + 1);
        if (std::string_view(country.name) == "n/a") {
            EXPECT_TRUE(country.iso.empty()) << mid;
            continue;
        }
        // An assertion, not an expectation, because the next check reads both characters.
        ASSERT_EQ(country.iso.size(), 2u) << mid;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(country.iso[0])) &&
                    std::isupper(static_cast<unsigned char>(country.iso[1])))
            << mid;
    }
}

TEST(AisTexts, Tables)
{
    // Codes without a text differ by table: status 12 gives "n/a", status 16 and ship type 19 an
    // empty string, and EPFD 9 its own number.
    EXPECT_EQ(GetAisStatusText(8), "Underway Sailing");
    EXPECT_EQ(GetAisStatusText(12), "n/a");
    EXPECT_EQ(GetAisStatusText(16), "");
    EXPECT_EQ(GetAisEpfdText(8), "Galileo");
    EXPECT_EQ(GetAisEpfdText(9), "9");
    EXPECT_EQ(GetAisShipTypeText(21), "Wing in ground (WIG) Hazardous Category A");
    EXPECT_EQ(GetAisShipTypeText(62), "Passenger - Hazardous Category B");
    EXPECT_EQ(GetAisShipTypeText(75), "Cargo (5)");
    EXPECT_EQ(GetAisShipTypeText(90), "Other");
    EXPECT_EQ(GetAisShipTypeText(34), "Engaged in Diving  Operations");
    EXPECT_EQ(GetAisShipTypeText(54), "Vessel With Anti-pollution facilitites or equipment");
    EXPECT_EQ(GetAisShipTypeText(19), "");
    EXPECT_EQ(GetAisAidTypeText(31), "Special Mark");
    EXPECT_EQ(GetAisAidTypeText(32), "");
    // The second digit marks a hazard category only from 1 to 4 and only in some tens: 44 counts,
    // 65 has too high a digit, and the thirties use theirs for other things (34 is diving).
    EXPECT_TRUE(IsAisHazardousShipType(44));
    EXPECT_FALSE(IsAisHazardousShipType(35));
    EXPECT_FALSE(IsAisHazardousShipType(65));
}

namespace {

// Googletest builds a new fixture for each test, so every test starts with its own temporary
// folder and no dictionary is carried from one to the next.
class AisFiles : public ::testing::Test {
protected:
    std::string Path() const { return temp.folder() + "Dictionary.AIS"; }
    instruments_test::SettingsDrive drive;
    quorl::test::TempDir temp;
};

}  // namespace

TEST_F(AisFiles, DictionaryRewrittenOnlyOnChange)
{
    {
        CAis ais(Path());
        // The scope ends before the file is read, so the check sees what this CAis left on disk.
        ais.DecodeSentence(Sentence(Type5(235000003, "ONE, TWO", 70)), nullptr);
    }
    const std::string first = quorl::test::ReadFileBytes(Path());
    // A comma parts the fields, so the one in the name is stored as a blank, which with the blank
    // after it makes two. The second field is the class letter as a character code, here 32 for a
    // blank.
    EXPECT_EQ(first, "235000003, 32, 9134270, 3FOF8, ONE  TWO, 70, 225, 70, 1, 31, 1\n");
    // An identical report leaves the file alone: mark it and look.
    ASSERT_TRUE(quorl::test::WriteFileBytes(Path(), first + "0,65,0,,,0,0,0,0,0,0\n"));
    CAis ais(Path());
    // The marker line with MMSI 0 is not taken as a station. A save would therefore write one line
    // only and the marker would be gone, which is how an unwanted rewrite shows.
    ASSERT_EQ(ais.dictionary.size(), 1u);
    // The report has a comma where the loaded name has a blank, and the two must still count as
    // the same name.
    ais.DecodeSentence(Sentence(Type5(235000003, "ONE, TWO", 70)), nullptr);
    EXPECT_EQ(quorl::test::ReadFileBytes(Path()), first + "0,65,0,,,0,0,0,0,0,0\n");
    ais.DecodeSentence(Sentence(Type5(235000003, "THREE", 70)), nullptr);
    // A changed name only marks the dictionary at first; the file is written by the pass below.
    EXPECT_TRUE(ais.dictionary.IsChanged());
    ais.RemoveTimedOutTargets();  // the one-second pass saves it
    EXPECT_FALSE(ais.dictionary.IsChanged());
    EXPECT_NE(quorl::test::ReadFileBytes(Path()).find("THREE"), std::string::npos);
    // A position report is named from the dictionary at once.
    CAisTarget t;
    CAis other(Path());
    // A type 1 message carries neither name nor size, so both values checked below can come only
    // from the file loaded by this second CAis.
    other.DecodeSentence(Sentence(Type1(235000003, 50, -1, 5, 90)), &t);
    EXPECT_EQ(t.name, "THREE");
    // Bow 225 plus stern 70 gives 295, set right in five places.
    EXPECT_EQ(t.lengthText, "  295");
}

TEST_F(AisFiles, DictionaryTextFields)
{
    // The literals are split because a hex escape takes in every hex digit that follows: "\xAB"
    // joined to "COMMA" would swallow the C.
    ASSERT_TRUE(quorl::test::WriteFileBytes(
        Path(), "235000001,65,0,N/A,n/a,70,1,2,3,4,1\n235000002,66,0,AB\xAB" "COMMA>\xBB" "C,X\xAB" "COMMA>\xBB" "Y,37,0,0,0,0,0\n"));
    CAisDictionary d;
    d.SetPath(Path());
    ASSERT_TRUE(d.Load());
    ASSERT_EQ(d.size(), 2u);
    // "N/A" and "n/a" in the file both mean no text and load as empty strings.
    EXPECT_EQ(d[0].name, "");
    EXPECT_EQ(d[0].callSign, "");
    // The bracketed COMMA marker in the file is read back as a real comma, in the call sign and
    // the name alike.
    EXPECT_EQ(d[1].callSign, "AB,C");
    EXPECT_EQ(d[1].name, "X,Y");
    EXPECT_EQ(d[1].classLetter, 'B');
    ASSERT_TRUE(d.Save());
    CAisDictionary again;
    again.SetPath(Path());
    // Loading into a second dictionary makes the commas survive writing as well as reading.
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again[1], d[1]);
}

// Room is taken for the stations a file holds, not for its lines: 16 MiB of line feeds (a
// damaged file) reserve nothing.
TEST_F(AisFiles, DictionaryOfEmptyLinesReservesNothing)
{
    ASSERT_TRUE(quorl::test::WriteFileBytes(Path(), std::string(std::size_t{16} << 20, '\n') + "235000001,65,0,AB,SHIP,70,1,2,3,4,1\n"));
    CAisDictionary d;
    d.SetPath(Path());
    ASSERT_TRUE(d.Load());
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].name, "SHIP");
    // With one station held, the capacity must be exactly 1; room by line count would be over 16
    // million.
    EXPECT_LE(d.capacity(), 1u);
}

TEST(Trails, BoundedAndDeduplicated)
{
    CTrail trail;
    tagXY last;
    // One trail unit in radians, the measure of the coordinates given to AddPoint.
    const double unit = 3.14159265358979323846 / 180.0 / kTrailUnitsPerDegree;
    // Steps of two units are far enough apart for each point to be kept. The 61st exceeds the
    // limit of 60 and pushes out the first, so index 0 then holds the point of i = 1.
    for (int i = 0; i < 61; ++i)
        EXPECT_TRUE(trail.AddPoint(0.1 + i * 2 * unit, 0.2, 60, last));
    EXPECT_EQ(trail.size(), 60u);
    EXPECT_NEAR(trail.GetPoint(0).x, 0.1 + 2 * unit, 1e-12);  // the oldest went
    // The last point kept is at 120 units (i = 60), so this one is half a unit away and is
    // refused.
    EXPECT_FALSE(trail.AddPoint(0.1 + 120 * unit + 0.5 * unit, 0.2, 60, last));  // within one unit
    EXPECT_EQ(trail.size(), 60u);
    // An index one past the end or below zero gives a zero point.
    EXPECT_EQ(trail.GetPoint(60).x, 0.0);
    EXPECT_EQ(trail.GetPoint(-1).y, 0.0);
}

TEST_F(AisFiles, TrailSettingsClamp)
{
    drive.Write("Trail", "Enable Trail = 1\r\nShow Trail = 0\r\nTrail Colour = 255\r\nMax Trail Size = 10\r\nDot Size = 7\r\n");
    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead("Trail"));
    TrailSettingsDef s;
    LoadTrailSettings(file, s);
    EXPECT_TRUE(s.enable);
    EXPECT_FALSE(s.show);
    EXPECT_EQ(s.colour, 255u);
    // Values out of range move to the nearest limit: size 10 rises to 60 and dot size 7 falls to
    // 3. The missing join line gives false.
    EXPECT_EQ(s.maxSize, 60);
    EXPECT_EQ(s.dotSize, 3);
    EXPECT_FALSE(s.join);
    drive.Write("Trail", "Enable Trail = 0\r\n");
    CConfigFile shortFile;
    ASSERT_TRUE(shortFile.OpenForRead("Trail"));
    // The same record is loaded again while it still holds show = false and size 60, so the checks
    // prove that missing lines write their defaults over old values.
    LoadTrailSettings(shortFile, s);
    EXPECT_TRUE(s.show);  // a missing line shows the trail
    EXPECT_EQ(s.maxSize, 32768);
}

TEST(AisReport, PersonsOnBoardSentence)
{
    const std::string abm = BuildAbmSentence(1, 2320001, 1, 16, 16);
    // The checksum is cut off here and tested separately below. The destination is padded with
    // zeros to nine digits.
    EXPECT_EQ(abm.substr(0, abm.find('*')), "!AIABM,1,1,0,002320001,1,6,0500P,1");
    EXPECT_TRUE(IsNmeaChecksumValid(abm));
    EXPECT_EQ(abm.substr(abm.size() - 2), "\r\n");
    // Decoded back: the payload values 0, 5, 0, 0, 32 carry DAC 1, FID 16 and 16 persons; as
    // the application data of a received message 6 they give the sender's persons on board.
    CAisPayload data;
    // DAC (10 bits), FID (6) and persons (13) make 29 bits, so five characters need one fill bit.
    ASSERT_TRUE(data.Assign("0500P", 1));
    EXPECT_EQ(data.Unsigned(0, 10), 1u);
    EXPECT_EQ(data.Unsigned(10, 6), 16u);
    EXPECT_EQ(data.Unsigned(16, 13), 16u);
    Fields message = {{6, 6}, {0, 2}, {235000005, 30}, {0, 2}, {2320001, 30}, {0, 1}, {0, 1}};
    // BitLength leaves out the fill bit, so exactly 29 data bits follow the 72 header bits. The
    // total of 101 bits packs into 17 characters with one fill bit.
    for (int bit = 0; bit < data.BitLength(); ++bit)
        message.push_back({data.Unsigned(bit, 1), 1});
    CAisPayload payload;
    int fill = 0;
    const std::string armoured = PackAisPayload(message, fill);
    ASSERT_TRUE(payload.Assign(armoured, fill));
    AisMessage decoded;
    ASSERT_EQ(DecodeAisMessage(payload, decoded), AisDecodeResult::Decoded);
    EXPECT_EQ(decoded.dac, 1);
    EXPECT_EQ(decoded.fid, 16);
    EXPECT_EQ(decoded.personsOnBoard, 16);
    EXPECT_EQ(decoded.destMmsi, 2320001u);
}

TEST_F(AisFiles, SafetyMessages)
{
    CAis ais(Path());
    auto type12 = [](int seqno, std::uint32_t destination, const std::string& text) {
        // These fixed fields take 72 bits; the text starts right after them.
        Fields f = {{12, 6}, {0, 2}, {2275200, 30}, {Bits(seqno, 2), 2}, {destination, 30}, {0, 1}, {0, 1}};
        AddText(f, text, static_cast<int>(text.size()));
        return Sentence(f);
    };
    const std::string first = type12(0, 215724000, "PLEASE REPORT");
    EXPECT_EQ(ais.DecodeSentence(first, nullptr), 12);
    EXPECT_TRUE(ais.safetyMessage.isNew);
    EXPECT_EQ(ais.safetyMessage.messageType, 12);
    EXPECT_EQ(ais.safetyMessage.sourceMmsi, 2275200);
    EXPECT_EQ(ais.safetyMessage.destinationMmsi, 215724000);
    EXPECT_EQ(ais.safetyMessage.text, "PLEASE REPORT");
    EXPECT_EQ(ais.safetyMessage.sentence, first);
    // A safety message adds no target to the list.
    EXPECT_EQ(ais.GetCount(), 0);
    // A retransmission keeps the first reception's time and type.
    ais.safetyMessage.secondsOfDay = -5;
    // Type, source and destination are those of the first message while sequence number and text
    // differ; the text is replaced but the time stays.
    EXPECT_EQ(ais.DecodeSentence(type12(1, 215724000, "AGAIN"), nullptr), 12);
    EXPECT_EQ(ais.safetyMessage.secondsOfDay, -5);
    EXPECT_EQ(ais.safetyMessage.text, "AGAIN");
    // A broadcast clears the destination.
    Fields f14 = {{14, 6}, {0, 2}, {351809000, 30}, {0, 2}};
    AddText(f14, "RCVD YR TEST MSG", 16);
    EXPECT_EQ(ais.DecodeSentence(Sentence(f14), nullptr), 14);
    EXPECT_EQ(ais.safetyMessage.messageType, 14);
    // The destination was 215724000 until this message.
    EXPECT_EQ(ais.safetyMessage.destinationMmsi, 0);
    EXPECT_EQ(ais.safetyMessage.text, "RCVD YR TEST MSG");
    // Too short for its fixed fields: rejected, the record kept.
    EXPECT_EQ(ais.DecodeSentence(Sentence({{12, 6}, {0, 2}, {2275200, 30}, {0, 2}, {1, 30}}), nullptr), -1);
    // That sentence had 70 bits, two fewer than the 72 fixed ones, so the broadcast's text has to
    // stand.
    EXPECT_EQ(ais.safetyMessage.text, "RCVD YR TEST MSG");
}
