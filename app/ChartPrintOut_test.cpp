// A printed chart as a skipper gets it from Charts > Print > Print Complete Chart, with a
// route, waypoints, a boundary, a divider, a bearing line, the vessel with its range rings and
// an AIS target on it: the page is written as a PDF at a printer's resolution, rendered with
// pdftoppm and measured. Symbols, labels and the widths of lines and dots measure on paper
// what they measure on a screen of the nominal resolution, nothing of the objects lies outside
// the chart's coverage (so nothing over the title block or the frame), and the title block
// carries the logo, the program's name and the company's.

#include "app/AppTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FrameChartViewLinks.h"
#include "app/FrameMeasuring.h"
#include "app/MainFrame.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/ChartNames.h"
#include "charts/GeoTiffChart.h"
#include "charts/qt/ChartLayers.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/PrintScale.h"
#include "chartview/BearingLines.h"
#include "chartview/ChartPrinting.h"
#include "chartview/Dividers.h"
#include "chartview/QuorlView.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/AngleText.h"
#include "foundation/ProgramOptions.h"
#include "geodesy/Spheroid.h"
#include "instruments/Ais.h"
#include "instruments/AisTestSupport.h"
#include "instruments/Vessel.h"
#include "instruments/qt/AisLayer.h"
#include "outside/buoys/Buoys.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/Text1252.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QPrinter>
#include <QSettings>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using quorl::test::RunCommand;
using quorl::test::TempDir;

constexpr double kRenderDpi = 200;   // the pages are read back at this resolution
constexpr double kFineDpi = 1200;    // and the stretches whose lines are measured at this
constexpr double kScreenDpi = 96;    // the screen's nominal resolution
constexpr double kTolerance = 0.15;  // of a size on paper against the screen's
constexpr int kChartWidth = 600, kChartHeight = 400;

// The chart's coverage, in its pixels: a hexagon well inside the image.
const std::vector<QPoint> kCoverage = {{60, 30}, {540, 30}, {575, 200}, {540, 370}, {60, 370}, {25, 200}};

// Where the objects lie, in window points of the chart at 1:1 (the window shows the chart from
// its top-left corner).
const QPoint kWaypointAt(130, 110);
// A banded symbol across the coverage's upper edge: only its lower half may print.
const QPoint kEdgeWaypointAt(300, 33);
const std::vector<QPoint> kRoutePointsAt = {{280, 90}, {400, 150}, {470, 290}};
const QPoint kDividerFrom(100, 190), kDividerTo(240, 240);
const std::vector<QPoint> kBoundaryAt = {{90, 290}, {190, 330}, {150, 260}};
const QPoint kBearingFrom(420, 60), kBearingTo(520, 100);
const QPoint kVesselAt(300, 300);
const QPoint kAisTargetAt(520, 230);
// The target's earlier report: a trail dot clear of its symbol.
const QPoint kAisTrailAt(490, 195);

bool IsWhite(QRgb c) { return qRed(c) >= 240 && qGreen(c) >= 240 && qBlue(c) >= 240; }
// The letters' black and its grey edges, not the blue and green lines crossing a label.
bool IsDark(QRgb c)
{
    const int most = std::max({qRed(c), qGreen(c), qBlue(c)}), least = std::min({qRed(c), qGreen(c), qBlue(c)});
    return most < 170 && most - least < 60;
}
bool IsRed(QRgb c) { return qRed(c) > 170 && qGreen(c) < 90 && qBlue(c) < 90; }
bool IsOrange(QRgb c) { return qRed(c) > 200 && qGreen(c) > 90 && qGreen(c) < 170 && qBlue(c) < 70; }
bool IsNavy(QRgb c) { return qRed(c) < 40 && qGreen(c) > 25 && qGreen(c) < 80 && qBlue(c) > 70 && qBlue(c) < 140; }

// The bounds of the pixels of a colour within `area`.
QRect Extent(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& colour)
{
    QRect found;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (colour(image.pixel(x, y))) found |= QRect(x, y, 1, 1);
    return found;
}

