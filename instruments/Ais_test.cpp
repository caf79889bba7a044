// The AIS target list: decoding into targets, the mended value rules, filters, ageing,
// closest approach and crossing, the safety messages and the persons-on-board report.

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <cfloat>
#include <cmath>

#include "instruments/Ais.h"
#include "instruments/AisMessage.h"
#include "instruments/AisTestSupport.h"
#include "instruments/InstrumentTestSupport.h"

using namespace ais_test;

namespace {

// Targets hold positions in radians while the sentence builders take degrees, so expected
// positions are multiplied by this.
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Members are built in the order they are declared, so temp has to stay above ais, whose
// constructor argument reads temp.folder(). Destruction runs the other way, and the list goes
// before its folder.
class AisList : public ::testing::Test {
protected:
    AisList() : ais(temp.folder() + "Dictionary.AIS")
    {
        // The list reads the fixture's own variable as its clock, so a test moves time by
        // assigning to now instead of waiting.
        ais.SetClock([this] { return now; });
    }
    CAisTarget Decode(const std::string& sentence, int expectedType)
    {
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a target. After a mismatch the test therefore carries on with
        // whatever was filled in.
        CAisTarget result;
        EXPECT_EQ(ais.DecodeSentence(sentence, &result), expectedType) << sentence;
        return result;
    }

    instruments_test::SettingsDrive drive;
    quorl::test::TempDir temp;
    double now = 1000.0;
    CAis ais;
};

}  // namespace

TEST_F(AisList, PositionReportMakesATarget)
{
    // The arguments after the MMSI are latitude, longitude, speed, course, heading, navigational
    // status and raw rate of turn.
    const CAisTarget t =
        Decode(Sentence(Type1(235000001, 50.5, -1.25, 12.3, 224.0, 215, 5, -127)), 1);
    EXPECT_EQ(t.MMSI, 235000001);
    EXPECT_EQ(t.mmsiText, "235000001");
    // The country, flag and code follow from the first three MMSI digits, here 235.
    EXPECT_EQ(t.country, "United Kingdom");
    EXPECT_EQ(t.flagIndex, 1);
    EXPECT_EQ(t.countryCode, "GB");
    EXPECT_EQ(t.classLetter, 'A');
    EXPECT_EQ(t.classText, "A");
    EXPECT_EQ(t.statusText, "Moored");
    EXPECT_TRUE(t.moored);
    EXPECT_NEAR(t.position.y, 50.5 * kDeg, 1e-9);
    EXPECT_NEAR(t.position.x, -1.25 * kDeg, 1e-9);
    EXPECT_TRUE(t.positionValid);
    EXPECT_DOUBLE_EQ(t.SOG, 12.3);
    EXPECT_EQ(t.cogText, "224.00\xB0T");
    EXPECT_EQ(t.headingText, "215.00\xB0T");
    EXPECT_LT(t.rateOfTurn, 0.0);
    EXPECT_EQ(t.reports, 1);
    EXPECT_EQ(t.timedOut, 0);
    EXPECT_EQ(t.predictorPoints.size(), 16u);  // the position, then 1..15 minutes
    EXPECT_EQ(ais.GetCount(), 1);
}

TEST_F(AisList, NotAvailableValues)
{
    // Longitude 181, course 3600, heading 511, rate of turn -128, speed 1023.
    const CAisTarget t = Decode(Sentence(Type1(235000002, 91.0, 181.0, -1, -1, 511, 0, -128)), 1);
    // A missing position is stored as (0, 0), so positionValid has to be checked before the
    // coordinates are used.
    EXPECT_EQ(t.position.x, 0.0);
    EXPECT_EQ(t.position.y, 0.0);
    EXPECT_FALSE(t.positionValid);
    EXPECT_EQ(t.COG, -1.0);
    EXPECT_TRUE(t.cogText.empty());
    EXPECT_EQ(t.heading, -1.0);
    EXPECT_TRUE(t.headingText.empty());
    // Missing speed, course and heading become -1, but a rate of turn can really be negative, as
    // in the test above, so its marker is DBL_MAX.
    EXPECT_EQ(t.rateOfTurn, DBL_MAX);
    EXPECT_TRUE(t.rateOfTurnText.empty());
    // 1023 is "not available", not 102.3 knots, and makes nobody slow.
    EXPECT_EQ(t.SOG, -1.0);
    // The marker -1 lies below any slow-speed limit, so a plain comparison would class this target
    // as slow.
    EXPECT_EQ(t.slowSince, 0.0);
    EXPECT_NE(t.displayState, 4);
}

