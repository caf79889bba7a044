// The AIS library's live panes fed a few records on the offscreen platform.
#include "outside/aislib/AisPanes.h"

#include "app/AisTestSentences.h"
#include "controls/TestSettingsDrive.h"
#include "instruments/Ais.h"
#include "instruments/AisTarget.h"
#include "instruments/Arpa.h"
#include "outside/panes/ValueRows.h"

#include <gtest/gtest.h>

namespace {

// Fills only the values the tests read. CPA, heading, position, call sign and destination stay at
// the record's defaults, which the tests rely on to see "-" for a value not reported. Range and
// bearing are set as finished texts, while speed and course go in as numbers that the panes turn
// into text.
CAisTarget Record(std::int32_t mmsi, const std::string& name, const std::string& range)
{
    CAisTarget record;
    record.SetMmsi(mmsi);
    record.name = name;
    record.rangeText = range;
    record.bearingText = "045.0";
    record.SetSog(12.5, 0.0);
    record.SetCog(90.0);
    return record;
}

QString Cell(const CKeyedTable& table, int row, int column)
{
    return table.CellText(row, column);
}

TEST(AisTargetsPane, OneRowPerStationKeptUpToDate)
{
    TestSettingsDrive drive;
    CAisTargetsPane pane;
    pane.Update(Record(244123456, "FERRY", "1.20"));
    pane.Update(Record(235000002, "", "3.40"));
    // The same MMSI as the first record: its row is rewritten in place, so the count stays 2, row
    // 0 keeps its key and its range goes from 1.20 to 1.10.
    pane.Update(Record(244123456, "FERRY", "1.10"));
    ASSERT_EQ(pane.rowCount(), 2);
    EXPECT_EQ(pane.RowOf(244123456), 0);
    EXPECT_EQ(pane.RowOf(235000002), 1);
    EXPECT_EQ(pane.RowOf(1), -1);
    EXPECT_EQ(Cell(pane, 0, CAisTargetsPane::kMmsi), QStringLiteral("244123456"));
    EXPECT_EQ(Cell(pane, 0, CAisTargetsPane::kName), QStringLiteral("FERRY"));
    EXPECT_EQ(Cell(pane, 0, CAisTargetsPane::kRange), QStringLiteral("1.10"));
    EXPECT_EQ(Cell(pane, 0, CAisTargetsPane::kSog), QStringLiteral("12.5"));
    EXPECT_EQ(Cell(pane, 1, CAisTargetsPane::kName), QStringLiteral("235000002"));  // no name: the MMSI
    EXPECT_EQ(Cell(pane, 1, CAisTargetsPane::kCpa), QStringLiteral("-"));

    // Double-clicking a row names its station.
    std::int32_t chosen = 0;
    // The lambda writes to the local `chosen` by reference, so the pane must not call it after
    // this test's scope ends. Emitting the table's signal directly stands in for the mouse: row 1
    // has to be turned back into its key, 235000002.
    pane.SetOnChosen([&](std::int32_t mmsi) { chosen = mmsi; });
    emit pane.cellDoubleClicked(1, 0);
    EXPECT_EQ(chosen, 235000002);

    // Both left the list, which holds none of them: the rows go.
    quorl::test::TempDir temp;
    // A list that has decoded no sentence, so Timeout finds neither station in it and may drop
    // both rows.
    CAis ais(temp.folder() + "D.AIS");
    pane.Timeout(ais, {244123456, 235000002});
    EXPECT_EQ(pane.rowCount(), 0);
    pane.Update(Record(1, "A", "1"));
    pane.Clear();
    EXPECT_EQ(pane.rowCount(), 0);
}

TEST(AisTargetsPane, AgeingKeepsTheRowsOfTheStationsHeardAgain)
{
    TestSettingsDrive drive;
    quorl::test::TempDir temp;
    CAis ais(temp.folder() + "D.AIS");
    CAisTargetsPane pane;
    for (std::int32_t mmsi : {235000001, 235000002, 235000003, 235000004})
        pane.Update(Record(mmsi, "S" + std::to_string(mmsi % 10), "1"));
    // Only these two are made known to the list. 235000002 is also among the departed below, while
    // 235000004 is not, so the one tests the check against the list and the other a row that
    // nobody asked to remove.
    for (std::uint32_t mmsi : {235000002u, 235000004u})
        ASSERT_GE(ais.DecodeSentence(AisPositionSentence(mmsi, 50.7, -1.3), nullptr), 0);
    // 235000002 left the list and was heard again before its row was let go.
    pane.Timeout(ais, {235000001, 235000002, 235000003});
    // Of the departed, 235000001 and 235000003 are not in the list, so rows 0 and 2 go. 235000002
    // moves up from row 1 to 0 and 235000004 from row 3 to 1.
    ASSERT_EQ(pane.rowCount(), 2);
    EXPECT_EQ(pane.RowOf(235000001), -1);
    EXPECT_EQ(pane.RowOf(235000002), 0);
    EXPECT_EQ(pane.RowOf(235000004), 1);
    EXPECT_EQ(pane.KeyAt(1), 235000004);
    // Updates after a removal show whether the key index followed the moved rows: 235000004 must
    // be written to row 1, not its former row 3, and a new station must get row 2, directly after
    // the rows kept.
    pane.Update(Record(235000004, "S4", "9.90"));
    pane.Update(Record(235000005, "S5", "2"));
    EXPECT_EQ(Cell(pane, 1, CAisTargetsPane::kRange), QStringLiteral("9.90"));
    EXPECT_EQ(pane.RowOf(235000005), 2);
    EXPECT_EQ(Cell(pane, 0, CAisTargetsPane::kName), QStringLiteral("S2"));
}

TEST(AisPane, ShowsTheSelectedTargetAndClears)
{
    TestSettingsDrive drive;
    CAisPane pane;
    // The range text carries its unit here, and the pane is expected to show it unchanged.
    CAisTarget record = Record(244123456, "FERRY", "1.20 NM");
    record.callSign = "PD1234";
    record.destination = "COWES";
    pane.Update(record);
    EXPECT_EQ(pane.Mmsi(), 244123456);
    EXPECT_EQ(pane.Rows().Value(CAisPane::kName), QStringLiteral("FERRY"));
    EXPECT_EQ(pane.Rows().Value(CAisPane::kMmsiRow), QStringLiteral("244123456"));
    EXPECT_EQ(pane.Rows().Value(CAisPane::kCallSign), QStringLiteral("PD1234"));
    EXPECT_EQ(pane.Rows().Value(CAisPane::kRange), QStringLiteral("1.20 NM"));
    EXPECT_EQ(pane.Rows().Value(CAisPane::kDestination), QStringLiteral("COWES"));
    // The two bytes are the degree sign in UTF-8. The pane adds it to the course, which the record
    // holds as the number 90.0.
    EXPECT_EQ(pane.Rows().Value(CAisPane::kCog), QString::fromUtf8("90.0\xC2\xB0"));
    EXPECT_EQ(pane.Rows().Value(CAisPane::kHeading), QStringLiteral("-"));  // none reported
    EXPECT_EQ(pane.Rows().Value(CAisPane::kLatitude), QStringLiteral("-"));  // no position
    pane.Clear();
    // An MMSI of 0 stands for no target selected, as in a pane never updated.
    EXPECT_EQ(pane.Mmsi(), 0);
    EXPECT_EQ(pane.Rows().Value(CAisPane::kName), QStringLiteral("-"));
}

TEST(ArpaTargetsPane, OneRowPerTargetNumber)
{
    CArpaTargetsPane pane;
    ArpaTargetRecord target;
    target.number = 3;
    target.nameText = "FERRY";
    target.distance = 2.0;
    target.bearing = 45.0;
    target.status = 'T';
    // A negative time to the closest point is shown as "-" rather than as a number.
    target.tcpa = -1.0;
    pane.Update(target);
    // A second report of number 3 changes its row instead of adding one. Number 7 below reuses the
    // same record object, so only the number can tell the two targets apart.
    target.distance = 1.5;
    pane.Update(target);
    target.number = 7;
    target.nameText = "#T07";
    target.status = 'L';
    pane.Update(target);
    ASSERT_EQ(pane.rowCount(), 2);
    // Rows are looked up by target number, so these checks hold whatever the order of the rows.
    // The distance is shown with two decimals: 1.5 reads "1.50".
    EXPECT_EQ(Cell(pane, pane.RowOf(3), CArpaTargetsPane::kDistance), QStringLiteral("1.50"));
    EXPECT_EQ(Cell(pane, pane.RowOf(3), CArpaTargetsPane::kStatus), QStringLiteral("Tracking"));
    EXPECT_EQ(Cell(pane, pane.RowOf(3), CArpaTargetsPane::kTcpa), QStringLiteral("-"));
    EXPECT_EQ(Cell(pane, pane.RowOf(7), CArpaTargetsPane::kStatus), QStringLiteral("Lost"));
    pane.Clear();
    EXPECT_EQ(pane.rowCount(), 0);
}

}  // namespace
