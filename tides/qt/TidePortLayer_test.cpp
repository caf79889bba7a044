// Tide-port icons and labels on small images: the masked copy of an icon from its strip, the
// standard and secondary icons where the ports fall, the display switches, the label colours,
// and the shared resources following the display mode.

#include "tides/qt/TidePortLayer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "charts/qt/ChartLayers.h"
#include "foundation/DisplayMode.h"
#include "instruments/TargetTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tides/NP159.h"
#include "tides/StandardPorts.h"
#include "tides/TidePort.h"
#include "tides/qt/TidePortResources.h"

namespace {

using targets_test::kDeg;

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);

// A 32 x 32 strip: icon 0 red, icon 1 green, each opaque only in its 8 x 8 upper-left quarter.
QImage TestStrip(int width = 32, int height = 32)
{
    QImage strip(width, height, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.fillRect(0, 0, 16, 16, kRed);
    painter.fillRect(16, 0, 16, 16, kGreen);
    painter.fillRect(0, 16, 8, 8, Qt::black);
    painter.fillRect(16, 16, 8, 8, Qt::black);
    return strip;
}

QImage White(int w = 100, int h = 100)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(TidePortIcon, MaskedCopyOfTheIconsColumn)
{
    struct Case {
        int index;
        QImage strip;
        QRgb colour;
    } cases[] = {
        {0, TestStrip(), kRed},
        {1, TestStrip(), kGreen},
        {1, TestStrip(40, 48), kGreen},  // a strip of another size is still read by 16-pixel cells
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        QImage image = White();
        {
            QPainter painter(&image);
            DrawTidePortIcon(painter, 20, 30, c.index, c.strip);
        }
        EXPECT_EQ(image.pixel(20, 30), c.colour);
        EXPECT_EQ(image.pixel(27, 37), c.colour);
        EXPECT_EQ(image.pixel(28, 30), kWhite);  // masked out: the picture stays
        EXPECT_EQ(image.pixel(20, 38), kWhite);
        EXPECT_EQ(image.pixel(19, 29), kWhite);  // nothing outside the 16 x 16 cell
    }

    // A strip too narrow for the icon's column leaves everything as it was.
    QImage image = White();
    {
        QPainter painter(&image);
        DrawTidePortIcon(painter, 20, 30, 1, TestStrip(16, 32));
    }
    EXPECT_EQ(image.pixel(20, 30), kWhite);
}

TEST(TidePortIcon, DrawnStripHasBothIconsOverTransparentCorners)
{
    const QImage strip = DrawnTidePortIconStrip();
    ASSERT_EQ(strip.size(), QSize(32, 32));
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        QImage image = White(40, 40);
        {
            QPainter painter(&image);
            DrawTidePortIcon(painter, 10, 10, index, strip);
        }
        EXPECT_EQ(image.pixel(10, 10), kWhite);  // the corner is transparent
        bool painted = false;
        for (int y = 10; y < 26; ++y)
            for (int x = 10; x < 26; ++x)
                painted = painted || image.pixel(x, y) != kWhite;
        EXPECT_TRUE(painted);
    }
}

class TidePortLayer : public ::testing::Test {
protected:
    TidePortLayer()
    {
        tides.displayStandardPorts = tides.displaySecondaryPorts = true;
        tides.labelPorts = false;
        AddPort("496", "MILFORD HAVEN", 51.7, -5.0);  // standard: (20, 40)
        AddPort("497", "DALE", 51.7, -4.7);           // secondary: (50, 40)
        AddPort("498", "FAR AWAY", 51.7, -3.0);       // off the chart
        auto standard = std::make_unique<CStandardPort>();
        standard->code = "496";
        standardPorts.ports.push_back(std::move(standard));
    }
    void AddPort(const char* code, const char* name, double lat, double lon)
    {
        auto port = std::make_unique<CTidalPort>();
        port->code = code;
        port->name = name;
        port->latitude = lat * kDeg;
        port->longitude = lon * kDeg;
        tides.ports.push_back(std::move(port));
    }
    int Draw(const std::function<bool(double, double)>& inView = {})
    {
        QPainter painter(&image);
        return DrawTidePorts(painter, tides, standardPorts, chart, inView, TestStrip());
    }
    bool Contains(QRect area, QRgb colour) const
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    }

    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    CNP159 tides;
    CStandardPortList standardPorts;
    targets_test::LinearChart chart{-5.2, 52.1, 100.0, 100, 100};
    QImage image = White();
};

