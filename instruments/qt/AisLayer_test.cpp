// The AIS layer on small images: a target where its position falls and counted, the filters
// that leave targets out, trail dots, the predicted track's length for the target's speed with
// its ticks and its cut at the chart's edge, and the label box below the symbol.

#include "instruments/qt/AisLayer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/FileStateForTests.h"
#include "charts/qt/ChartLayers.h"
#include "foundation/qt/FlagPictures.h"
#include "instruments/Ais.h"
#include "instruments/AisTestSupport.h"
#include "instruments/TargetTestSupport.h"
#include "outside/image/PictureFilesForTests.h"
#include "tests/support/TestSupport.h"

namespace {

using targets_test::kDeg;

constexpr double kPixelsPerDegree = 6000.0;
constexpr double kLon0 = 0.0, kLat0 = 0.02;
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kLabelBox = qRgb(255, 255, 231);

// The linear test chart that also cuts segments to its own rectangle (in degrees).
class ClippingChart : public targets_test::LinearChart {
public:
    ClippingChart(int width, int height)
        : LinearChart(kLon0, kLat0, kPixelsPerDegree, width, height), width_(width), height_(height)
    {
    }
    bool ClipLineToChart(const tagXY& a, const tagXY& b, std::vector<SegmentPart>& pieces) override
    {
        const double x0 = a.x / kDeg, y0 = a.y / kDeg, dx = b.x / kDeg - x0, dy = b.y / kDeg - y0;
        double t0 = 0.0, t1 = 1.0;
        const double left = kLon0, right = kLon0 + width_ / kPixelsPerDegree;
        const double top = kLat0, bottom = kLat0 - height_ / kPixelsPerDegree;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0 - left, right - x0, y0 - bottom, top - y0};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0.0) {
                if (q[i] < 0.0)
                    return true;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        pieces.clear();
        if (t0 <= t1)
            pieces.push_back({{(x0 + t0 * dx) * kDeg, (y0 + t0 * dy) * kDeg}, {(x0 + t1 * dx) * kDeg, (y0 + t1 * dy) * kDeg}});
        return true;
    }

private:
    int width_, height_;
};