TEST_F(AisList, StaticReportInTwoFragments)
{
    const auto parts = Sentences(Type5(235000003, "EVER, DIADEM", 84, 0), 2);
    CAisTarget t;
    // A return of -1 covers an incomplete message as well as a bad one. The stray second fragment
    // must not spoil the pair that follows, which completes when its second part arrives after the
    // first.
    EXPECT_EQ(ais.DecodeSentence(parts[1], &t), -1);  // the second alone is not decoded
    EXPECT_EQ(ais.DecodeSentence(parts[0], &t), -1);
    EXPECT_EQ(ais.DecodeSentence(parts[1], &t), 5);
    // The comma in the sent name becomes a space, which next to the existing one leaves two.
    EXPECT_EQ(t.name, "EVER  DIADEM");
    EXPECT_EQ(t.callSign, "3FOF8");
    EXPECT_EQ(t.imoText, "9134270");
    // Type 84 is in the eighties, the tankers, and its unit digit 4 gives category D, which also
    // sets the hazardous flag.
    EXPECT_EQ(t.shipTypeText, "Tanker - Hazardous Category D");
    EXPECT_TRUE(t.hazardous);
    EXPECT_TRUE(t.eta.empty());  // month 0
    EXPECT_EQ(t.draughtText, "012.2");
    EXPECT_EQ(t.lengthText, "  295");
    EXPECT_EQ(t.beamText, "   32");
    EXPECT_EQ(t.timedOut, 1);  // heard only through static data
    const CAisTarget withEta = Decode(Sentence(Type5(235000003, "EVER DIADEM", 70)), 5);
    EXPECT_EQ(withEta.eta, "15 May  14:00");
    // Both static reports carry the same MMSI, so the second updates the first target instead of
    // adding another.
    EXPECT_EQ(ais.GetCount(), 1);
}

TEST_F(AisList, AircraftSpeedIsInKnots)
{
    // Each pair is a value and its width in bits, 168 bits in all. The speed is 42 in 10 bits and
    // counts whole knots here; read in tenths, as in a position report, it would come out as 4.2.
    // Signed coordinates go through Bits to fit their field width, longitude first.
    const Fields f = {{9, 6}, {0, 2}, {111232511, 30}, {303, 12}, {42, 10}, {0, 1},
                      {Bits(Minutes10000(-6.278843), 28), 28}, {Bits(Minutes10000(58.144), 27), 27},
                      {1545, 12}, {15, 6}, {0, 8}, {1, 1}, {0, 3}, {0, 1}, {0, 1}, {0, 20}};
    const CAisTarget t = Decode(Sentence(f), 9);
    EXPECT_DOUBLE_EQ(t.SOG, 42.0);
    EXPECT_EQ(t.altitudeText, " 303");
    EXPECT_EQ(t.classLetter, 'S');
    EXPECT_EQ(t.name, "Search && Rescue Aircraft");
    EXPECT_EQ(t.country, "n/a");
}

TEST_F(AisList, BrokenMessagesMakeNoTarget)
{
    std::string truncated = Sentence(Type1(235000004, 50, -1, 5, 90));
    // The payload starts at index 14, after "!AIVDM,1,1,,A,", so the search finds the comma that
    // ends it. Dropping three characters removes 18 of the 168 bits. The checksum is then made
    // anew, so that the short length is what gets the message rejected.
    truncated = truncated.substr(0, truncated.find(',', 14) - 3) + ",0";
    AppendNmeaChecksum(truncated);
    // Each entry breaks one thing. The fourth has an x in the payload, one past w, the last
    // character of the six-bit alphabet; the fifth claims 7 fill bits where at most 5 can occur.
    const std::vector<std::string> broken = {
        Sentence(Type1(0, 50, -1, 5, 90)),  // MMSI 0
        truncated,
        "!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,0*4B",  // checksum
        instruments_test::Nmea("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g2x8CQ,0"),
        instruments_test::Nmea("!AIVDM,1,1,,A,15RTgt0PAso;90TKcjM8h6g208CQ,7"),
    };
    for (const std::string& line : broken)
        EXPECT_EQ(ais.DecodeSentence(line, nullptr), -1) << line;
    EXPECT_EQ(ais.GetCount(), 0);
}