// The bounds of the white region holding the white pixel nearest `from` within `area` (a
// label's box, inside its frame); empty when there is none.
QRect WhiteBox(const QImage& image, const QPoint& from, const QRect& area)
{
    const QRect inside = area & image.rect();
    std::optional<QPoint> seed;
    double best = 1e18;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (IsWhite(image.pixel(x, y)) && std::hypot(x - from.x(), y - from.y()) < best) {
                best = std::hypot(x - from.x(), y - from.y());
                seed = QPoint(x, y);
            }
    if (!seed) return {};
    std::vector<char> seen(std::size_t(image.width()) * std::size_t(image.height()), 0);
    std::deque<QPoint> open{*seed};
    QRect box;
    while (!open.empty()) {
        const QPoint p = open.front();
        open.pop_front();
        if (!image.rect().contains(p)) continue;
        char& mark = seen[std::size_t(p.y()) * std::size_t(image.width()) + std::size_t(p.x())];
        if (mark || !IsWhite(image.pixel(p))) continue;
        mark = 1;
        box |= QRect(p, QSize(1, 1));
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) open.push_back(p + step);
    }
    return box;
}

// The height in pixels of the dark letters inside `box`, from the top of the first line to the
// foot of the last.
int TextHeight(const QImage& image, const QRect& box)
{
    int first = -1, last = -1;
    for (int y = box.top() + 1; y < box.bottom(); ++y) {
        bool dark = false;
        for (int x = box.left() + 1; x < box.right() && !dark; ++x) dark = IsDark(image.pixel(x, y));
        if (dark && first < 0) first = y;
        if (dark) last = y;
    }
    return first < 0 ? 0 : last - first + 1;
}

