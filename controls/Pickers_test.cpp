#include "controls/GroupCheck.h"
#include "controls/ImagePickers.h"
#include "controls/PortTable.h"
#include "controls/TestSettingsDrive.h"
#include "controls/UnitPickers.h"
#include "foundation/AngleText.h"
#include "foundation/Units.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "geodesy/Spheroid.h"

#include <cmath>

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

double Rad(double degrees) { return degrees * kRadiansPerDegree; }

QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

}  // namespace

TEST(PortTable, HoldsTheTellingRows)
{
    const auto ports = UkPorts();
    ASSERT_EQ(ports.size(), 122u);
    EXPECT_STREQ(ports.front().name, "St.Mary's");
    EXPECT_EQ(ports.front().latitude, 49.9167);
    EXPECT_EQ(ports.front().longitude, -6.31667);
    EXPECT_STREQ(ports.back().name, "Rosslare Europort");
    EXPECT_EQ(ports.back().latitude, 52.25);
    EXPECT_EQ(ports.back().longitude, -6.35);
    const struct {
        const char* name;
        double lat, lon;
    } telling[] = {{"Dover", 51.1167, 1.31667}, {"Lerwick", 60.15, -1.133333333}, {"Rockall", 57.6, -13.68333333}};
    for (const auto& t : telling) {
        const int row = FindUkPort(t.name);
        ASSERT_GE(row, 0) << t.name;
        EXPECT_EQ(ports[static_cast<std::size_t>(row)].latitude, t.lat);
        EXPECT_EQ(ports[static_cast<std::size_t>(row)].longitude, t.lon);
    }
    // Every known port lies around the British Isles, and every name is unique.
    int known = 0;
    for (const PortRow& p : ports) {
        EXPECT_EQ(ports[static_cast<std::size_t>(FindUkPort(p.name))].name, p.name);
        if (!UkPortHasPosition(p))
            continue;
        ++known;
        EXPECT_GT(p.latitude, 49.5) << p.name;
        EXPECT_LT(p.latitude, 61.0) << p.name;
        EXPECT_GT(p.longitude, -14.0) << p.name;
        EXPECT_LT(p.longitude, 2.0) << p.name;
    }
    EXPECT_EQ(known, 5);
}

TEST(UKLocationComboBox, SelectsTheNearestPortWhosePositionIsKnown)
{
    CUKLocationComboBox box;
    // Penzance lists no position, so the nearest known port to it is St.Mary's.
    box.SelectNearest(Rad(50.10), Rad(-5.54));
    EXPECT_EQ(box.currentText(), QStringLiteral("St.Mary's"));
    EXPECT_EQ(box.count(), 122);
    box.SelectNearest(Rad(60.15), Rad(-1.13));
    EXPECT_EQ(box.currentText(), QStringLiteral("Lerwick"));
    double lon = 0;
    double lat = 0;
    ASSERT_TRUE(box.GetPosition(lon, lat));
    EXPECT_DOUBLE_EQ(lat, Rad(60.15));
    EXPECT_DOUBLE_EQ(lon, Rad(-1.133333333));

    // A port without a position gives none, and the caller's fields keep their values.
    box.setCurrentIndex(box.findText(QStringLiteral("Wick")));
    EXPECT_FALSE(box.GetPosition(lon, lat));
    EXPECT_DOUBLE_EQ(lat, Rad(60.15));

    // Once an owner supplies it, "Wick" finds its own row, not the "Berwick" that contains it.
    const int wick = FindUkPort("Wick");
    ASSERT_GE(wick, 0);
    EXPECT_FALSE(SetUkPortPosition(wick, 91.0, -3.0));
    EXPECT_FALSE(SetUkPortPosition(122, 58.0, -3.0));
    ASSERT_TRUE(SetUkPortPosition(wick, 58.4333, -3.0833));
    ASSERT_TRUE(box.GetPosition(lon, lat));
    EXPECT_NEAR(lat, Rad(58.4333), 1e-9);
    box.SelectNearest(Rad(58.43), Rad(-3.08));
    EXPECT_EQ(box.currentText(), QStringLiteral("Wick"));
    EXPECT_FALSE(SetUkPortPosition(wick, std::nan(""), -3.0));
    EXPECT_TRUE(SetUkPortPosition(wick, std::nan(""), std::nan("")));
    EXPECT_FALSE(box.GetPosition(lon, lat));
}

TEST(DistanceComboBox, PickStoresTheUnit)
{
    TestSettingsDrive drive;
    ASSERT_TRUE(SetDistanceUnit(2));
    CDistanceComboBox box;
    box.Fill();
    EXPECT_EQ(Items(box), (QStringList{"Nautical Miles", "Statute Miles", "Kilometres", "Metres"}));
    EXPECT_EQ(box.currentIndex(), 2);
    box.setCurrentIndex(3);
    EXPECT_TRUE(box.OnSelEndOk());
    EXPECT_EQ(GetDistanceUnit(), 3);
    box.setCurrentIndex(-1);
    EXPECT_FALSE(box.OnSelEndOk());
    EXPECT_EQ(GetDistanceUnit(), 3);
}