TEST_F(AisList, PersonsOnBoardFromTheirApplicationOnly)
{
    // The position report comes first so that a target exists for the later messages to update;
    // they carry the same source MMSI.
    Decode(Sentence(Type1(235000005, 50, -1, 5, 90)), 1);
    auto type6 = [](int dac, int fid, int persons) {
        return Sentence({{6, 6}, {0, 2}, {235000005, 30}, {0, 2}, {2320001, 30}, {0, 1}, {0, 1},
                         {Bits(dac, 10), 10}, {Bits(fid, 6), 6}, {Bits(persons, 13), 13}, {0, 3}});
    };
    CAisTarget* t = nullptr;
    // The pointer leads to the list's own record, so what later sentences change can be read
    // through it without another lookup.
    ASSERT_TRUE(ais.FindTarget(235000005, &t));
    // Function 16 under area code 235 still decodes as type 6, but its 99 persons must not reach
    // the target. Area code 1 with function 16 is the pair that counts.
    EXPECT_EQ(ais.DecodeSentence(type6(235, 16, 99), nullptr), 6);
    EXPECT_EQ(t->personsOnBoard, 0);
    EXPECT_EQ(ais.DecodeSentence(type6(1, 16, 12), nullptr), 6);
    EXPECT_EQ(t->personsOnBoard, 12);
}

TEST_F(AisList, SlowTargetsByMooring)
{
    // State 4 is the slow one. A moored ship is slow at 0.4 knots but not at 0.5; one that is not
    // moored is slow at 0.1 but not at 0.4.
    struct Case {
        int status;
        double sog;
        int state;
    };
    // Class B targets have no status: moored comes from a class A report before.
    for (const Case& c : std::vector<Case>{{5, 0.4, 4}, {0, 0.4, 1}, {0, 0.1, 4}, {5, 0.5, 1}}) {
        // The cases share one MMSI, so each gets a new list; otherwise the moored flag of an
        // earlier case could carry over.
        CAis list(temp.folder() + "D.AIS");
        CAisTarget t;
        list.DecodeSentence(Sentence(Type1(235000006, 50, -1, c.sog, 90, 511, c.status)), &t);
        EXPECT_EQ(t.displayState, c.state) << c.status << " " << c.sog;
        EXPECT_EQ(list.IsTargetTypeShown(&t), c.state != 4 || list.settings.showSlowTargets);
    }
    // No class A report has come from this MMSI, so it counts as not moored and 0.4 knots leaves
    // it an ordinary class B target.
    CAisTarget b = Decode(Sentence(Type18(235000007, 50, -1, 0.4, 90)), 18);
    EXPECT_EQ(b.displayState, 2);
    b = Decode(Sentence(Type18(235000007, 50, -1, 0.1, 90)), 18);
    EXPECT_EQ(b.displayState, 4);
}

TEST_F(AisList, AgeingDropsSilentStations)
{
    ais.settings.timeOut = 300;
    Decode(Sentence(Type1(235000008, 50, -1, 5, 90)), 1);
    // The limit itself still counts as alive: a report 300 seconds old stays, and one second more
    // removes it.
    now += 300;
    EXPECT_FALSE(ais.RemoveTimedOutTargets());
    EXPECT_EQ(ais.GetCount(), 1);
    now += 1;
    EXPECT_TRUE(ais.RemoveTimedOutTargets());
    EXPECT_EQ(ais.GetCount(), 0);
    EXPECT_FALSE(ais.FindTarget(235000008, nullptr));
    // A station heard only through its static data goes at the next pass.
    Decode(Sentence(Type5(235000009, "X", 70)), 5);
    EXPECT_TRUE(ais.RemoveTimedOutTargets());
    // The own report expires too.
    Decode(Sentence(Type1(235000010, 50, -1, 5, 90), "!AIVDO"), 1);
    // A report sent as !AIVDO is kept apart from the list, so the count stays 0, yet the ageing
    // pass also returns true when it drops this report.
    EXPECT_TRUE(ais.ownReportPresent);
    EXPECT_EQ(ais.GetCount(), 0);
    now += 301;
    EXPECT_TRUE(ais.RemoveTimedOutTargets());
    EXPECT_FALSE(ais.ownReportPresent);
}

