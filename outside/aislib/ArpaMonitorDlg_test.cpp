// The ARPA monitor keeps the radar properties and lists lines and targets while open.
#include "outside/aislib/ArpaMonitorDlg.h"

#include "controls/TestSettingsDrive.h"
#include "instruments/Arpa.h"
#include "outside/aislib/AisPanes.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ArpaMonitorDlg, ListsTheLatestLinesAndOneRowPerTarget)
{
    TestSettingsDrive drive;
    CArpa arpa;
    // Two serial ports and null for both network inputs.
    CArpaMonitorDlg monitor(arpa, nullptr, {{3, 4}, nullptr, nullptr});
    EXPECT_NE(monitor.Check("Use OSD"), nullptr);
    EXPECT_EQ(monitor.findChild<QLabel*>(QStringLiteral("Serial Ports"))->text(), QStringLiteral("3, 4"));
    auto* raw = monitor.findChild<QPlainTextEdit*>(QStringLiteral("RawData"));
    ASSERT_NE(raw, nullptr);
    monitor.UpdateRawData(0, "$RAOSD,035.5,A,036.0,B,12.5,B,,,N*48");
    // With the line above this makes 201 lines, one more than the window keeps. The OSD line is
    // therefore dropped, and the lines numbered 0 to 199 remain.
    for (int n = 0; n < CArpaMonitorDlg::kRawDataLines; ++n)
        monitor.UpdateRawData(6, "$RATTM," + std::to_string(n));
    const QStringList rows = raw->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(rows.size(), CArpaMonitorDlg::kRawDataLines);
    EXPECT_EQ(rows.front(), QStringLiteral("6: $RATTM,0"));
    EXPECT_EQ(rows.back(), QStringLiteral("6: $RATTM,199"));
    // Port 0 means no prefix. The line break in the expected ending proves that nothing stands
    // before the sentence on its line.
    monitor.UpdateRawData(0, "$RATLL,01");
    EXPECT_TRUE(raw->toPlainText().endsWith(QStringLiteral("\n$RATLL,01")));

    ArpaTargetRecord target;
    target.number = 4;
    target.nameText = "#T04";
    monitor.UpdateTarget(target);
    // A second report of number 4 must change the distance in the existing row, so the count stays
    // 1.
    target.distance = 1.25;
    monitor.UpdateTarget(target);
    ASSERT_EQ(monitor.Targets()->rowCount(), 1);
    EXPECT_EQ(monitor.Targets()->CellText(0, CArpaTargetsPane::kDistance), QStringLiteral("1.25"));
}

TEST(ArpaMonitorDlg, OwnShipMarkedWhenTheRadarGivesIt)
{
    TestSettingsDrive drive;
    CArpa arpa;
    CArpaMonitorDlg monitor(arpa);
    // Finds a line by the object name it shares with its caption. The result is used unchecked, so
    // this is only for lines that exist; the UDP row, which is absent here, is looked up
    // separately.
    auto line = [&monitor](const char* name) { return monitor.findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    monitor.UpdateOwnShip(arpa);
    EXPECT_EQ(line("Own Position"), QStringLiteral("-"));
    EXPECT_EQ(line("Serial Ports"), QStringLiteral("-"));
    EXPECT_EQ(monitor.findChild<QLabel*>(QStringLiteral("UDP Port")), nullptr);
    EXPECT_EQ(line("Own Heading"), QStringLiteral("-"));
    // Setting the heading alone does not touch the window: the text changes with the next
    // UpdateOwnShip, and so does the OSD mark below.
    arpa.SetOwnHeading(123.4);
    monitor.UpdateOwnShip(arpa);
    EXPECT_EQ(line("Own Heading"), QStringLiteral("123.4") + QChar(0xB0));
    arpa.settings.useOsd = true;
    monitor.UpdateOwnShip(arpa);
    EXPECT_EQ(line("Own Heading"), QStringLiteral("123.4") + QChar(0xB0) + QStringLiteral("  (OSD)"));
}

}  // namespace