// The height of a text's letters in the labels' type (8 points) on a screen of the nominal
// resolution, in millimetres: drawn four times as fine, so that no rounding to the screen's
// pixels enters the measure.
double ScreenTextHeightMm(const QString& text)
{
    constexpr double kFine = 4 * kScreenDpi;
    QImage image(2400, 480, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(kFine / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(kFine / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.0);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(8, 8, 2380, 460), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    return TextHeight(image, image.rect()) * 25.4 / kFine;
}

// Where a page differs from the chart's one pale colour: by more than the half of a line's
// contrast with it.
using PixelTest = std::function<bool(QRgb page, QRgb chart)>;
bool Changed(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) >= 90;
}

// The stretch of a printed page about `area` (in pixels of the page rendered at kRenderDpi),
// rendered again at kFineDpi.
QImage FineStretch(const std::string& pdf, const QRectF& area, const std::string& png)
{
    const QRect fine = QRectF(area.topLeft() * (kFineDpi / kRenderDpi), area.size() * (kFineDpi / kRenderDpi)).toRect();
    RunCommand("pdftoppm -r " + std::to_string(int(kFineDpi)) + " -x " + std::to_string(fine.x()) + " -y " +
               std::to_string(fine.y()) + " -W " + std::to_string(fine.width()) + " -H " + std::to_string(fine.height()) +
               " -singlefile -png '" + pdf + "' '" + png + "'");
    return QImage(QString::fromStdString(png + ".png")).convertToFormat(QImage::Format_RGB32);
}

// The width in millimetres of the line the objects drew from `a` to `b` (points of the page
// rendered at kRenderDpi) over the chart's colour, measured between the fractions `from` and
// `to` of its length on the page rendered finely: at fifteen places along it, the run of
// pixels of the line (changed, or as `line` says) straight down across the line nearest its
// course, times the cosine of its slope; the median of the runs found. 0 when fewer than five
// are found.
double LineWidthMm(const std::string& pdf, QRgb chart, QPointF a, QPointF b, double from, double to,
                   const std::string& scratch, const PixelTest& line = Changed)
{
    const QPointF p = a + (b - a) * from, q = a + (b - a) * to;
    const QRectF area = QRectF(p, q).normalized().adjusted(-8, -8, 8, 8);
    const QImage page = FineStretch(pdf, area, scratch);
    if (page.isNull()) return 0;
    const double k = kFineDpi / kRenderDpi;
    const QPointF origin = QPointF(QRectF(area.topLeft() * k, area.size() * k).toRect().topLeft());
    const double cosine = std::abs(b.x() - a.x()) / std::hypot(b.x() - a.x(), b.y() - a.y());
    std::vector<int> runs;
    for (int i = 0; i < 15; ++i) {
        const QPointF at = (p + (q - p) * ((i + 0.5) / 15)) * k - origin;
        const int x = int(at.x()), y0 = int(at.y());
        if (x < 0 || x >= page.width()) continue;
        const auto changed = [&](int y) { return y >= 0 && y < page.height() && line(page.pixel(x, y), chart); };
        std::optional<int> seed;
        for (int d = 0; d <= 40 && !seed; ++d)
            for (const int y : {y0 - d, y0 + d})
                if (!seed && changed(y)) seed = y;
        if (!seed) continue;
        int top = *seed, bottom = *seed;
        while (changed(top - 1)) --top;
        while (changed(bottom + 1)) ++bottom;
        runs.push_back(bottom - top + 1);
    }
    if (runs.size() < 5) return 0;
    std::nth_element(runs.begin(), runs.begin() + std::ptrdiff_t(runs.size() / 2), runs.end());
    return runs[runs.size() / 2] * cosine * 25.4 / kFineDpi;
}

// The width in millimetres of what the objects drew over the chart's colour about `centre` (a
// point of the page rendered at kRenderDpi) within `reach` pixels of it, measured finely.
double BlotWidthMm(const std::string& pdf, QRgb chart, QPointF centre, double reach, const std::string& scratch)
{
    const QRectF area(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    const QImage page = FineStretch(pdf, area, scratch);
    if (page.isNull()) return 0;
    QRect found;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (Changed(page.pixel(x, y), chart)) found |= QRect(x, y, 1, 1);
    return found.width() * 25.4 / kFineDpi;
}

// A symbol on a screen of the nominal resolution: the width of its pixels of `colour`, mm.
double ScreenSymbolWidthMm(const CBuoys& buoys, int kind, int symbol, int size, const std::function<bool(QRgb)>& colour)
{
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    buoys.Draw(painter, POINT{40, 40}, kind, symbol, size);
    painter.end();
    return Extent(image, image.rect(), colour).width() * 25.4 / kScreenDpi;
}

class ChartPrintOut : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    QSettings profile{QString::fromStdString((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;
    TempDir pages;

    void SetUp() override
    {
        ProgramOptions = ProgramOptionsDef{};
        ASSERT_TRUE(SaveProgramOptions());
        CQuorlView::UseForChartWindows();
        UseLoopbackUdpPort();
        // A chart of one pale colour whose coverage is a hexagon inside its image: the
        // positions of the hexagon's corners are read from the chart written without them.
        const std::string path = GetChartGtxPath("1111");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        ASSERT_TRUE(chartfile::WriteChartFile(path, Flat(charttest::PlacedChart("1111", 25000, kChartWidth, kChartHeight)),
                                              &error))
            << error;
        std::vector<chartfile::ReferencePoint> corners;
        {
            CGeoTiffChart bare;
            ASSERT_EQ(bare.Open(path), 1);
            for (const QPoint& p : kCoverage) {
                double x = p.x(), y = p.y();
                ASSERT_EQ(bare.ImageToGeographic(x, y), 1);
                constexpr double kRadians = std::numbers::pi / 180;
                corners.push_back({double(p.x()), double(p.y()), x * kRadians, y * kRadians});
            }
        }
        ASSERT_TRUE(chartfile::WriteChartFile(
            path, Flat(charttest::PlacedChart("1111", 25000, kChartWidth, kChartHeight, 0, 0, corners)), &error))
            << error;
    }
    void TearDown() override
    {
        CQuorlView::SetPrintDialogs(nullptr, nullptr);
        SetChartViewFactory(nullptr);
        ProgramOptions = ProgramOptionsDef{};
    }

    static chartfile::ChartFileRecipe Flat(chartfile::ChartFileRecipe recipe)
    {
        for (int i = 0; i < 256; ++i) {
            recipe.colourMap[std::size_t(i)] = 170 * 257;
            recipe.colourMap[std::size_t(256 + i)] = 200 * 257;
            recipe.colourMap[std::size_t(512 + i)] = 230 * 257;
        }
        recipe.fillRow = [](int, uint8_t* bytes) { std::fill(bytes, bytes + kChartWidth, uint8_t(0)); };
        return recipe;
    }
};

// One page as printed and rendered, with the means of finding a position on it.
struct PrintedPage {
    std::string pdf;
    QImage image;
    std::string text;
    std::function<QPointF(const tagXY&)> at;  // a position's point on the rendered page
    QPolygonF coverage;                       // the chart's coverage on the rendered page
    QRectF title;                             // the title block on the rendered page
};

}  // namespace

TEST_F(ChartPrintOut, EveryObjectPrintsAtItsScreenSizeInsideTheChartUnderAFullTitleBlock)
{
    CMainFrame frame(nullptr, &profile);
    // The program's wiring of the families the page prints.
    ConnectFrameChartViewLinks(frame);
    ConnectFrameMeasuringLayers(frame);
    ConnectAisLayers(ChartLayers(), *frame.GetAis());
    struct Unwired {
        ~Unwired()
        {
            ChartLayers().Clear();
            ChartPrintLayers() = {};
        }
    } unwired;
    frame.resize(1000, 800);
    frame.show();
    frame.OpenStartCharts();
    ASSERT_NE(frame.GetActiveChartFrame(), nullptr);
    CQuorlView* view = frame.GetActiveChartFrame()->GetQuorlView();
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    const auto position = [&](const QPoint& p) {
        tagXY at{};
        EXPECT_TRUE(view->PositionAt(p, at, true)) << p.x() << "," << p.y();
        return at;
    };

    // The scene. The program's lists outlive the frame: they are emptied at the end.
    CWaypointList& waypoints = *frame.GetWaypointList();
    CRouteList& routes = *frame.GetRouteList();
    CBoundaryList& boundaries = *frame.GetBoundaryList();
    waypoints.RemoveAll();
    routes.RemoveAll();
    boundaries.RemoveAll();
    waypoints.symbolSize = routes.symbolSize = 2;  // the normal size
    CWaypoint w;
    w.name = "Hg Wpt";
    w.position = position(kWaypointAt);
    w.symbol = 7;  // red circle
    w.labelMode = 1;
    ASSERT_EQ(waypoints.Add(w), 1);
    CWaypoint edge;
    edge.name = "Edge";
    edge.position = position(kEdgeWaypointAt);
    edge.symbol = 16;  // north cardinal, black over yellow
    edge.labelMode = 0;
    ASSERT_EQ(waypoints.Add(edge), 1);
    CRoute route;
    route.name = "Passage";
    for (std::size_t i = 0; i < kRoutePointsAt.size(); ++i) {
        CWaypoint p;
        p.name = "Hg Rp" + std::to_string(i + 1);
        p.position = position(kRoutePointsAt[i]);
        p.symbol = 28;  // orange diamond
        p.labelMode = 1;
        route.AppendPoint(p);
    }
    route.SetColour(0xFF0000, true);  // blue lines
    route.active = true;
    ASSERT_EQ(routes.Add(route), 1);
    CBoundary boundary;
    for (const QPoint& p : kBoundaryAt) {
        BoundaryMarkDef mark;
        mark.position = position(p);
        mark.labelMode = 1;
        boundary.AddMark(mark);
    }
    boundary.filled = false;  // its outline alone: an edge is measured
    ASSERT_EQ(boundaries.Add(boundary), 1);
    CDividerList& dividers = *frame.GetDividerList();
    CDivider divider;
    const tagXY from = position(kDividerFrom), to = position(kDividerTo);
    divider.SetEnd(&from, 0);
    divider.SetEnd(&to, 1);
    ASSERT_GE(dividers.Add(divider), 1);
    CEblList& bearings = GetEblList();
    ASSERT_EQ(bearings.AddLine(), 1);
    for (const QPoint& p : {kBearingFrom, kBearingTo}) {
        EblPointDef point{};
        point.position = position(p);
        ASSERT_EQ(bearings.AddPoint(point, bearings.GetCount()), 1);
    }
    CVessel& vessel = *frame.GetVessel();
    vessel.position = position(kVesselAt);
    vessel.visible = true;
    vessel.rings.settings.drawRings = true;
    vessel.rings.settings.rangeUnits = 2;  // three rings 200 m apart: some 31 pixels of the chart
    vessel.rings.settings.radiusMetres = 200;
    vessel.rings.settings.ringCount = 3;
    // Under way at 100 degrees: its course predictor, without ticks, runs between the rings.
    vessel.projectedCourse = true;
    vessel.cog = 100 * std::numbers::pi / 180;
    vessel.sog = 4;
    vessel.predictorDuration = 6;  // 0.4 NM: some 115 pixels of the chart
    vessel.tickRatio = 0;
    vessel.UpdatePredictors();
    CAis& ais = *frame.GetAis();
    ais.settings.showPredictor = true;
    ais.settings.trail.enable = ais.settings.trail.show = true;
    for (const QPoint& p : {kAisTrailAt, kAisTargetAt}) {
        const tagXY target = position(p);
        ais.DecodeSentence(ais_test::Sentence(ais_test::Type1(235000001, target.y * 180 / std::numbers::pi,
                                                              target.x * 180 / std::numbers::pi, 10.0, 90.0, 90)),
                           nullptr);
    }

    CGeoTiffChart& chart = view->GetDocument()->m_chart;
    const tagXY aisAt = position(kAisTargetAt), aisAhead = position(kAisTargetAt + QPoint(40, 0));
    const tagXY aisTrail = position(kAisTrailAt);
    // A short stretch of the second ring (400 m out), between the north and the north-east
    // sector lines and clear of the rings' labels: from 18 to 28 degrees.
    const auto onRing = [&](double degrees) {
        tagXY at{};
        EXPECT_TRUE(GlobalSpheroid().GetGreatCirclePosition(vessel.position.y, vessel.position.x, 400,
                                                            degrees * std::numbers::pi / 180, &at.y, &at.x));
        return at;
    };
    const tagXY ringFrom = onRing(18), ringTo = onRing(28);
    const double waypointWidth =
        ScreenSymbolWidthMm(*frame.GetBuoys(), BUOYS_WAYPOINT, 7, waypoints.symbolSize, IsRed);
    const double routePointWidth =
        ScreenSymbolWidthMm(*frame.GetBuoys(), BUOYS_ROUTE_POINT, 28, routes.symbolSize, IsOrange);
    // A label shows the name, with All Labels the position as well.
    const auto labelText = [](const CWaypoint& point, int mode) {
        std::string text = point.name;
        if (mode == PrintOptionsDef::kAllLabels)
            text += "\n" + FormatAngle(point.position.y, ANGLE_LATITUDE, ANGLE_DM) + " " +
                    FormatAngle(point.position.x, ANGLE_LONGITUDE, ANGLE_DM);
        return platform::qt::FromWindows1252(text);
    };
    const double dividerText =
        ScreenTextHeightMm(platform::qt::FromWindows1252(DividerMiddleLabel(*dividers.GetAt(dividers.GetCount()), nullptr, nullptr)));
    ASSERT_GT(waypointWidth, 2.0);

    // A page printed with the options given, at the printer's resolution.
    const auto print = [&](const PrintOptionsDef& chosen, int dpi, const std::string& name) {
        PrintedPage page;
        page.pdf = (pages.path() / (name + ".pdf")).string();
        const std::string pdf = page.pdf;
        CQuorlView::SetPrintDialogs(
            [chosen](PrintOptionsDef& options) {
                options = chosen;
                return true;
            },
            [pdf, dpi](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(QString::fromStdString(pdf));
                printer.setResolution(dpi);
                printer.setPageSize(QPageSize(QPageSize::A4));
                printer.setPageOrientation(QPageLayout::Landscape);
                printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
                return true;
            });
        EXPECT_EQ(view->PrintChart(true), 1);
        // Every layer put the print scale back: the screen draws its lines as before.
        EXPECT_EQ(PrintLineFactor(), 1.0);
        EXPECT_EQ(SymbolPrintScale(), 1.0);
        QPrinter& printer = CQuorlView::ProgramPrinter();
        const std::string png = (pages.path() / name).string();
        RunCommand("pdftoppm -r " + std::to_string(int(kRenderDpi)) + " -singlefile -png '" + pdf + "' '" + png + "'");
        page.image = QImage(QString::fromStdString(png + ".png")).convertToFormat(QImage::Format_RGB32);
        page.text = RunCommand("pdftotext -layout '" + pdf + "' -");
        const double k = kRenderDpi / printer.resolution();
        const QPointF margin = printer.pageLayout().paintRect(QPageLayout::Inch).topLeft() * kRenderDpi;
        const auto onPage = [k, margin](double x, double y) { return QPointF(x * k, y * k) + margin; };
        chart.SetPrinting(true);
        chart.SetPrintRelative(1);
        std::vector<QPointF> corners;
        for (const GeoPixPtDef& p : chart.m_referencePoints) {
            const double at[2] = {p.longitude, p.latitude};
            POINT point;
            if (chart.GeoToScreen(at, &point, 0) == 1) page.coverage << onPage(point.x, point.y);
        }
        chart.SetPrinting(false);
        page.at = [&chart, onPage](const tagXY& where) {
            chart.SetPrinting(true);
            chart.SetPrintRelative(1);
            const double at[2] = {where.x, where.y};
            POINT point{};
            chart.GeoToScreen(at, &point, 0);
            chart.SetPrinting(false);
            return onPage(point.x, point.y);
        };
        const QRect frameRect(QPoint(0, 0), QSize(printer.width(), printer.height()));
        page.title = QRectF(onPage(frameRect.left(), frameRect.top()),
                            onPage(frameRect.right(), frameRect.top() + frameRect.height() / 8));
        return page;
    };
    const auto mm = [](double pixels) { return pixels * 25.4 / kRenderDpi; };
    const double renderPerScreenMm = kRenderDpi / 25.4;

    for (const int dpi : {600, 1200}) {
        PrintOptionsDef none;
        const PrintedPage bare = print(none, dpi, "bare-" + std::to_string(dpi));
        ASSERT_FALSE(bare.image.isNull());
        ASSERT_EQ(bare.coverage.size(), int(kCoverage.size()));
        // The chart is of one colour: what differs from it on a page, the objects drew.
        const QRgb chartColour = bare.image.pixel(bare.at(vessel.position).toPoint());

        for (const int mode : {PrintOptionsDef::kDefaults, PrintOptionsDef::kAllLabels, PrintOptionsDef::kNoLabels}) {
            SCOPED_TRACE("printed at " + std::to_string(dpi) + " dpi, label mode " + std::to_string(mode));
            PrintOptionsDef options;
            options.LabelMode = mode;
            options.Waypoints = options.Routes = options.Boundaries = options.Dividers = options.BearingLines = true;
            options.Vessel = options.VesselRangeRings = options.AnchorAlarms = options.ManOverboard = true;
            options.AisTargets = true;
            const PrintedPage page = print(options, dpi, "page-" + std::to_string(dpi) + "-" + std::to_string(mode));
            ASSERT_EQ(page.image.size(), bare.image.size());

            // Whatever the objects changed lies inside the chart's coverage (a pixel's blur
            // along its edge aside): nothing on the title block, the frame or the margins.
            QPainterPath inside;
            inside.addPolygon(page.coverage);
            inside.closeSubpath();
            QPainterPathStroker edge;
            edge.setWidth(5);
            const QPainterPath allowed = inside.united(edge.createStroke(inside));
            int outside = 0, changed = 0;
            QPoint firstOutside;
            for (int y = 0; y < page.image.height(); ++y)
                for (int x = 0; x < page.image.width(); ++x) {
                    const QRgb a = page.image.pixel(x, y), b = bare.image.pixel(x, y);
                    if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 60)
                        continue;
                    ++changed;
                    if (!allowed.contains(QPointF(x + 0.5, y + 0.5)) && !outside++) firstOutside = QPoint(x, y);
                }
            EXPECT_GT(changed, 1000) << "the objects are printed";
            EXPECT_EQ(outside, 0) << "first at " << firstOutside.x() << "," << firstOutside.y();

            // The waypoint's symbol and the route points' symbols at their screen size.
            const QPointF wpt = page.at(w.position);
            const int reach = int(8 * renderPerScreenMm);  // 8 mm about the point
            const QRect around(int(wpt.x()) - reach, int(wpt.y()) - reach, 2 * reach, 2 * reach);
            const double printedWaypoint = mm(Extent(page.image, around, IsRed).width());
            EXPECT_NEAR(printedWaypoint, waypointWidth, kTolerance * waypointWidth);
            const QPointF rp = page.at(route.GetPointAt(1)->waypoint.position);
            const QRect aroundRp(int(rp.x()) - reach, int(rp.y()) - reach, 2 * reach, 2 * reach);
            const double printedRoutePoint = mm(Extent(page.image, aroundRp, IsOrange).width());
            EXPECT_NEAR(printedRoutePoint, routePointWidth, kTolerance * routePointWidth);

            // The labels' type: the waypoint's and the route point's labels stand up and to the
            // right of their points, unless no labels are printed.
            const QRect upRight(int(wpt.x()), int(wpt.y()) - reach, 3 * reach, reach);
            const QRect label = WhiteBox(page.image, wpt.toPoint(), upRight);
            const QRect upRightRp(int(rp.x()), int(rp.y()) - reach, 3 * reach, reach);
            const QRect rpLabel = WhiteBox(page.image, rp.toPoint(), upRightRp);
            double printedText = 0, printedRpText = 0, waypointText = 0, routePointText = 0;
            if (mode == PrintOptionsDef::kNoLabels) {
                EXPECT_LT(label.height(), 3) << "no label";
                EXPECT_LT(rpLabel.height(), 3) << "no label";
            } else {
                printedText = mm(TextHeight(page.image, label));
                printedRpText = mm(TextHeight(page.image, rpLabel));
                waypointText = ScreenTextHeightMm(labelText(w, mode));
                routePointText = ScreenTextHeightMm(labelText(route.GetPointAt(1)->waypoint, mode));
                EXPECT_NEAR(printedText, waypointText, kTolerance * waypointText);
                EXPECT_NEAR(printedRpText, routePointText, kTolerance * routePointText);
            }

            // The divider's middle label, whatever the label mode.
            const QPointF middle = (page.at(from) + page.at(to)) / 2;
            const QRect aroundMiddle(int(middle.x()) - 3 * reach, int(middle.y()) - reach / 2, 6 * reach, reach);
            const QRect dividerLabel = WhiteBox(page.image, middle.toPoint(), aroundMiddle);
            const double printedDividerText = mm(TextHeight(page.image, dividerLabel));
            EXPECT_NEAR(printedDividerText, dividerText, kTolerance * dividerText);

            // The title block: the logo's colours at its left, the program and the company.
            const QRectF& t = page.title;
            const double e = 2 * std::floor(t.width() / 3);
            const QRect logoArea = QRectF(t.left() + e / 10, t.top(), e / 3 - e / 10, t.height()).toRect();
            int logo = 0;
            for (int y = logoArea.top(); y <= logoArea.bottom(); ++y)
                for (int x = logoArea.left(); x <= logoArea.right(); ++x) logo += IsNavy(page.image.pixel(x, y));
            EXPECT_GT(logo, 200) << "the logo's navy pixels";
            EXPECT_NE(page.text.find("app_tests"), std::string::npos) << page.text;
            EXPECT_NE(page.text.find("Calvento Mapvine Limited"), std::string::npos) << page.text;

            std::printf("[ measured ] %d dpi, label mode %d: waypoint %.2f mm (screen %.2f), route point %.2f mm "
                        "(screen %.2f), waypoint label text %.2f mm (screen %.2f), route point label text %.2f mm "
                        "(screen %.2f), divider label text %.2f mm (screen %.2f)\n",
                        dpi, mode, printedWaypoint, waypointWidth, printedRoutePoint, routePointWidth, printedText,
                        waypointText, printedRpText, routePointText, printedDividerText, dividerText);

            // The widths of lines and dots, once a resolution (the label mode changes none):
            // a route leg, a boundary edge, the AIS target's (dashed) predictor and a dot of its
            // trail, the vessel's course predictor, a range ring and a label's frame, each
            // against its width on the screen. The stretches measured keep clear of labels,
            // symbols and other lines.
            if (mode != PrintOptionsDef::kDefaults) continue;
            const auto lineWidth = [&](const tagXY& a, const tagXY& b, double from, double to, const char* what) {
                return LineWidthMm(page.pdf, chartColour, page.at(a), page.at(b), from, to,
                                   (pages.path() / (std::string(what) + "-" + std::to_string(dpi))).string());
            };
            const double screenPixel = 25.4 / kScreenDpi;
            const double legScreen = std::max<int>(route.routePen.width, 1) * screenPixel;
            const double leg = lineWidth(route.GetPointAt(1)->waypoint.position, route.GetPointAt(2)->waypoint.position,
                                         0.15, 0.3, "leg");
            EXPECT_NEAR(leg, legScreen, kTolerance * legScreen) << "route leg";
            const double edgeScreen = screenPixel;  // the outline's one-pixel pen
            const double edgeWidth = lineWidth(boundary.marks[0].position, boundary.marks[1].position, 0.45, 0.7, "edge");
            EXPECT_NEAR(edgeWidth, edgeScreen, kTolerance * edgeScreen) << "boundary edge";
            const double predictorScreen = std::max<int>(ais.GetDrawingStyle().predictorPen.width, 1) * screenPixel;
            const double predictor = lineWidth(aisAt, aisAhead, 0.6, 0.95, "predictor");
            EXPECT_NEAR(predictor, predictorScreen, kTolerance * predictorScreen) << "AIS predictor";
            const double vesselScreen = std::max<int>(vessel.coursePredictorPen.width, 1) * screenPixel;
            const double vesselLine = lineWidth(vessel.position, vessel.coursePredictorEnd, 0.33, 0.48, "vessel");
            EXPECT_NEAR(vesselLine, vesselScreen, kTolerance * vesselScreen) << "vessel's course predictor";
            const double ringScreen = std::max(vessel.rings.settings.lineWidth, 1) * screenPixel;
            const double ring = lineWidth(ringFrom, ringTo, 0, 1, "ring");
            EXPECT_NEAR(ring, ringScreen, kTolerance * ringScreen) << "range ring";
            // The waypoint label's frame, a one-pixel line along the top of its box.
            const double frameWidth =
                LineWidthMm(page.pdf, chartColour, QPointF(label.left(), label.top() - 1),
                            QPointF(label.right(), label.top() - 1), 0.3, 0.7,
                            (pages.path() / ("frame-" + std::to_string(dpi))).string(),
                            [](QRgb ink, QRgb) { return IsDark(ink); });
            EXPECT_NEAR(frameWidth, screenPixel, kTolerance * screenPixel) << "label frame";
            // A dot of radius r with its one-pixel pen covers 2 r + 1 pixels on the screen.
            const double dotScreen = (2 * kAisTrailDotRadius + 1) * screenPixel;
            const double dot = BlotWidthMm(page.pdf, chartColour, page.at(aisTrail), 3 * renderPerScreenMm,
                                           (pages.path() / ("dot-" + std::to_string(dpi))).string());
            EXPECT_NEAR(dot, dotScreen, kTolerance * dotScreen) << "AIS trail dot";

            std::printf("[ measured ] %d dpi: route leg %.3f mm (screen %.3f), boundary edge %.3f mm (screen %.3f), "
                        "AIS predictor %.3f mm (screen %.3f), AIS trail dot %.3f mm (screen %.3f), vessel's course "
                        "predictor %.3f mm (screen %.3f), range ring %.3f mm (screen %.3f), label frame %.3f mm "
                        "(screen %.3f)\n",
                        dpi, leg, legScreen, edgeWidth, edgeScreen, predictor, predictorScreen, dot, dotScreen,
                        vesselLine, vesselScreen, ring, ringScreen, frameWidth, screenPixel);
        }
    }

    waypoints.RemoveAll();
    routes.RemoveAll();
    boundaries.RemoveAll();
    while (bearings.GetCount() > 0) bearings.Remove(bearings.GetCount());
    frame.StopEverything();
}