TEST_F(AisList, FiltersByClassAndRange)
{
    Decode(Sentence(Type1(235000011, 50, -1, 5, 90)), 1);
    CAisTarget* t = nullptr;
    ASSERT_TRUE(ais.FindTarget(235000011, &t));
    EXPECT_TRUE(ais.IsTargetTypeShown(t));
    ais.settings.showClassA = false;
    EXPECT_FALSE(ais.IsTargetTypeShown(t));
    ais.settings.showClassA = true;
    // This fills in the range that ApplyRangeFilter compares. Half a degree of longitude at
    // latitude 50 is about 30 * cos 50 = 19.3 NM, so a limit of 19 excludes the target, 20 keeps
    // it, and 0 means no limit.
    ais.UpdateAllCpa(50 * kDeg, -1.5 * kDeg);  // about 19.3 NM away
    ais.settings.rangeFilter = true;
    ais.settings.rangeFilterDistance = 0;
    ais.ApplyRangeFilter();
    EXPECT_TRUE(t->inRange);
    ais.settings.rangeFilterDistance = 19;
    ais.ApplyRangeFilter();
    EXPECT_FALSE(t->inRange);
    ais.settings.rangeFilterDistance = 20;
    ais.ApplyRangeFilter();
    EXPECT_TRUE(t->inRange);
}

namespace {

// A negative tcpaSeconds means the closest approach is past. crossingNm is how far ahead of own
// ship the target crosses its course line, negative when astern.
struct CpaCase {
    const char* what;
    double distanceNm;    // of the target from own ship
    double azimuth;       // of the target from own ship
    double ownSog, ownCog, targetSog, targetCog;
    bool cpaValid;
    double tcpaSeconds;   // by hand, in the flat frame
    double cpaNm;
    bool crossing;
    double crossingNm;
    double crossingSeconds;
};

}  // namespace

TEST_F(AisList, ClosestApproachAndCrossing)
{
    const double ownLat = 50.0, ownLon = -1.0;
    // Ten knots in metres per second, from 1852 / 3600 for one knot.
    const double v10 = 10 * 0.5144444444444445;
    // In "crossing ahead" the target lies 1 NM east and 1 NM north. At 20 knots west it reaches
    // own course line after 0.05 h, when own ship has made 0.5 NM north, so it passes 0.5 NM
    // ahead. In "crossing astern" own ship is first at the crossing point, after 0.1 h, and that
    // earlier time is the one expected; the target gets there at 0.2 h, with own ship 1 NM past.
    const std::vector<CpaCase> cases = {
        {"same course and speed", 2, 0, 10, 0, 10, 0, false, 0, 0, false, 0, 0},
        {"past: target astern running away", 1, 180, 10, 0, 10, 180, true, -1852.0 / (2 * v10), 0, false, 0, 0},
        {"head on", 2, 0, 10, 0, 10, 180, true, 2 * 1852.0 / (2 * v10), 0, true, 0, 2 * 1852.0 / (2 * v10)},
        {"crossing ahead", std::sqrt(2.0), 45, 10, 0, 20, 270, true, 3 * 1852.0 / (5 * v10), 0.4472136, true, 0.5,
         1852.0 / (2 * v10)},
        {"crossing astern", std::sqrt(2.0), 45, 10, 0, 5, 270, true, 1.2 * 1852.0 / v10, 0.4472136, true, -1, 1852.0 / v10},
        {"collision course", std::sqrt(2.0), 45, 10, 0, 10, 270, true, 1852.0 / v10, 0, true, 0, 1852.0 / v10},
        {"parallel courses, opposite ways", 1, 90, 10, 0, 10, 180, true, 0, 1, false, 0, 0},
        // The two angles sum to 180 degrees with the target on differing sides: the course
        // lines never meet (and no division by zero).
        {"parallel courses, same way", 1, 90, 10, 0, 5, 0, true, 0, 1, false, 0, 0},
        {"overtaking on the same line", 1, 0, 10, 0, 5, 0, true, 1852.0 / (v10 / 2), 0, true, 0, 1852.0 / (v10 / 2)},
    };
    const auto& geod = GeographicLib::Geodesic::WGS84();
    int mmsi = 235100000;
    for (const CpaCase& c : cases) {
        SCOPED_TRACE(c.what);
        double lat = 0, lon = 0;
        geod.Direct(ownLat, ownLon, c.azimuth, c.distanceNm * 1852.0, lat, lon);
        ais.SetOwnShip(ownLat * kDeg, ownLon * kDeg, c.ownSog, c.ownCog);
        // Each case takes a new MMSI, so no target is left over from the case before.
        Decode(Sentence(Type1(++mmsi, lat, lon, c.targetSog, c.targetCog)), 1);
        // Only the MMSI is set: the update finds the listed target by it and fills in the rest of
        // this copy.
        CAisTarget t;
        t.MMSI = mmsi;
        ASSERT_TRUE(ais.UpdateTargetCpa(&t, ownLat * kDeg, ownLon * kDeg));
        // Range and bearing on the ellipsoid against GeographicLib.
        double s12 = 0, azi1 = 0, azi2 = 0;
        // The inverse starts from the decoded position, not from lat and lon, because the message
        // rounds to 1/10000 minute, about 0.19 m, far more than the 1 mm allowed here.
        geod.Inverse(ownLat, ownLon, t.position.y / kDeg, t.position.x / kDeg, s12, azi1, azi2);
        EXPECT_NEAR(t.range, s12, 0.001);
        // The remainder folds the difference into -180 to 180, so a bearing of 359 agrees with an
        // azimuth of -1.
        EXPECT_NEAR(std::remainder(t.bearing / kDeg - azi1, 360.0), 0.0, 1e-6);
        // Speeds over ground in metres per second use the local minute of latitude, so the
        // hand values (1852 m to the knot's mile) hold within that ratio.
        const double ratio = 1.0 + 1e-3 * 5;
        EXPECT_EQ(t.cpaValid, c.cpaValid);
        if (c.cpaValid) {
            // For "head on" the hand value is 360 s, which allows 1.8 + 0.5 = 2.3 s. The fixed
            // half second keeps the check usable where the expected time is 0.
            EXPECT_NEAR(t.TCPA, c.tcpaSeconds, std::fabs(c.tcpaSeconds) * (ratio - 1) + 0.5);
            EXPECT_NEAR(t.CPA / 1852.0, c.cpaNm, 0.002);
        } else {
            EXPECT_TRUE(t.tcpaText.empty());
            EXPECT_TRUE(t.cpaText.empty());
        }
        EXPECT_EQ(t.crossingTime != DBL_MAX, c.crossing);
        if (c.crossing) {
            EXPECT_NEAR(t.crossingRange / 1852.0, c.crossingNm, 0.002);
            EXPECT_NEAR(t.crossingTime, c.crossingSeconds, c.crossingSeconds * 0.002 + 0.5);
        } else {
            EXPECT_TRUE(t.crossingTimeText.empty());
        }
    }
}

