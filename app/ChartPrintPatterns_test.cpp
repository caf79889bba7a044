// A printed chart (Charts > Print > Print Complete Chart) shows the screen's hatching and the
// vessel's position mark at their screen sizes: a boundary hatched diagonally and the anchor
// watch's cross-hatched circle print with the lines as far apart as the screen shows them (not
// as a tint of printer-pixel cells), and the dot on the vessel's position as large, at 300 and
// at 1200 dpi. The screen is the chart window itself; the page is the PDF read back.

#include "app/ChartPrintTestSupport.h"
#include "app/MainFrame.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "instruments/Vessel.h"
#include "instruments/qt/VesselLayers.h"
#include "platform/qt/Gdi.h"
#include "routes/BoundaryList.h"
#include "routes/qt/BoundaryDrawing.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kChartWidth = 600, kChartHeight = 400;
constexpr double kRenderDpi = 200;  // the hatches are read back at this resolution
constexpr double kMarkDpi = 600;    // and the position mark at this
constexpr double kTolerance = 0.15;

// The boundary, a rectangle of the chart's image; and the vessel, at anchor right of it.
const QRect kBoundary(60, 60, 200, 160);
const QPoint kVesselAt(430, 200);
// The anchor circle's radius in metres (some 60 pixels of the chart) and the stretch of it
// measured, in screen pixels from the vessel: clear of the vessel's symbol.
constexpr double kAnchorRadius = 400;
const QRect kAnchorStretch(20, -15, 30, 30);
// The stretch of the boundary measured: its middle, clear of its edges and marks.
const QRect kBoundaryStretch(110, 100, 100, 80);
// The dot is looked for this far from the vessel's point (screen pixels): clear of the circle
// symbol's outline, of radius 10.
constexpr double kMarkReach = 6;

bool IsDark(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) < 100; }

// The distance in pixels between neighbouring hatch lines crossing the rows of `image` within
// `area`: the median of the steps between the middles of the runs of pixels that differ from
// the chart's colour. 0 when fewer than ten steps are found.
double HatchSpacing(const QImage& image, const QRect& area, QRgb chart)
{
    std::vector<double> steps;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        std::vector<double> middles;
        int start = -1;
        for (int x = inside.left(); x <= inside.right() + 1; ++x) {
            const bool line = x <= inside.right() && printtest::Differs(image.pixel(x, y), chart);
            if (line && start < 0) start = x;
            if (!line && start >= 0) {
                // A run touching the stretch's ends may be cut: only whole runs count.
                if (start > inside.left() && x <= inside.right()) middles.push_back((start + x - 1) / 2.0);
                start = -1;
            }
        }
        for (std::size_t i = 1; i < middles.size(); ++i) steps.push_back(middles[i] - middles[i - 1]);
    }
    if (steps.size() < 10) return 0;
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() / 2), steps.end());
    return steps[steps.size() / 2];
}

// The width in pixels of the dark pixels within `reach` pixels of `centre`.
int DarkWidth(const QImage& image, const QPointF& centre, double reach)
{
    QRect found;
    for (int y = int(centre.y() - reach); y <= int(centre.y() + reach); ++y)
        for (int x = int(centre.x() - reach); x <= int(centre.x() + reach); ++x)
            if (image.rect().contains(x, y) && std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) <= reach &&
                IsDark(image.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
    return found.width();
}

class ChartPrintPatterns : public printtest::ChartPrintTest {
protected:
    void SetUp() override
    {
        ChartPrintTest::SetUp();
        WriteChart(kChartWidth, kChartHeight);
    }
};

}  // namespace

