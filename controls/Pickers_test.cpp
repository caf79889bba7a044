/*
 * Checks the port table and the small Qt controls built around it: combo boxes, a vertex symbol
 * painter, a group check box and a tool bar helper. Expected values are literals, so a changed
 * row, list order or label shows up as a failure. The port tests share one table that
 * SetUkPortPosition changes for later lookups too, so the test that sets a position has to clear
 * it again. The unit and datum tests create a TestSettingsDrive before they touch any setting.
 */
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

// The cases are written in degrees like the port table, while the pickers work in radians.
double Rad(double degrees) { return degrees * kRadiansPerDegree; }

// Comparing the whole list catches a wrong order or a missing entry, which a count alone would
// miss.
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
    // Exact equality is intended: the table's number is compared as stored, with no arithmetic in
    // between.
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
        // Stops the test on a missing port; a negative row cast to size_t would index far outside
        // the table.
        ASSERT_GE(row, 0) << t.name;
        EXPECT_EQ(ports[static_cast<std::size_t>(row)].latitude, t.lat);
        EXPECT_EQ(ports[static_cast<std::size_t>(row)].longitude, t.lon);
    }
    // Every known port lies around the British Isles, and every name is unique.
    int known = 0;
    for (const PortRow& p : ports) {
        EXPECT_EQ(ports[static_cast<std::size_t>(FindUkPort(p.name))].name, p.name);
        // Rows without a position have nothing to compare with the bounds and do not count as
        // known.
        if (!UkPortHasPosition(p))
            continue;
        ++known;
        EXPECT_GT(p.latitude, 49.5) << p.name;
        EXPECT_LT(p.latitude, 61.0) << p.name;
        EXPECT_GT(p.longitude, -14.0) << p.name;
        EXPECT_LT(p.longitude, 2.0) << p.name;
    }
    // 5 long-standing rows, 69 from the World Port Index, 26 towns from the GeoNames gazetteer
    // (tools/ports/README.md); the other 22 have no public position.
    EXPECT_EQ(known, 100);
}

// Follows one combo box through a series of selections, so later checks depend on the port chosen
// before them.
TEST(UKLocationComboBox, SelectsTheNearestPortWhosePositionIsKnown)
{
    CUKLocationComboBox box;
    // Positions near a port but not equal to it, picked where a wrong match is easy.
    const struct {
        double lat, lon;
        const char* nearest;
    } cases[] = {
        {50.10, -5.54, "Penzance"},       // not St.Mary's across the water
        {60.15, -1.13, "Lerwick"},
        {50.77, -1.29, "Cowes"},          // not Dover
        {53.41, -3.01, "Liverpool"},      // not Rosslare Europort
        {59.53, -1.63, "Lerwick"},        // Fair Isle itself has no position, so is never the nearest
        {50.21, -5.48, "St. Ives"},       // the Cornish town, not the one in Cambridgeshire
        {52.95, 0.85, "Wells"},           // Wells-next-the-Sea
    };
    for (const auto& c : cases) {
        box.SelectNearest(Rad(c.lat), Rad(c.lon));
        EXPECT_EQ(box.currentText().toStdString(), c.nearest) << c.lat << " " << c.lon;
    }
    // Still one entry per port after seven calls, so selecting does not fill the list again.
    EXPECT_EQ(box.count(), 122);

    // The selected port's position in radians, longitude first.
    box.SelectNearest(Rad(60.15), Rad(-1.13));
    // Longitude comes first here, while SelectNearest takes latitude first; swapping the two would
    // compile without complaint.
    double lon = 0;
    double lat = 0;
    ASSERT_TRUE(box.GetPosition(lon, lat));
    EXPECT_DOUBLE_EQ(lat, Rad(60.15));
    // The port's own longitude comes back, not the -1.13 that was searched for.
    EXPECT_DOUBLE_EQ(lon, Rad(-1.133333333));
    EXPECT_EQ(box.MissingPositionText(), "");

    // "Wick" finds its own row, not the "Berwick" that contains it.
    box.setCurrentIndex(box.findText(QStringLiteral("Wick")));
    ASSERT_TRUE(box.GetPosition(lon, lat));
    EXPECT_NEAR(lat, Rad(58.433333), 1e-9);
    EXPECT_NEAR(lon, Rad(-3.083333), 1e-9);

    // A port without a position gives none, the caller's fields keep their values, and the
    // picker has the words for it.
    box.setCurrentIndex(box.findText(QStringLiteral("Fair Isle")));
    EXPECT_FALSE(box.GetPosition(lon, lat));
    // Still the latitude of Wick from the successful call above.
    EXPECT_NEAR(lat, Rad(58.433333), 1e-9);
    EXPECT_EQ(box.MissingPositionText(), "No position is known for Fair Isle.");

    // An owner with a checked position can supply one; NaN for both forgets it again.
    const int fairIsle = FindUkPort("Fair Isle");
    ASSERT_GE(fairIsle, 0);
    // Latitude 91 lies beyond the pole; the next call uses 122, one past the last row.
    EXPECT_FALSE(SetUkPortPosition(fairIsle, 91.0, -1.6));
    EXPECT_FALSE(SetUkPortPosition(122, 59.5, -1.6));
    ASSERT_TRUE(SetUkPortPosition(fairIsle, 59.53, -1.63));
    // The box is still on Fair Isle and was not refilled, so it has to look the position up when
    // asked.
    ASSERT_TRUE(box.GetPosition(lon, lat));
    EXPECT_NEAR(lat, Rad(59.53), 1e-9);
    box.SelectNearest(Rad(59.53), Rad(-1.63));
    EXPECT_EQ(box.currentText(), QStringLiteral("Fair Isle"));
    // Half a position is refused: one NaN does not mean "unknown", only two do.
    EXPECT_FALSE(SetUkPortPosition(fairIsle, std::nan(""), -1.6));
    EXPECT_TRUE(SetUkPortPosition(fairIsle, std::nan(""), std::nan("")));
    // The table is back as it was, which matters to the test that counts 100 known ports.
    EXPECT_FALSE(box.GetPosition(lon, lat));
}