TEST_F(TidePortLayer, IconsOfEachKindWhereThePortsFall)
{
    EXPECT_EQ(Draw(), 2);
    // Each icon's top-left corner lies 8 pixels left of and above the port.
    EXPECT_EQ(image.pixel(20 - 8, 40 - 8), kRed);
    EXPECT_EQ(image.pixel(50 - 8, 40 - 8), kGreen);
    EXPECT_EQ(image.pixel(20 - 9, 40 - 9), kWhite);
    EXPECT_EQ(standardPorts.currentIndex, -1);  // the last lookup (a secondary port) found none
}

TEST_F(TidePortLayer, DisplaySwitchesAndVisibleExtentChooseThePorts)
{
    struct Case {
        bool standard, secondary;
        int drawn;
        bool red, green;
    } cases[] = {{true, false, 1, true, false}, {false, true, 1, false, true}, {false, false, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.standard << c.secondary);
        image = White();
        tides.displayStandardPorts = c.standard;
        tides.displaySecondaryPorts = c.secondary;
        EXPECT_EQ(Draw(), c.drawn);
        EXPECT_EQ(Contains(image.rect(), kRed), c.red);
        EXPECT_EQ(Contains(image.rect(), kGreen), c.green);
    }

    image = White();
    tides.displayStandardPorts = tides.displaySecondaryPorts = true;
    EXPECT_EQ(Draw([](double longitude, double) { return longitude > -4.9 * kDeg; }), 1);  // only Dale
    EXPECT_FALSE(Contains(image.rect(), kRed));
}

TEST_F(TidePortLayer, LabelsBelowInTheColourOfTheirKind)
{
    tides.labelPorts = true;
    Draw();
    // The label boxes start 8 pixels below the ports (the icons end 7 below).
    EXPECT_TRUE(Contains(QRect(10, 48, 20, 6), qRgb(153, 204, 255)));
    EXPECT_TRUE(Contains(QRect(40, 48, 20, 6), qRgb(204, 255, 255)));
}

TEST_F(TidePortLayer, LayerFollowsTheDisplaySettings)
{
    CChartLayerTable table;
    ConnectTidePortLayer(table, tides, standardPorts);
    EXPECT_TRUE(table.IsConnected(ChartLayer::TidePorts));
    ChartLayerSwitches switches;
    tides.displayStandardPorts = false;
    table.ReadSwitches(switches);
    EXPECT_FALSE(switches.displayStandardPorts);
    EXPECT_TRUE(switches.displaySecondaryPorts);
    EXPECT_FALSE(TidePortResources().IconStrip().isNull());  // held while the layer is connected
    table.Clear();
}

TEST(TidePortResourcesTest, PenFollowsTheDisplayModeAfterARefresh)
{
    CTidePortResources& resources = TidePortResources();
    const int saved = CurrentDisplayMode;
    {
        const CTidePort marker;
        ASSERT_TRUE(resources.Pen().has_value());
        EXPECT_EQ(resources.Pen()->color(), QColor(kRed));
        EXPECT_EQ(resources.Font()->pointSize(), 8);
        EXPECT_FALSE(resources.IconStrip().isNull());
        CurrentDisplayMode = kDisplayModeNight;
        CTidePort::RefreshResources();
        EXPECT_EQ(resources.Pen()->color(), QColor(77, 0, 0));
        CurrentDisplayMode = saved;
    }
    if (CTidePort::InstanceCount() == 0) {
        EXPECT_FALSE(resources.Pen().has_value());
        EXPECT_TRUE(resources.IconStrip().isNull());
    }
}

}  // namespace