class AisLayer : public ::testing::Test {
protected:
    AisLayer() : ais(temp.folder() + "Dictionary.AIS")
    {
        ais.settings.labels = false;
        ais.settings.showPredictor = false;
        ais.settings.predictorPen = {0, 1, 0x0000FF, -2};  // solid red
        ais.settings.trail.colour = 0xFF0000;               // blue
        ais.SetDisplayMode(0);
        image.fill(Qt::white);
    }
    // A class A target heard at (lat, lon) degrees, steering east at `knots`.
    CAisTarget& Heard(std::uint32_t mmsi, double lat, double lon, double knots = 10.0)
    {
        ais.DecodeSentence(ais_test::Sentence(ais_test::Type1(mmsi, lat, lon, knots, 90.0, 90)), nullptr);
        CAisTarget* t = nullptr;
        EXPECT_TRUE(ais.FindTarget(static_cast<std::int32_t>(mmsi), &t));
        return *t;
    }
    int DrawAll()
    {
        QPainter painter(&image);
        return DrawAisTargets(painter, ais, chart, [](const tagXY&) { return 0.01; });
    }
    int CountColumns(int y, QRgb colour) const
    {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
        return n;
    }
    int LastColumn(int y, QRgb colour) const
    {
        int last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                last = x;
        return last;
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
    quorl::test::TempDir temp;
    CAis ais;
    ClippingChart chart{200, 160};
    QImage image{240, 160, QImage::Format_RGB32};
};

// Window point of a position in degrees on the test chart.
QPoint At(double lat, double lon)
{
    return QPoint(static_cast<int>(std::lround((lon - kLon0) * kPixelsPerDegree)),
                  static_cast<int>(std::lround((kLat0 - lat) * kPixelsPerDegree)));
}

TEST_F(AisLayer, TargetsDrawnWhereTheirPositionsFallAndCounted)
{
    Heard(235000001, 0.01, 0.005);   // (30, 60)
    Heard(235000002, 0.01, -0.005);  // west of the chart
    EXPECT_EQ(DrawAll(), 1);
    EXPECT_EQ(ais.drawnTargets, 1);
    EXPECT_EQ(image.pixel(At(0.01, 0.005)), qRgb(255, 255, 0));  // class A fill
}

TEST_F(AisLayer, FiltersLeaveTargetsOutAndUncounted)
{
    struct Case {
        const char* what;
        std::function<void(CAis&, CAisTarget&)> set;
    } cases[] = {
        {"class hidden", [](CAis& a, CAisTarget&) { a.settings.showClassA = false; }},
        {"beyond the range filter", [](CAis&, CAisTarget& t) { t.inRange = false; }},
        {"own ship", [](CAis& a, CAisTarget& t) { a.own.MMSI = t.MMSI; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image.fill(Qt::white);
        CAisTarget& t = Heard(235000001, 0.01, 0.005);
        t.trail.AddPoint(0.004 * kDeg, 0.01 * kDeg, 100, t.lastTrailPoint);
        ais.settings.trail.enable = ais.settings.trail.show = true;
        c.set(ais, t);
        EXPECT_EQ(DrawAll(), 0);
        EXPECT_FALSE(Contains(image.rect(), qRgb(255, 255, 0)));
        EXPECT_FALSE(Contains(image.rect(), kBlue));  // and no trail
        ais.settings.showClassA = true;
        t.inRange = true;
        ais.own.MMSI = 0;
    }
}

TEST_F(AisLayer, TrailDotsOnTheChartEvenWhenTheTargetIsOffIt)
{
    ais.settings.trail.enable = ais.settings.trail.show = true;
    CAisTarget& t = Heard(235000003, 0.01, -0.002);  // off the chart
    t.trail.AddPoint(0.001 * kDeg, 0.01 * kDeg, 100, t.lastTrailPoint);   // (6, 60)
    t.trail.AddPoint(0.004 * kDeg, 0.01 * kDeg, 100, t.lastTrailPoint);   // (24, 60)
    t.trail.AddPoint(-0.001 * kDeg, 0.01 * kDeg, 100, t.lastTrailPoint);  // off the chart
    EXPECT_EQ(DrawAll(), 0);
    EXPECT_EQ(image.pixel(At(0.01, 0.001)), kBlue);
    EXPECT_EQ(image.pixel(At(0.01, 0.004)), kBlue);
    EXPECT_EQ(image.pixel(At(0.01, 0.004) + QPoint(kAisTrailDotRadius + 1, 0)), qRgb(255, 255, 255));

    // A base station never shows its trail; nor any target with "Show Trail" off.
    image.fill(Qt::white);
    ais.settings.showBaseStations = true;
    t.SetClass('X');
    DrawAll();
    EXPECT_FALSE(Contains(image.rect(), kBlue));
    t.SetClass('A');
    ais.settings.trail.show = false;
    DrawAll();
    EXPECT_FALSE(Contains(image.rect(), kBlue));
}

TEST_F(AisLayer, PredictorLengthFollowsTheSpeedWithTicksAtEachInterval)
{
    ais.settings.showPredictor = true;
    ais.settings.predictorTicks = true;
    struct Case {
        int length, interval;
        double knots;
        int ticks;
    } cases[] = {
        {6, 6, 10.0, 0},  // two points: the line alone
        {6, 3, 10.0, 1},
        {6, 2, 10.0, 2},
        {6, 3, 5.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << "/" << c.interval << " at " << c.knots);
        image.fill(Qt::white);
        ais.settings.predictorLength = c.length;
        ais.settings.predictorInterval = c.interval;
        Heard(235000004, 0.01, 0.003, c.knots);  // (18, 60), rebuilt with the new settings
        DrawAll();
        // Distance run in the predictor's minutes, a knot being a minute of latitude an hour
        // (1842.9 m on WGS 84 at the equator), laid along the equator (111319.5 m per degree
        // of longitude).
        const double metres = c.knots * 1842.93 / 60.0 * c.length;
        const double pixels = metres / 111319.49 * kPixelsPerDegree;
        EXPECT_NEAR(LastColumn(60, kRed), 18 + pixels, 1.5);
        // Ticks run 5 pixels north and south of the line.
        EXPECT_EQ(CountColumns(60 - 4, kRed), c.ticks);
        EXPECT_EQ(CountColumns(60 + 4, kRed), c.ticks);
        EXPECT_EQ(CountColumns(60 - 6, kRed), 0);
    }
}

TEST_F(AisLayer, PredictorCutAtTheChartEdge)
{
    ais.settings.showPredictor = true;
    ais.settings.predictorTicks = true;
    ais.settings.predictorLength = 12;
    ais.settings.predictorInterval = 3;
    Heard(235000005, 0.01, 0.003, 10.0);  // runs 2 NM, about 200 pixels, to x = 218
    DrawAll();
    const int last = LastColumn(60, kRed);
    EXPECT_GE(last, 197);
    EXPECT_LE(last, 200);
    EXPECT_EQ(CountColumns(60 - 4, kRed), 3);  // five points, three inside the track
}

TEST_F(AisLayer, LabelBoxBelowTheSymbolOnlyWhenThereIsText)
{
    Heard(235000006, 0.01, 0.01);  // (60, 60)
    DrawAll();
    const QRect below(40, 60 + kAisLabelOffset, 40, 20);
    EXPECT_FALSE(Contains(below, kLabelBox));  // labels off: no box

    image.fill(Qt::white);
    ais.settings.labels = true;
    ais.settings.labelName = true;
    DrawAll();
    EXPECT_TRUE(Contains(below, kLabelBox));
    EXPECT_FALSE(Contains(QRect(40, 40, 40, 8), kLabelBox));  // nothing above
}

// The chart's scale at a target is asked for only when its hull may be drawn to scale (hull
// outlines on, length and beam known); the hull is then drawn to that scale.
TEST_F(AisLayer, ScaleAskedOnlyForHullsThatMayBeDrawnToScale)
{
    CAisTarget& sized = Heard(235000007, 0.01, 0.005);  // (30, 60), heading east
    sized.SetDimensions(50, 50, 10, 10);
    Heard(235000008, 0.02, 0.02);  // (120, 0): no dimensions
    struct Case {
        bool hullOutline;
        int asked;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hullOutline);
        image.fill(Qt::white);
        ais.settings.hullOutline = c.hullOutline;
        int asked = 0;
        QPainter painter(&image);
        EXPECT_EQ(DrawAisTargets(painter, ais, chart, [&asked](const tagXY&) { return ++asked, 0.5; }), 2);
        painter.end();
        EXPECT_EQ(asked, c.asked);
        // The hull, 50 pixels long at half a pixel a metre, reaches 20 pixels astern; the arrow
        // only 9.
        EXPECT_EQ(image.pixel(30 - 15, 60) == qRgb(255, 255, 0), c.hullOutline);
    }
}

TEST_F(AisLayer, LayerFollowsTheListsShowSetting)
{
    CChartLayerTable table;
    ConnectAisLayers(table, ais);
    EXPECT_TRUE(table.IsConnected(ChartLayer::AisTargets));
    ChartLayerSwitches switches;
    table.ReadSwitches(switches);
    EXPECT_TRUE(switches.showAisTargets);
    ais.settings.targetsShown = false;
    table.ReadSwitches(switches);
    EXPECT_FALSE(switches.showAisTargets);

    // A pass without a chart draws nothing and leaves no count behind.
    ais.drawnTargets = 7;
    ChartLayerPass pass;
    QPainter painter(&image);
    pass.painter = &painter;
    EXPECT_EQ(table.Hook(ChartLayer::AisTargets)(pass), 1);
    EXPECT_EQ(ais.drawnTargets, 0);
}

TEST_F(AisLayer, HiddenTargetsLeaveNoCountOfAnEarlierPass)
{
    CChartLayerTable table;
    ConnectAisLayers(table, ais);
    ais.drawnTargets = 3;  // what the last pass with the targets shown drew
    ais.settings.targetsShown = false;
    ChartLayerPass pass;
    QPainter painter(&image);
    pass.painter = &painter;
    table.ReadSwitches(pass.switches);
    table.Run(pass, [](QPainter&) { return 1; });
    EXPECT_EQ(ais.drawnTargets, 0);
}

// Flags of the flag state beside the labels, from a flag folder made here (gb.png in a colour
// no other drawing uses) and from the installed flag package.
class AisLayerFlags : public AisLayer {
protected:
    AisLayerFlags()
    {
        QImage flag(16, 11, QImage::Format_RGB32);
        flag.fill(kFlagColour);
        EXPECT_TRUE(flag.save(QString::fromStdString((flags.path() / "gb.png").string()), "PNG"));
        UseFlagFolder(QString::fromStdString(flags.path().string()));
        ais.settings.labels = true;
        ais.settings.labelName = true;
        ais.settings.labelCountry = true;
    }
    ~AisLayerFlags() override { UseFlagFolder(QString()); }
    // The columns of row y in `colour`, first and last; (-1, -1) when none.
    std::pair<int, int> Columns(int y, QRgb colour) const
    {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
    // The first row at or below the symbol where the label's box shows.
    int LabelTop(int x) const
    {
        for (int y = 60; y < image.height(); ++y)
            if (image.pixel(x, y) == kLabelBox) return y;
        return -1;
    }
    static constexpr QRgb kFlagColour = qRgb(200, 0, 100);
    quorl::test::TempDir flags;
};

TEST_F(AisLayerFlags, FlagOfTheFlagStateLeftOfTheLabel)
{
    Heard(232000001, 0.01, 0.02);  // (120, 60): United Kingdom
    DrawAll();
    const int top = LabelTop(120);
    ASSERT_GT(top, 60);
    // The flag's 11 rows start at the frame's top, its 16 columns end the gap short of the
    // frame's left edge.
    const auto [boxLeft, boxRight] = Columns(top + 2, kLabelBox);
    const auto [flagLeft, flagRight] = Columns(top + 2, kFlagColour);
    EXPECT_EQ(flagRight, boxLeft - 1 - 1 - kAisFlagGap);
    EXPECT_EQ(flagRight - flagLeft + 1, 16);
    EXPECT_EQ(Columns(top - 1, kFlagColour).first, flagLeft);
    EXPECT_EQ(Columns(top - 1 + 10, kFlagColour).first, flagLeft);
    EXPECT_EQ(Columns(top - 1 + 11, kFlagColour).first, -1);
    EXPECT_EQ(Columns(top - 2, kFlagColour).first, -1);
}

TEST_F(AisLayerFlags, LabelAloneWithoutAFlagToShow)
{
    struct Case {
        const char* what;
        std::uint32_t mmsi;
        bool labelCountry;
    } cases[] = {
        {"MID not allocated", 217000001, true},
        {"no picture for the code", 227000001, true},  // France: the folder has gb.png alone
        {"flags not asked for", 232000002, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image.fill(Qt::white);
        ais.settings.labelCountry = c.labelCountry;
        CAisTarget& t = Heard(c.mmsi, 0.01, 0.02);
        EXPECT_EQ(DrawAll(), 1);
        EXPECT_GT(LabelTop(120), 60);  // the label is there
        EXPECT_FALSE(Contains(image.rect(), kFlagColour));
        t.inRange = false;  // out of the next case
    }
    // Without any flag folder the label is drawn as well.
    UseFlagFolder(QString());
    image.fill(Qt::white);
    ais.settings.labelCountry = true;
    Heard(232000003, 0.01, 0.02);
    EXPECT_EQ(DrawAll(), 1);
    EXPECT_GT(LabelTop(120), 60);
    EXPECT_FALSE(Contains(image.rect(), kFlagColour));
}

// A flag picture past its limits (a file of 2 GiB, a few dozen bytes whose picture would take
// gigabytes, a picture of more pixels than the largest flag) is refused once by its name, unread
// and unchanged, and the label is drawn without it; a flag of the largest flag's pixels, square
// or long, is drawn.
TEST_F(AisLayerFlags, AFlagPictureBeyondItsLimitsIsRefusedOnceAndTheLabelDrawnWithout)
{
    const auto flagOfSize = [](int width, int height) {
        return [width, height](const std::string& path) {
            QImage flag(width, height, QImage::Format_RGB32);
            flag.fill(kFlagColour);
            ASSERT_TRUE(flag.save(QString::fromStdString(path), "PNG"));
        };
    };
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        bool refused;
    } cases[] = {
        {"file of 2 GiB", [](const std::string& path) { MakeSparseFile(path, off_t{2} << 30); }, true},
        {"picture of 100,000 by 100,000 pixels",
         [](const std::string& path) { ASSERT_TRUE(quorl::test::WriteFileBytes(path, picture_test::HugePng(100000))); },
         true},
        {"picture of more pixels than the largest flag", flagOfSize(513, 512), true},
        {"the largest flag", flagOfSize(512, 512), false},
        {"a long flag", flagOfSize(513, 11), false},
    };
    std::uint32_t mmsi = 232000010;  // United Kingdom, a ship of its own each case
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quorl::test::TempDir folder;  // a refusal is said once per file and run: a file of its own
        const std::string path = (folder.path() / "gb.png").string();
        c.make(path);
        const FileState before = FileState::Of(path);
        UseFlagFolder(QString::fromStdString(folder.path().string()));
        image.fill(Qt::white);
        CAisTarget& t = Heard(++mmsi, 0.01, 0.02);
        int drawn = 0;
        const WatchedRead watched = WatchRead([&] {
            drawn = DrawAll() + DrawAll();
            return Contains(image.rect(), kFlagColour);
        });
        EXPECT_EQ(drawn, 2);
        EXPECT_GT(LabelTop(120), 60);  // the label is there
        if (c.refused)
            ExpectRefusedUnread(watched, path, "flag picture", before);
        else
            ExpectReadThroughTheReader(watched, path);
        t.inRange = false;  // out of the next case
    }
}

// On a printer's page the flag grows with the resolution, as the label's type does: at 600
// dots per inch each flag pixel is 6 by 6.
TEST_F(AisLayerFlags, FlagGrowsWithThePrintersResolution)
{
    image = QImage(1200, 800, QImage::Format_RGB32);
    image.setDotsPerMeterX(23622);  // 600 dpi
    image.setDotsPerMeterY(23622);
    image.fill(Qt::white);
    chart = ClippingChart(1200, 800);
    Heard(232000001, 0.01, 0.1);  // (600, 60)
    DrawAll();
    int top = -1, bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kFlagColour) {
                if (top < 0) top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_EQ(right - left + 1, 16 * 6);
    EXPECT_EQ(bottom - top + 1, 11 * 6);
}

// The flags tools/setup.sh installs: the label of a British ship gets gb.png's pixels.
TEST_F(AisLayerFlags, FlagFromTheInstalledFlagPackage)
{
    quorl::test::ScopedEnv none("QUORL_FLAG_FOLDER", nullptr);
    UseFlagFolder(FindFlagFolder());
    const QImage gb(QStringLiteral("/usr/share/flags/countries/16x11/gb.png"));
    ASSERT_FALSE(gb.isNull());
    Heard(235000009, 0.01, 0.02);
    DrawAll();
    const int top = LabelTop(120);
    ASSERT_GT(top, 60);
    const int boxLeft = Columns(top + 2, kLabelBox).first;
    const QPoint corner(boxLeft - 1 - kAisFlagGap - gb.width(), top - 1);
    const QImage drawn = image.copy(QRect(corner, gb.size())).convertToFormat(QImage::Format_RGB32);
    const QImage expected = gb.convertToFormat(QImage::Format_ARGB32);
    int same = 0;
    for (int y = 0; y < gb.height(); ++y)
        for (int x = 0; x < gb.width(); ++x) {
            const QRgb e = expected.pixel(x, y);
            // Opaque pixels land as they are; see-through ones show the white beneath.
            if (qAlpha(e) == 255)
                same += drawn.pixel(x, y) == (e | 0xFF000000u);
            else
                ++same;
        }
    EXPECT_EQ(same, gb.width() * gb.height());
}

}  // namespace