// The stored unit and the list index are the same number here: 2 is Kilometres, 3 is Metres.
TEST(DistanceComboBox, PickStoresTheUnit)
{
    TestSettingsDrive drive;
    ASSERT_TRUE(SetDistanceUnit(2));
    CDistanceComboBox box;
    box.Fill();
    EXPECT_EQ(Items(box), (QStringList{"Nautical Miles", "Statute Miles", "Kilometres", "Metres"}));
    EXPECT_EQ(box.currentIndex(), 2);
    box.setCurrentIndex(3);
    // Changing the index is not what the test relies on for storing; this call reports success and
    // the new unit is read back after it.
    EXPECT_TRUE(box.OnSelEndOk());
    EXPECT_EQ(GetDistanceUnit(), 3);
    box.setCurrentIndex(-1);
    // With nothing selected the call fails and the stored unit must stay at 3.
    EXPECT_FALSE(box.OnSelEndOk());
    EXPECT_EQ(GetDistanceUnit(), 3);
}

// The list is offered in a short and a long form: four modes without a grid position, eight with
// one.
TEST(DisplayModeComboBox, ListFollowsTheDatum)
{
    TestSettingsDrive drive;
    CSpheroid spheroid;
    CGrid grid;
    // Spheroid, grid and datum are linked by address. Locals are destroyed in reverse order, so
    // each one outlives the object that was given its address.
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
    // Makes sure that the datum really is deselected before the short list is expected again.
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
    // Width 3 ends up as "Thin" with width 1, whereas 4 below is kept.
    widths.SelectWidth(3);
    EXPECT_EQ(widths.currentText(), QStringLiteral("Thin"));
    EXPECT_EQ(widths.GetWidth(), 1);
    widths.SelectWidth(4);
    EXPECT_EQ(widths.GetWidth(), 4);
    widths.setCurrentIndex(-1);
    // No selection still yields a usable width of 1.
    EXPECT_EQ(widths.GetWidth(), 1);

    CFillComboBoxEx fills;
    // The style for "None" is -2, so a negative style is a valid choice and not an error.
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
    // Filling alone selects nothing; the caller has to choose an entry.
    EXPECT_EQ(symbols.currentIndex(), -1);

    CLineStyleComboBoxEx styles;
    styles.SelectStyle(3);
    EXPECT_EQ(styles.currentText(), QStringLiteral("Dash Dot"));
    styles.SetColour(0x00FF00);
    // Setting a colour must not lose the chosen style, neither in the list nor in penStyle.
    EXPECT_EQ(styles.GetStyle(), 3);
    EXPECT_EQ(styles.penStyle, 3);
    EXPECT_EQ(styles.iconSize(), QSize(32, 16));
}

TEST(DrawVertexSymbol, CrossOfSizeFourHasHalfSizeThree)
{
    // An odd size gives an exact centre pixel at (10, 10) with ten pixels on each side.
    QImage image(21, 21, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read, so the drawing is complete by
        // then.
        QPainter p(&image);
        EXPECT_EQ(DrawVertexSymbol(&p, QPoint(10, 10), 0x000000, 4, 1, 1), 1);
    }
    // Black from row 7 to row 13 on the vertical bar, nothing beyond.
    EXPECT_EQ(image.pixelColor(10, 7), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 12), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::white));
    // Six to the right of the centre, beyond the half size of 3.
    EXPECT_EQ(image.pixelColor(16, 10), QColor(Qt::white));
    // Without a painter the result is an error code, not a crash.
    EXPECT_EQ(DrawVertexSymbol(nullptr, QPoint(10, 10), 0, 4, 1, 1), -10);
}

TEST(GroupCheck, SitsOnTheGroupsTopEdge)
{
    QWidget dialog;
    // Both controls are children of the dialog, which deletes them, so there is no delete here.
    auto* group = new QGroupBox(QStringLiteral("Old title"), &dialog);
    group->setGeometry(20, 30, 200, 100);
    auto* check = new CGroupCheck(QStringLiteral("Show grid"), &dialog);
    check->SetGroupBox(group);
    EXPECT_TRUE(group->title().isEmpty());
    // The group starts at (20, 30); the check box sits 10 further right on the same top edge.
    EXPECT_EQ(check->geometry().topLeft(), QPoint(30, 30));
    // The text's width plus 25 pixels, measured in the control's own font so the test holds on any
    // system.
    EXPECT_EQ(check->width(), QFontMetrics(check->font()).horizontalAdvance(QStringLiteral("Show grid")) + 25);
}

TEST(UpdateToolBarButton, HidesOnlyItsOwnButton)
{
    QToolBar bar;
    QAction* zoom = bar.addAction(QStringLiteral("Zoom"));
    // Never added to the bar, so the call at the end must return false and leave it visible.
    QAction elsewhere(QStringLiteral("Other"));
    // The last argument means hide: true takes the button away, false brings it back.
    EXPECT_TRUE(UpdateToolBarButton(&bar, zoom, true));
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_TRUE(UpdateToolBarButton(&bar, zoom, false));
    EXPECT_TRUE(zoom->isVisible());
    EXPECT_FALSE(UpdateToolBarButton(&bar, &elsewhere, true));
    EXPECT_TRUE(elsewhere.isVisible());
}