TEST_F(AisList, PeriodicPersonsOnBoardReportKeepsItsInterval)
{
    ais.settings.reportOn = true;
    ais.settings.reportInterval = 5;
    ais.settings.reportDac = 235;  // the report is always the international application
    ais.settings.reportFid = 16;
    ais.settings.reportMmsi = 2320001;
    ais.settings.personsOnBoard = 16;

    CAis::PeriodicReport r = ais.TakePeriodicPersonsOnBoardReport(false);
    ASSERT_TRUE(r.due);  // the first report goes at once
    EXPECT_EQ(r.sentence, BuildAbmSentence(1, 2320001, 1, 16, 16));

    struct Step {
        double at;
        bool force;
        bool due;
        double secondsLeft;
    };
    // The interval of 5 minutes is 300 s from the report at 1000, so 1060 leaves 240 and 1300 is
    // due. The forced report at 1360 restarts the interval, hence 240 left again at 1420. At 900
    // the last report lies in the future, and the list sends at once instead of waiting for the
    // clock to catch up.
    const Step steps[] = {
        {1060.0, false, false, 240.0}, {1299.0, false, false, 1.0}, {1300.0, false, true, 0.0},
        {1360.0, true, true, 0.0},     {1420.0, false, false, 240.0},
        {900.0, false, true, 0.0},  // the clock set back before the last report
    };
    for (const Step& s : steps) {
        now = s.at;
        r = ais.TakePeriodicPersonsOnBoardReport(s.force);
        EXPECT_EQ(r.due, s.due) << s.at;
        EXPECT_EQ(r.sentence.empty(), !s.due) << s.at;
        EXPECT_DOUBLE_EQ(r.secondsLeft, s.secondsLeft) << s.at;
    }

    ais.settings.reportOn = false;
    now = 5000.0;
    // Switching the report off outranks force.
    EXPECT_FALSE(ais.TakePeriodicPersonsOnBoardReport(true).due);
}
