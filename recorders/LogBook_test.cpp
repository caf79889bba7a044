/*
 * Checks the logbook by writing rows into a temporary folder and reading the file's lines back,
 * either as raw text or through ParseLogBookRow. The fixture gives the book a clock the tests step
 * by hand, so stamps, hourly file names and the time trigger come out the same on each run.
 * Settings are changed directly on the book, or through the stored LOGBOOK file when loading is
 * the subject. Index 0 of the lines read is the header, so the first logged row is at index 1. The
 * last tests attach a stand-alone device to switch the own fix between held and lost.
 */
#include "recorders/LogBook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "foundation/DelimitedText.h"
#include "instruments/AisTarget.h"
#include "recorders/RecorderTestSupport.h"

namespace {

using recorders_test::FileLines;
using recorders_test::SteppedClock;

// Multiplying by this turns degrees into radians, the unit positions are passed in; the rows show
// them in degrees again.
constexpr double kRad = 1.0 / 57.2957795131;
const tagXY kSolent{-1.3 * kRad, 50.75 * kRad};

class LogBookTest : public ::testing::Test {
protected:
    // Both switches go on because they gate different rows: status the automatic ones, useLogBook
    // the events. A test of a refusal turns off just the one it is about.
    LogBookTest()
    {
        book.SetFolder(logs.folder());
        book.SetClock(clock.Clock());
        book.Settings().status = true;
        book.Settings().useLogBook = true;
    }
    std::vector<std::string> Rows() const { return FileLines(book.GetLogPath()); }

