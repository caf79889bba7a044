/*
 * Tests the CSV dialog from choosing a file to the loaded overlay, and the drawing of such an
 * overlay on a plain linear chart. The first test drives the dialog through its public methods and
 * combo boxes without opening a file dialog, then builds a second overlay to see what was stored.
 * The second test fills an overlay by hand and checks single pixels of the picture.
 */
#include "overlays/qt/LoadCsvDlg.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include <QTableView>
#include "controls/TestSettingsDrive.h"
#include "overlays/CsvLatLon.h"
#include "overlays/qt/CsvOverlayDrawing.h"
#include "charts/ChartMapping.h"
#include "overlays/qt/PlainChartTestSupport.h"

namespace {

constexpr double kDeg = 0.017453292519943;

struct LoadCsvDialog : ::testing::Test, TestSettingsDrive {};

TEST_F(LoadCsvDialog, PreviewsTheFileLastLineFirstAndLoadsTheChosenColumns)
{
    const std::string path = drive.folder() + "track.csv";
    std::string bytes = "Name,Latitude,Longitude\r\n";
    // Nine positions below a header line make ten preview rows, but only nine loaded positions.
    for (int i = 1; i <= 9; ++i)
        bytes += "P" + std::to_string(i) + ",50." + std::to_string(i) + ",-1." + std::to_string(i) + "\r\n";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes));
    CCsvLatLon overlay;
    CLoadCSVDlg dialog(overlay);
    EXPECT_EQ(dialog.Preview()->model()->rowCount(), 0);
    EXPECT_EQ(dialog.LatitudeCombo()->count(), 1);  // "n/a" only
    dialog.ChooseFile(path);
    ASSERT_EQ(dialog.Preview()->model()->rowCount(), 10);
    EXPECT_EQ(dialog.Preview()->model()->index(0, 0).data(), "P9");
    EXPECT_EQ(dialog.Preview()->model()->index(9, 1).data(), "Latitude");
    EXPECT_EQ(dialog.LatitudeCombo()->count(), 4);  // n/a, A, B, C
    dialog.LatitudeCombo()->setCurrentIndex(2);
    dialog.LongitudeCombo()->setCurrentIndex(3);
    dialog.LabelCombo()->setCurrentIndex(1);
    EXPECT_EQ(dialog.FieldPreview(0)->text(), "Latitude");  // the first line's field
    dialog.OnOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(overlay.size(), 9u);
    EXPECT_EQ(overlay[0].label, "P1");
    EXPECT_EQ(overlay.latColumn, 2);

    CCsvLatLon later;  // the file and its columns are remembered
    EXPECT_EQ(later.path, path);
    ASSERT_TRUE(later.Load(later.path));
    EXPECT_EQ(later.size(), 9u);
}

struct LinearChart : overlays::test::PlainLinearChart {
    // West edge 3W, north edge 52N and 50 pixels a degree: 1.5W falls on x = 1.5 * 50 = 75 and 51N
    // on y = 1 * 50 = 50.
    LinearChart() : PlainLinearChart(-3.0, 52.0, 50.0, kDeg) {}
};

TEST_F(LoadCsvDialog, TheOverlayIsDrawnInLegs)
{
    CCsvLatLon overlay;
    // The label "1" begins a leg here, while "0" and an empty label carry it on.
    overlay.push_back({-2.0 * kDeg, 51.0 * kDeg, "1"});
    overlay.push_back({-1.0 * kDeg, 51.0 * kDeg, "0"});
    overlay.push_back({-2.0 * kDeg, 50.0 * kDeg, "1"});  // a new leg: no line from the one before
    overlay.push_back({-1.0 * kDeg, 50.0 * kDeg, ""});
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    LinearChart chart;
    EXPECT_EQ(DrawCsvOverlay(painter, overlay, chart), 2);
    painter.end();
    EXPECT_EQ(image.pixelColor(75, 50), QColor(255, 0, 0));   // on the first leg (51N, 1.5W)
    EXPECT_EQ(image.pixelColor(75, 100), QColor(255, 0, 0));  // on the second (50N, 1.5W)
    // A line joining the second point (100, 50) to the third (50, 100) would pass through exactly
    // this pixel.
    EXPECT_EQ(image.pixelColor(75, 75), QColor(Qt::white));   // the break between them
}

}  // namespace