TEST(DisplayModeComboBox, ListFollowsTheDatum)
{
    TestSettingsDrive drive;
    CSpheroid spheroid;
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    CDatum datum;
    datum.SetGrid(&grid);
    CDisplayModeComboBox box;
    box.SelectMode(1);
    EXPECT_EQ(box.count(), 4);
    EXPECT_EQ(box.currentText(), QStringLiteral("Name Only"));
    box.datum = &datum;
    ASSERT_TRUE(datum.SelectDatum(1, 5, 1));  // a Helmert transformation to a gridded datum
    box.SelectMode(5);
    EXPECT_EQ(box.count(), 8);
    EXPECT_EQ(box.currentText(), QStringLiteral("Name and Grid Position"));
    EXPECT_EQ(box.GetMode(), 5);
    datum.SelectDatum(-1, 0, 0);
    ASSERT_EQ(datum.GetDatumType(), -1);
    box.SelectMode(3);
    EXPECT_EQ(Items(box), (QStringList{"No Label", "Name Only", "Position Only", "Name and Position"}));
    EXPECT_EQ(box.GetMode(), 3);
}

TEST(SmallPickers, SizesWidthsFillsAndStyles)
{
    CSymbolSizeComboBox sizes;
    sizes.SelectSize(4);
    EXPECT_EQ(sizes.currentText(), QStringLiteral("Extra Large"));

    CLineWidthComboBox widths;
    widths.SelectWidth(3);
    EXPECT_EQ(widths.currentText(), QStringLiteral("Thin"));
    EXPECT_EQ(widths.GetWidth(), 1);
    widths.SelectWidth(4);
    EXPECT_EQ(widths.GetWidth(), 4);
    widths.setCurrentIndex(-1);
    EXPECT_EQ(widths.GetWidth(), 1);

    CFillComboBoxEx fills;
    EXPECT_EQ(fills.SetFillStyle(-2), -2);
    EXPECT_EQ(fills.count(), 8);
    EXPECT_EQ(fills.currentText(), QStringLiteral("None"));
    EXPECT_EQ(fills.GetFillStyle(), -2);
    fills.SetFillStyle(5);
    fills.Fill(0x0000FF);  // a new colour keeps the selection
    EXPECT_EQ(fills.currentText(), QStringLiteral("Vertical Cross"));

    CVertexSymbolComboEx symbols;
    symbols.Fill(0xFF0000);
    EXPECT_EQ(Items(symbols), (QStringList{"None", "Cross", "Square", "Circle", "Triangle", "Diamond"}));
    EXPECT_EQ(symbols.currentIndex(), -1);

    CLineStyleComboBoxEx styles;
    styles.SelectStyle(3);
    EXPECT_EQ(styles.currentText(), QStringLiteral("Dash Dot"));
    styles.SetColour(0x00FF00);
    EXPECT_EQ(styles.GetStyle(), 3);
    EXPECT_EQ(styles.penStyle, 3);
    EXPECT_EQ(styles.iconSize(), QSize(32, 16));
}

TEST(DrawVertexSymbol, CrossOfSizeFourHasHalfSizeThree)
{
    QImage image(21, 21, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        EXPECT_EQ(DrawVertexSymbol(&p, QPoint(10, 10), 0x000000, 4, 1, 1), 1);
    }
    // Black from row 7 to row 13 on the vertical bar, nothing beyond.
    EXPECT_EQ(image.pixelColor(10, 7), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 12), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(16, 10), QColor(Qt::white));
    EXPECT_EQ(DrawVertexSymbol(nullptr, QPoint(10, 10), 0, 4, 1, 1), -10);
}

TEST(GroupCheck, SitsOnTheGroupsTopEdge)
{
    QWidget dialog;
    auto* group = new QGroupBox(QStringLiteral("Old title"), &dialog);
    group->setGeometry(20, 30, 200, 100);
    auto* check = new CGroupCheck(QStringLiteral("Show grid"), &dialog);
    check->SetGroupBox(group);
    EXPECT_TRUE(group->title().isEmpty());
    EXPECT_EQ(check->geometry().topLeft(), QPoint(30, 30));
    EXPECT_EQ(check->width(), QFontMetrics(check->font()).horizontalAdvance(QStringLiteral("Show grid")) + 25);
}

TEST(UpdateToolBarButton, HidesOnlyItsOwnButton)
{
    QToolBar bar;
    QAction* zoom = bar.addAction(QStringLiteral("Zoom"));
    QAction elsewhere(QStringLiteral("Other"));
    EXPECT_TRUE(UpdateToolBarButton(&bar, zoom, true));
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_TRUE(UpdateToolBarButton(&bar, zoom, false));
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_FALSE(UpdateToolBarButton(&bar, &elsewhere, true));
    EXPECT_TRUE(elsewhere.isVisible());
}