    // Members are built in the order declared, so the settings drive is in place before the book's
    // constructor reads LOGBOOK from it.
    instruments_test::SettingsDrive drive;
    quorl::test::TempDir logs;
    SteppedClock clock;
    CLogBook book;
};

TEST_F(LogBookTest, DefaultsWithoutASettingsFile)
{
    // A fresh book is needed here, since the fixture's own has already had two switches turned on.
    const LogBookSettings s = CLogBook().Settings();
    EXPECT_FALSE(s.useLogBook);
    EXPECT_FALSE(s.status);
    EXPECT_TRUE(s.logEvents);
    EXPECT_TRUE(s.logAllVessel);
    EXPECT_TRUE(s.logMooredVessels);
    EXPECT_EQ(s.hourInterval, 3);
    EXPECT_EQ(s.fileName, "LOG_BOOK");
    EXPECT_EQ(s.distanceInterval, 463);
    EXPECT_EQ(s.timeInterval, 60);
}

// The name holds a comma to show that the stored text is not split at it. The second book is
// constructed after the save because settings are read in the constructor.
TEST_F(LogBookTest, SettingsRoundTripInTheirOrder)
{
    book.Settings().fileName = "Passage, Cowes";
    book.Settings().courseInterval = 2.5;
    book.Settings().logTender = true;
    ASSERT_TRUE(book.SaveSettings());
    const std::string text = drive.Read("LOGBOOK");
    // The first two values are 1 because the fixture set them; the third is a default nobody
    // touched.
    EXPECT_TRUE(text.starts_with("Use Log Book = 1\r\nStatus = 1\r\nLog All Vessel = 1\r\n")) << text;
    EXPECT_NE(text.find("Course Interval Degrees = 2.500\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("Log Events = 1\r\nLog Tender = 1\r\n"));
    const LogBookSettings s = CLogBook().Settings();
    EXPECT_EQ(s.fileName, "Passage, Cowes");
    EXPECT_DOUBLE_EQ(s.courseInterval, 2.5);
    EXPECT_TRUE(s.logTender);
}

TEST_F(LogBookTest, ShortSettingsFileGivesZeroesAndHourIntervalSnapsToTheAllowedSet)
{
    // Each pair is the stored value and the one used. 0 and 20 land on the ends, 1 and 12; 7 and
    // 11 go down to 6 and 8, but 5 goes up to 6.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {4, 4}, {5, 6}, {7, 6}, {8, 8}, {11, 8}, {12, 12}, {20, 12}};
    for (auto [stored, expected] : cases) {
        std::string text = "Use Log Book = 1\r\n";
        // Thirteen filler lines put the hour interval on the fifteenth line, and the file ends
        // there, so the settings stored after it have no line.
        for (int i = 0; i < 13; ++i)
            text += "x = 0\r\n";
        text += "Hour Interval = " + std::to_string(stored) + "\r\n";
        drive.Write("LOGBOOK", text);
        const LogBookSettings s = CLogBook().Settings();
        EXPECT_EQ(s.hourInterval, expected) << stored;
        EXPECT_TRUE(s.useLogBook);
        EXPECT_FALSE(s.logEvents);  // missing line: false, not the default
        EXPECT_EQ(s.fileName, "");
    }
}

TEST_F(LogBookTest, HeaderOnceThenRowsAppended)
{
    ASSERT_TRUE(book.LogVessel("Wanderer", kSolent, 2, 45.0, 6.2, 44.0));
    // A second book on the same folder and clock stands for a restart: it must find the file
    // already begun and append without another header.
    CLogBook again;
    again.SetFolder(logs.folder());
    again.SetClock(clock.Clock());
    again.Settings().status = true;
    ASSERT_TRUE(again.LogVessel("Wanderer", kSolent, 2, 45.0, 6.2, 44.0));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "ID,Date,Time,Source,Latitude,Longitude,PQly,Heading,SOG,COG,ROT,Depth,Comment");
    // Quality 2 reads "3D Fix". The three empty columns at the end are turn rate, depth and
    // comment, none of which was passed.
    EXPECT_EQ(rows[1], "VESL, 13 Dec 2026, 05:59:30.250, Wanderer, 50.750000000000, -1.300000000000, 3D Fix, 45.000, 6.200, 44.000, , , ");
    // The clock was not stepped between the two rows, so even their times agree.
    EXPECT_EQ(rows[2], rows[1]);
}

TEST_F(LogBookTest, ARowCutByAKillIsEndedBeforeTheNextRow)
{
    ASSERT_TRUE(book.LogVessel("Wanderer", kSolent, 2, 45.0, 6.2, 44.0));
    ASSERT_TRUE(book.LogVessel("Wanderer", kSolent, 2, 45.0, 6.2, 44.0));
    const std::string path = book.GetLogPath();
    const auto whole = std::filesystem::file_size(path);
    // The process was killed while the second row was being written: its end never arrived.
    std::filesystem::resize_file(path, whole - 20);
    CLogBook next;  // the next start
    next.SetFolder(logs.folder());
    next.SetClock(clock.Clock());
    next.Settings().status = true;
    ASSERT_TRUE(next.LogVessel("Wanderer", kSolent, 2, 45.0, 6.2, 44.0));
    const auto rows = Rows();
    // The header, the first row, the cut row and the new one. Were the cut row not ended first,
    // the new text would run on from it and only three lines would be read.
    ASSERT_EQ(rows.size(), 4u);
    // Of the 20 bytes cut off, two were the line end and 18 were text.
    EXPECT_EQ(rows[2], rows[1].substr(0, rows[1].size() - 18));  // the cut row stays as it was
    EXPECT_EQ(rows[3], rows[1]);                                 // the new row is whole
}

// With the default interval of three hours, 05:59:30 falls in the block begun at 03:00, and
// 06:00:00 exactly opens the next one. The name follows the clock at the time of asking, so the
// book needs no call to move to a new file.
TEST_F(LogBookTest, HourBlocksNameTheFiles)
{
    EXPECT_EQ(book.GetLogName(), "13Dec2026@0300");
    clock.local = DateTimeDef::FromCalendar(2026, 12, 13, 6, 0, 0);
    EXPECT_EQ(book.GetLogName(), "13Dec2026@0600");
    book.Settings().automaticFileNames = false;
    book.Settings().fileName = "MY_LOG";
    // With automatic names off the stored name is used as it is; the path adds the folder before
    // it and ".CSV" after it.
    EXPECT_EQ(book.GetLogName(), "MY_LOG");
    EXPECT_EQ(book.GetLogPath(), logs.folder() + "MY_LOG.CSV");
}

TEST_F(LogBookTest, StandingStillLeavesSogCogEmptyAndNoHeadingLeavesHeadingEmpty)
{
    // A course of 120 is passed, yet its column must stay empty because the speed is zero. The
    // heading of -1 means none, and quality 0 gives "No Fix".
    ASSERT_TRUE(book.LogVessel("V", kSolent, 0, -1.0, 0.0, 120.0));
    tagLogBookRecord r;
    ASSERT_TRUE(ParseLogBookRow(Rows()[1], r));
    EXPECT_EQ(r.quality, "No Fix");
    EXPECT_EQ(r.heading, kNoValue);
    EXPECT_EQ(r.sog, kNoValue);
    EXPECT_EQ(r.cog, kNoValue);
}

TEST_F(LogBookTest, CommentsWithSeparatorsQuotesAndLineBreaksReadBackWhole)
{
    const std::string comments[] = {
        "",
        "plain note",
        "reefed, two slabs, course 270",
        "said \"all well\"",
        "\"quoted at the start",
        "line one\r\nline two\nline three",
        "tab\there; semicolon",
        std::string(600, 'x'),
    };
    for (const std::string& c : comments)
        ASSERT_TRUE(book.LogNote("VESL", "Skipper, Anna", kSolent, 1, 90.0, 5.0, 88.0, c));
    const auto rows = Rows();
    // A line break left raw in a comment would split its row and raise this count above one header
    // and one row per comment.
    ASSERT_EQ(rows.size(), 1 + std::size(comments));
    for (std::size_t i = 0; i < std::size(comments); ++i) {
        CDelimitedText fields;
        fields.SetText(rows[i + 1]);
        // Counted on the raw row, before any escape is undone: a comma left in the source or the
        // comment would give more than thirteen fields.
        EXPECT_EQ(fields.CountFields(), 13) << i;
        tagLogBookRecord r;
        ASSERT_TRUE(ParseLogBookRow(rows[i + 1], r));
        EXPECT_EQ(r.comment, comments[i]) << i;
        EXPECT_EQ(r.source, "Skipper, Anna");
        // The position went in as radians and comes back as degrees, so it is compared with a
        // tolerance and not exactly.
        EXPECT_NEAR(r.latitude, 50.75, 1e-9);
        EXPECT_EQ(r.quality, "2D Fix");
    }
}

TEST_F(LogBookTest, NothingAutomaticWhileLoggingIsOff)
{
    book.Settings().status = false;
    // The switches for the single kinds go on so that the status alone can be what refuses the
    // rows below.
    book.Settings().logTender = book.Settings().logAis = book.Settings().logArpa = true;
    CAisTarget target;
    target.position = kSolent;
    EXPECT_FALSE(book.LogVessel("V", kSolent, 2, 10, 5, 10));
    EXPECT_FALSE(book.LogTender("GPGGA", kSolent, 10, 5, 10));
    EXPECT_FALSE(book.LogAisTarget(target, 'A'));
    EXPECT_FALSE(book.LogArpaTarget(kSolent, 'T', 5, 10, "T01"));
    EXPECT_FALSE(book.LogDepth(kSolent, 12.5));
    // Events follow the logbook's use switch instead.
    EXPECT_TRUE(book.LogHelpEntry(kSolent, std::nullopt, "Casualty search"));
    // The header and the help row: none of the five refused calls left anything in the file.
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(LogBookTest, InvalidPositionsWriteNothing)
{
    // Zero longitude with zero latitude counts as no position, and one unknown coordinate is
    // enough to refuse a row. The event row is held to this as the automatic ones are.
    for (const tagXY& p : {tagXY{0, 0}, tagXY{kNoValue, 0.5}, tagXY{0.1, kNoValue}}) {
        EXPECT_FALSE(book.LogVessel("V", p, 2, 10, 5, 10));
        EXPECT_FALSE(book.LogDepth(p, 3.0));
        EXPECT_FALSE(book.LogManOverboard(p, 2, 10, 5, 10, std::nullopt));
    }
}

// The difference is taken the short way round: from 350 to 4 is 14 degrees, not 346. A refused row
// must leave the last course at 350; were it moved to 4, the next call would differ by one degree
// and write nothing.
TEST_F(LogBookTest, CourseTriggerWrapsThroughNorth)
{
    LogBookSettings& s = book.Settings();
    s.logAllVessel = false;
    s.logOnCourseChange = true;
    s.courseInterval = 15.0;
    EXPECT_TRUE(book.LogVessel("V", kSolent, 2, -1, 5, 350.0));   // first: no last course
    EXPECT_FALSE(book.LogVessel("V", kSolent, 2, -1, 5, 4.0));    // 14 degrees
    EXPECT_TRUE(book.LogVessel("V", kSolent, 2, -1, 5, 5.0));     // 15 degrees from 350
    EXPECT_FALSE(book.LogVessel("V", kSolent, 2, -1, 5, -1.0));   // no course
}

TEST_F(LogBookTest, DistanceTriggerFiresFirstThenAtTheInterval)
{
    LogBookSettings& s = book.Settings();
    s.logAllVessel = false;
    s.logOnDistanceChange = true;
    s.distanceInterval = 463;
    EXPECT_TRUE(book.LogVessel("V", kSolent, 2, -1, 5, 10));  // from (0, 0)
    // 0.25' of latitude is about 463.3 m at 50.75 N; 0.24' about 444.8 m.
    const tagXY near{kSolent.x, kSolent.y + 0.24 / 60.0 * kRad};
    const tagXY far{kSolent.x, kSolent.y + 0.25 / 60.0 * kRad};
    // This refusal must not move the last logged position. The next point is only 0.01' further
    // on, about 18.5 m, and reaches the interval only when measured from the first row.
    EXPECT_FALSE(book.LogVessel("V", near, 2, -1, 5, 10));
    EXPECT_TRUE(book.LogVessel("V", far, 2, -1, 5, 10));
}

TEST_F(LogBookTest, TimeTriggerAndDepthTrigger)
{
    LogBookSettings& s = book.Settings();
    s.logAllVessel = false;
    s.logOnTimeChange = true;
    s.timeInterval = 60;
    s.depthChange = 0.0;
    EXPECT_TRUE(book.LogVessel("V", kSolent, 2, -1, 5, 10));
    // The interval runs from the last row written: the refused call at 59.9 seconds does not
    // restart it, and the next one, at 60, is due.
    clock.seconds += 59.9;
    EXPECT_FALSE(book.LogVessel("V", kSolent, 2, -1, 5, 10));
    clock.seconds += 0.1;
    EXPECT_TRUE(book.LogVessel("V", kSolent, 2, -1, 5, 10));
    s.logOnTimeChange = false;
    // The depth trigger works from depthChange alone; logOnDepthChange stays false throughout.
    s.depthChange = 0.5;
    EXPECT_TRUE(book.LogVessel("V", kSolent, 2, -1, 5, 10, 12.0));   // no last depth
    // A change of exactly the set amount is refused, whereas the course trigger fires on reaching
    // its interval. The last depth stays 12.0, so 12.6 then differs by 0.6; measured from 12.5 it
    // would be only 0.1 and write nothing.
    EXPECT_FALSE(book.LogVessel("V", kSolent, 2, -1, 5, 10, 12.5));  // not more than 0.5
    EXPECT_TRUE(book.LogVessel("V", kSolent, 2, -1, 5, 10, 12.6));
}

TEST_F(LogBookTest, AisRowsKeepPortTurnsAndFollowTheMooredSwitch)
{
    book.Settings().logAis = true;
    book.Settings().logMooredVessels = false;
    CAisTarget t;
    t.SetMmsi(2320123);
    t.position = kSolent;
    t.accuracyText = "High";
    t.heading = 181.0;
    t.SOG = 12.3;
    t.COG = 179.5;
    t.statusText = "Under way using engine";
    // Rates of turn with the text expected for each. Negative rates are turns to port, so they
    // must be written and not taken for a missing value as a negative heading is. 708 is still
    // written; 900 and DBL_MAX leave the column empty.
    const std::pair<double, const char*> turns[] = {
        {-12.5, "-12.500"}, {0.0, "0.000"}, {400.0, "400.000"}, {708.0, "708.000"}, {DBL_MAX, ""}, {900.0, ""}};
    for (auto [rot, text] : turns) {
        t.rateOfTurn = rot;
        ASSERT_TRUE(book.LogAisTarget(t, 'A'));
        const std::string row = Rows().back();
        EXPECT_TRUE(row.starts_with("AISA, ")) << row;
        // The seven-digit number is padded with zeros to the nine digits of an MMSI.
        EXPECT_NE(row.find(", 002320123, "), std::string::npos) << row;
        EXPECT_NE(row.find(", High, 181.000, 12.300, 179.500, " + std::string(text) + ", , Under way using engine"),
                  std::string::npos)
            << row;
    }
    // Moored targets have a switch of their own: with it off the row is refused although AIS
    // logging is on, and turning it on lets the same target through.
    t.moored = true;
    EXPECT_FALSE(book.LogAisTarget(t, 'B'));
    book.Settings().logMooredVessels = true;
    EXPECT_TRUE(book.LogAisTarget(t, 'B'));
}

TEST_F(LogBookTest, DepthArpaManOverboardAndHelpRows)
{
    book.Settings().logArpa = true;
    ASSERT_TRUE(book.LogDepth(kSolent, 7.25));
    ASSERT_TRUE(book.LogArpaTarget(kSolent, 'Q', 3.0, 200.0, "Target 4"));
    // X is none of the known status letters. The row is still written, with its quality column
    // empty, as checked on rows[3].
    ASSERT_TRUE(book.LogArpaTarget(kSolent, 'X', 3.0, 200.0, "Target 5"));
    ASSERT_TRUE(book.LogManOverboard(kSolent, 2, 90.0, 5.5, 92.0, std::pair{45.0, 1.25}));
    ASSERT_TRUE(book.LogManOverboard(kSolent, 1, -1.0, 0.0, -1.0, std::nullopt));
    // The pair goes into the speed and course columns in that order: 3.5 and 270.
    ASSERT_TRUE(book.LogHelpEntry(kSolent, std::pair{3.5, 270.0}, "Search pattern started"));
    const auto rows = Rows();
    // The header and the six rows just written.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_TRUE(rows[1].starts_with("DPTH, ")) << rows[1];
    EXPECT_TRUE(rows[1].ends_with(", Echosounder, 50.750000000000, -1.300000000000, , , , , , 7.250, ")) << rows[1];
    EXPECT_TRUE(rows[2].ends_with(", Target 4, 50.750000000000, -1.300000000000, Query, , 3.000, 200.000, , , ")) << rows[2];
    EXPECT_NE(rows[3].find(", Target 5, 50.750000000000, -1.300000000000, , , "), std::string::npos);
    EXPECT_TRUE(rows[4].starts_with("*MOB, "));
    // The degree sign is the single byte B0. The space after it also ends the hex escape, which
    // would otherwise take in the D of "Drift" as another digit.
    EXPECT_TRUE(rows[4].ends_with(", MOB, 50.750000000000, -1.300000000000, 3D Fix, 90.000, 5.500, 92.000, , , Tide  Set 045.00\xB0  Drift 1.25 Knots"))
        << rows[4];
    // The heading of -1, the speed of 0 and the course of -1 each leave their column empty, and
    // without a tidal stream so does the comment.
    EXPECT_TRUE(rows[5].ends_with(", 2D Fix, , , , , , ")) << rows[5];
    EXPECT_TRUE(rows[6].ends_with(", Manual, 50.750000000000, -1.300000000000, , , 3.500, 270.000, , , Search pattern started"))
        << rows[6];
}

// A man overboard row needs only the logbook in use, while a note also needs logEvents. The last
// call shows that switching notes off does not silence the emergency row.
TEST_F(LogBookTest, EventsNeedTheLogBookInUseAndNotesAlsoNeedEvents)
{
    book.Settings().useLogBook = false;
    EXPECT_FALSE(book.LogManOverboard(kSolent, 2, 1, 1, 1, std::nullopt));
    EXPECT_FALSE(book.LogNote("VESL", "V", kSolent, 2, 1, 1, 1, "x"));
    book.Settings().useLogBook = true;
    book.Settings().logEvents = false;
    EXPECT_FALSE(book.LogNote("VESL", "V", kSolent, 2, 1, 1, 1, "x"));
    EXPECT_TRUE(book.LogManOverboard(kSolent, 2, 1, 1, 1, std::nullopt));
}

TEST_F(LogBookTest, UnwritableFolderFailsAndTheNextRowTriesAgain)
{
    book.SetFolder(logs.folder() + "missing/");
    // The folder does not exist and the book does not make it, so the row fails. The failure must
    // not stick: the same book writes as soon as its folder can be used.
    EXPECT_FALSE(book.LogDepth(kSolent, 3.0));
    book.SetFolder(logs.folder());
    EXPECT_TRUE(book.LogDepth(kSolent, 3.0));
}

TEST(LogBookKinds, AisKindLetterByMessageType)
{
    // A 0 here is the null character and not the digit. 63 is the largest number the six-bit
    // message type can hold.
    const std::pair<int, char> cases[] = {{1, 'A'}, {2, 'A'}, {3, 'A'}, {4, 'X'}, {5, 0}, {9, 'S'},
                                          {18, 'B'}, {19, 'B'}, {21, 'N'}, {24, 0}, {27, 0}, {0, 0}, {63, 0}};
    for (auto [type, letter] : cases)
        EXPECT_EQ(AisKindLetter(type), letter) << type;
}

}  // namespace

// The own fix as the frame lends it: a device whose IsLost says whether the fix is lost.
struct WatchedFix : CTimeout {
    // Changed by a test between rows; the book asks IsLost anew for a row, so the change shows in
    // the next one written.
    bool lost = false;
    bool IsLost() const override { return lost; }
};

// While the own fix is lost every row about the own vessel keeps its columns, with the
// position, speed and course empty and the fix quality "No Fix"; the heading and the depth,
// which come from their own instruments, and the rows about targets are written as ever.
TEST_F(LogBookTest, RowsAboutTheVesselWrittenWhileTheFixIsLostPresentNoPositionSpeedOrCourse)
{
    WatchedFix fix;
    book.WatchOwnFix(&fix);
    book.Settings().logArpa = true;
    // Each case makes the same call with the fix held and with it lost, so a difference between
    // the two expected texts comes from the fix alone.
    struct Case {
        const char* name;
        std::function<bool()> write;
        const char* withFix;  // the row's columns from Source to Depth with the fix
        const char* lost;     // the same while it is lost
    };
    const Case cases[] = {
        {"vessel", [&] { return book.LogVessel("Quorl", kSolent, 2, 10.0, 5.0, 12.0); },
         ", Quorl, 50.750000000000, -1.300000000000, 3D Fix, 10.000, 5.000, 12.000, , , ",
         ", Quorl, , , No Fix, 10.000, , , , , "},
        {"depth", [&] { return book.LogDepth(kSolent, 7.25); },
         ", Echosounder, 50.750000000000, -1.300000000000, , , , , , 7.250, ",
         ", Echosounder, , , No Fix, , , , , 7.250, "},
        {"data", [&] { return book.LogInputLosses("COM3", kSolent, "2 lines cut"); },
         ", COM3, 50.750000000000, -1.300000000000, , , , , , , 2 lines cut",
         ", COM3, , , No Fix, , , , , , 2 lines cut"},
        {"man overboard", [&] { return book.LogManOverboard(kSolent, 1, 10.0, 5.0, 12.0, std::nullopt); },
         ", MOB, 50.750000000000, -1.300000000000, 2D Fix, 10.000, 5.000, 12.000, , , ",
         ", MOB, , , No Fix, 10.000, , , , , "},
        {"vessel note", [&] { return book.LogNote("VESL", "Quorl", kSolent, 2, 10.0, 5.0, 12.0, "Reefed"); },
         ", Quorl, 50.750000000000, -1.300000000000, 3D Fix, 10.000, 5.000, 12.000, , , Reefed",
         ", Quorl, , , No Fix, 10.000, , , , , Reefed"},
        // A target's position is its own report, not the own fix.
        {"target note", [&] { return book.LogNote("AIS", "002320123", kSolent, 1, 181.0, 12.3, 179.5, "Close"); },
         ", 002320123, 50.750000000000, -1.300000000000, 2D Fix, 181.000, 12.300, 179.500, , , Close",
         ", 002320123, 50.750000000000, -1.300000000000, 2D Fix, 181.000, 12.300, 179.500, , , Close"},
        {"radar target", [&] { return book.LogArpaTarget(kSolent, 'T', 3.0, 200.0, "Target 4"); },
         ", Target 4, 50.750000000000, -1.300000000000, Track, , 3.000, 200.000, , , ",
         ", Target 4, 50.750000000000, -1.300000000000, Track, , 3.000, 200.000, , , "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The third pass, with the fix back, shows that the loss leaves nothing behind: the full
        // columns must return without any call to reset the book.
        for (const bool lost : {false, true, false}) {
            fix.lost = lost;
            // The vessel case writes on each pass because logAllVessel is on by default; a trigger
            // would find no change to log.
            ASSERT_TRUE(c.write());
            const std::string row = Rows().back();
            // Only the end of the row is compared, as the ID, date and time come before it.
            EXPECT_TRUE(row.ends_with(lost ? c.lost : c.withFix)) << row;
            tagLogBookRecord record;
            // A row with its position left empty must still be accepted when read back.
            ASSERT_TRUE(ParseLogBookRow(row, record));
        }
    }
}

// While the fix is lost its position and course are unknown: they trigger no row, and the
// first fix back is measured from the last one logged.
TEST_F(LogBookTest, ALostFixTriggersNoRowByDistanceOrCourseAndTheNextFixIsMeasuredFromTheLastLogged)
{
    WatchedFix fix;
    book.WatchOwnFix(&fix);
    LogBookSettings& s = book.Settings();
    s.logAllVessel = false;
    s.logOnDistanceChange = true;
    s.distanceInterval = 463;
    s.logOnCourseChange = true;
    s.courseInterval = 15.0;
    const tagXY far{kSolent.x, kSolent.y + 0.25 / 60.0 * kRad};
    EXPECT_TRUE(book.LogVessel("V", kSolent, 2, -1, 5, 10.0));
    fix.lost = true;
    // Either trigger would fire on this call if the fix counted: the point is about 463.3 m away
    // and the course 80 degrees off the last one logged.
    EXPECT_FALSE(book.LogVessel("V", far, 2, -1, 5, 90.0));
    fix.lost = false;
    // The course equals the logged one, so distance alone writes this row. Had the refused call
    // stored its position, the distance would now be zero and no row would follow.
    EXPECT_TRUE(book.LogVessel("V", far, 2, -1, 5, 10.0));
    EXPECT_EQ(Rows().size(), 3u);
}