TEST_F(ChartPrintPatterns, HatchesAndThePositionMarkPrintAtTheScreensSize)
{
    CMainFrame frame(nullptr, &profile);
    printtest::UnwiredLayers unwired;
    // The screen's families measured; the page's are the frame's own.
    ConnectVesselLayers(ChartLayers(), {frame.GetVessel(), frame.GetTender(), frame.GetBaseStation(), frame.GetBuoys()});
    ConnectBoundaryLayer(ChartLayers(), ::GetBoundaryList());
    CQuorlView* view = OpenChartWindow(frame);
    ASSERT_NE(view, nullptr);
    CGeoTiffChart& chart = view->GetDocument()->m_chart;
    const auto position = [&](const QPoint& p) {
        tagXY at{};
        EXPECT_TRUE(view->PositionAt(p, at, true)) << p.x() << "," << p.y();
        return at;
    };

    CBoundaryList& boundaries = *frame.GetBoundaryList();
    boundaries.RemoveAll();
    CBoundary boundary;
    for (const QPoint& p : {kBoundary.topLeft(), kBoundary.topRight(), kBoundary.bottomRight(), kBoundary.bottomLeft()}) {
        BoundaryMarkDef mark;
        mark.position = position(p);
        mark.symbol = 0;
        boundary.AddMark(mark);
    }
    boundary.filled = true;
    boundary.fillStyle = platform::qt::kHatchFDiagonal;
    boundary.colour = 0x000000FF;  // red
    ASSERT_EQ(boundaries.Add(boundary), 1);
    CVessel& vessel = *frame.GetVessel();
    vessel.position = position(kVesselAt);
    vessel.visible = true;
    vessel.gpsSymbol = kTargetCircle;  // its mark is a dot of radius 3
    vessel.gpsNodeSize = 0;
    vessel.gpsModeColour = 0x00FF00;
    vessel.rings.settings.drawRings = false;
    vessel.projectedCourse = vessel.projectedHeading = false;
    vessel.SetAnchorWatchRadius(kAnchorRadius);
    vessel.SetAnchorWatch(true);

    // The screen: the window as painted.
    view->Refresh(true, true);
    const QImage screen = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double screenMm = 25.4 / view->logicalDpiX();
    const QRgb chartColour = screen.pixel(kChartWidth - 40, 40);
    const auto onScreen = [&](const tagXY& at) {
        const double p[2] = {at.x, at.y};
        POINT point{};
        EXPECT_EQ(chart.GeoToScreen(p, &point, 0), 1);
        return QPoint(point.x, point.y);
    };
    const QPoint vesselOnScreen = onScreen(vessel.position);
    const QRect boundaryOnScreen(onScreen(position(kBoundaryStretch.topLeft())),
                                 onScreen(position(kBoundaryStretch.bottomRight())));
    const QRect anchorOnScreen = kAnchorStretch.translated(vesselOnScreen);
    const double boundaryScreen = HatchSpacing(screen, boundaryOnScreen, chartColour) * screenMm;
    const double anchorScreen = HatchSpacing(screen, anchorOnScreen, chartColour) * screenMm;
    const double markScreen = DarkWidth(screen, QPointF(vesselOnScreen) + QPointF(0.5, 0.5), kMarkReach) * screenMm;
    ASSERT_NEAR(boundaryScreen, 8 * screenMm, 0.5 * screenMm) << "the screen's hatch cell";
    ASSERT_NEAR(anchorScreen, 8 * screenMm, 0.5 * screenMm);
    ASSERT_NEAR(markScreen, 7 * screenMm, 1.01 * screenMm) << "a dot of radius 3 with its one-pixel pen";

    PrintOptionsDef options;
    options.Boundaries = options.Vessel = options.AnchorAlarms = true;
    for (const int dpi : {300, 1200}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        const std::string pdf = (pages.path() / ("page-" + std::to_string(dpi) + ".pdf")).string();
        ASSERT_EQ(printtest::PrintToPdf(*view, true, options, {QPageSize::A4, QPageLayout::Landscape, dpi}, pdf), 1);
        const QPrinter& printer = CQuorlView::ProgramPrinter();
        // A position's point on the page rendered at `renderDpi`.
        const auto onPage = [&](const tagXY& at, double renderDpi) {
            chart.SetPrinting(true);
            chart.SetPrintRelative(1);
            const double p[2] = {at.x, at.y};
            POINT point{};
            chart.GeoToScreen(p, &point, 0);
            chart.SetPrinting(false);
            return printtest::OnRenderedPage(printer, renderDpi, QPointF(point.x, point.y));
        };
        // A stretch of the page about a rectangle of it (pixels of the page rendered at
        // `renderDpi`), rendered, with its corner on the page.
        struct Stretch {
            QImage image;
            QPointF corner;
            QRect Within(const QRectF& area) const { return area.translated(-corner).toAlignedRect(); }
        };
        const auto stretch = [&](const QRectF& area, double renderDpi, const std::string& name) {
            const QRect rendered = area.toAlignedRect().adjusted(-4, -4, 4, 4);
            return Stretch{printtest::RenderPage(pdf, renderDpi, (pages.path() / (name + std::to_string(dpi))).string(),
                                                 rendered),
                           QPointF(rendered.topLeft())};
        };
        const double pageMm = 25.4 / kRenderDpi;
        const QRectF boundaryArea(onPage(position(kBoundaryStretch.topLeft()), kRenderDpi),
                                  onPage(position(kBoundaryStretch.bottomRight()), kRenderDpi));
        const Stretch boundaryPage = stretch(boundaryArea, kRenderDpi, "boundary-");
        const double boundaryPrinted =
            HatchSpacing(boundaryPage.image, boundaryPage.Within(boundaryArea), chartColour) * pageMm;
        // The anchor stretch, from the vessel's point by the screen's pixels in millimetres.
        const QPointF vesselOnPage = onPage(vessel.position, kRenderDpi);
        const double pagePerScreen = screenMm / pageMm;
        const QRectF anchorArea(vesselOnPage + QPointF(kAnchorStretch.topLeft()) * pagePerScreen,
                                QSizeF(kAnchorStretch.size()) * pagePerScreen);
        const Stretch anchorPage = stretch(anchorArea, kRenderDpi, "anchor-");
        const double anchorPrinted = HatchSpacing(anchorPage.image, anchorPage.Within(anchorArea), chartColour) * pageMm;
        // The mark, finely.
        const double markReach = kMarkReach * screenMm * kMarkDpi / 25.4;
        const QPointF markAt = onPage(vessel.position, kMarkDpi);
        const Stretch markPage =
            stretch(QRectF(markAt - QPointF(markReach, markReach), QSizeF(2 * markReach, 2 * markReach)), kMarkDpi, "mark-");
        const double markPrinted = DarkWidth(markPage.image, markAt - markPage.corner, markReach) * 25.4 / kMarkDpi;

        EXPECT_NEAR(boundaryPrinted, boundaryScreen, kTolerance * boundaryScreen) << "boundary's hatch";
        EXPECT_NEAR(anchorPrinted, anchorScreen, kTolerance * anchorScreen) << "anchor circle's hatch";
        EXPECT_NEAR(markPrinted, markScreen, kTolerance * markScreen) << "vessel's position mark";
        std::printf("[ measured ] %d dpi: boundary hatch %.2f mm (screen %.2f), anchor hatch %.2f mm (screen %.2f), "
                    "position mark %.2f mm (screen %.2f)\n",
                    dpi, boundaryPrinted, boundaryScreen, anchorPrinted, anchorScreen, markPrinted, markScreen);
    }

    boundaries.RemoveAll();
    frame.StopEverything();
}
