// The satellite view says only what the receiver has told.
#include "outside/gps/GpsSetup.h"

#include "foundation/DelimitedText.h"
#include "instruments/Gps.h"
#include "instruments/InstrumentTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

// The body is taken by value because the checksum is appended to it in place before parsing.
void Take(CGps& gps, std::string body)
{
    AppendNmeaChecksum(body);
    gps.ParseSentence(body);
}

// Takes one receiver through three states: a fix without satellite details, then with them, then
// silence.
TEST(SatelliteView, InViewIsNotKnownWithoutSatelliteDetailsAndAStaleReceiverHasNoFix)
{
    instruments_test::SettingsDrive drive;
    instruments_test::SteppedClock clock;
    CGps gps;
    gps.m_active = true;
    // The 09 after the fix quality is the number of satellites used, which the summary has to show
    // as 9.
    Take(gps, "$GPGGA,120000.00,5045.000,N,00110.000,W,1,09,0.9,5.0,M,47.0,M,,");
    // The 3 is a 3D fix, and the last three numbers are PDOP, HDOP and VDOP. Neither sentence
    // tells how many satellites are in view.
    Take(gps, "$GPGSA,A,3,01,02,03,04,05,06,07,08,09,,,,1.5,0.9,1.2");
    CSatViz view(&gps);
    auto* summary = view.findChild<QLabel*>(QStringLiteral("Summary"));
    auto* table = view.findChild<QTableWidget*>(QStringLiteral("Satellites"));
    ASSERT_NE(summary, nullptr);
    ASSERT_NE(table, nullptr);
    view.Refresh();
    EXPECT_TRUE(summary->text().contains(QStringLiteral("in view n/a, used 9"))) << summary->text().toStdString();
    // Here GSV can only come from the added line that explains the empty table.
    EXPECT_TRUE(summary->text().contains(QStringLiteral("GSV"))) << summary->text().toStdString();
    EXPECT_EQ(table->rowCount(), 0);

    // Message 1 of 1 with 2 satellites in view, then four numbers for each: PRN 01, elevation 40,
    // azimuth 083, SNR 46.
    Take(gps, "$GPGSV,1,1,02,01,40,083,46,02,17,308,41");
    view.Refresh();
    EXPECT_TRUE(summary->text().contains(QStringLiteral("in view 2"))) << summary->text().toStdString();
    EXPECT_EQ(table->rowCount(), 2);

    // The receiver goes silent for longer than its interval.
    clock.Advance(gps.m_interval + 1.0);
    // The clock now stands one second past the time-out without any real waiting.
    view.Refresh();
    // The last sentences still claim a 3D fix, so the silence has to override them.
    EXPECT_TRUE(summary->text().startsWith(QStringLiteral("No fix"))) << summary->text().toStdString();
    EXPECT_TRUE(summary->text().contains(QStringLiteral("in view n/a, used n/a"))) << summary->text().toStdString();
    EXPECT_EQ(table->rowCount(), 0);
}

// What the receiver said cannot be typed over: a double click, F2 and typing leave the cell.
TEST(SatelliteView, TableCellsAreNotEdited)
{
    instruments_test::SettingsDrive drive;
    instruments_test::SteppedClock clock;
    CGps gps;
    gps.m_active = true;
    Take(gps, "$GPGGA,120000.00,5045.000,N,00110.000,W,1,09,0.9,5.0,M,47.0,M,,");
    Take(gps, "$GPGSV,1,1,02,01,40,083,46,02,17,308,41");
    CSatViz view(&gps);
    // Shown because the clicks below need a laid-out table to aim at.
    view.show();
    auto* table = view.findChild<QTableWidget*>(QStringLiteral("Satellites"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    // The text is copied and the item not kept, since a Refresh deletes the items and makes new
    // ones.
    const QString before = table->item(0, 3)->text();
    const QPoint cell = table->visualItemRect(table->item(0, 3)).center();
    // The single click makes the cell current, so that F2 and the typed digits are aimed at it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::keyClick(table->viewport(), Qt::Key_F2);
    QTest::keyClicks(table->viewport(), "99");
    const auto* editor = table->findChild<QLineEdit*>();
    EXPECT_TRUE(editor == nullptr || !editor->isVisible());
    // Return would commit an open editor, so the text is compared only after it.
    QTest::keyClick(table->viewport(), Qt::Key_Return);
    EXPECT_EQ(table->item(0, 3)->text(), before);
}

}  // namespace
