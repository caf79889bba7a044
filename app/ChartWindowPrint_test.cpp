// Charts > Print > Print Chart Window while the window shows a part of a larger chart, with the
// vessel, its range rings, compass rose and course predictor across the window's top edge, AIS
// targets north of the window, on its right edge and in its lower-left corner, and a waypoint
// whose label runs past the right edge: on paper nothing of them lies outside the printed
// picture of the window (not on the frame, the title block, the margins or the blank bands
// beside the picture), on A4 portrait and A3 landscape at 300 and 1200 dpi. Each page is
// compared with the same page printed without any layer.

#include "app/ChartPrintTestSupport.h"
#include "app/MainFrame.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "instruments/Ais.h"
#include "instruments/AisTestSupport.h"
#include "instruments/Vessel.h"
#include "instruments/qt/AisLayer.h"
#include "routes/WaypointList.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr int kChartWidth = 2400, kChartHeight = 1800;
constexpr double kRenderDpi = 100;  // the pages are compared at this resolution

class ChartWindowPrint : public printtest::ChartPrintTest {
protected:
    void SetUp() override
    {
        ChartPrintTest::SetUp();
        WriteChart(kChartWidth, kChartHeight);
    }
};

}  // namespace

TEST_F(ChartWindowPrint, LayersStayInsideThePrintedPictureOfTheWindow)
{
    CMainFrame frame(nullptr, &profile);
    printtest::UnwiredLayers unwired;
    ConnectAisLayers(ChartLayers(), *frame.GetAis());
    CQuorlView* view = OpenChartWindow(frame);
    ASSERT_NE(view, nullptr);
    CGeoTiffChart& chart = view->GetDocument()->m_chart;

    // The window on the middle of the chart.
    double middle[2] = {kChartWidth / 2.0, kChartHeight / 2.0};
    ASSERT_EQ(chart.ImageToGeographic(middle[0], middle[1]), 1);
    view->GoToPosition({middle[0] * std::numbers::pi / 180, middle[1] * std::numbers::pi / 180});
    QCoreApplication::processEvents();
    view->grab();  // painted: the scroll position the window shows is settled
    const int w = view->width(), h = view->height();
    ASSERT_GT(w, 300);
    ASSERT_GT(h, 300);
    const auto position = [&](const QPoint& p) {
        tagXY at{};
        EXPECT_TRUE(view->PositionAt(p, at, true)) << p.x() << "," << p.y();
        return at;
    };

    // The vessel below the window's top edge, heading north: its three rings of 300 m (some
    // 46 pixels of the chart each), the compass rose round them and its course predictor run
    // across the edge.
    CVessel& vessel = *frame.GetVessel();
    vessel.position = position({w / 2, 30});
    vessel.visible = true;
    vessel.rings.settings.drawRings = true;
    vessel.rings.settings.rangeUnits = 2;
    vessel.rings.settings.radiusMetres = 300;
    vessel.rings.settings.ringCount = 3;
    vessel.projectedCourse = true;
    vessel.cog = 0;
    vessel.sog = 8;
    vessel.predictorDuration = 6;
    vessel.UpdatePredictors();
    // AIS targets: one north of the window, one on its right edge steaming east, one in its
    // lower-left corner; their labels hang below them.
    CAis& ais = *frame.GetAis();
    ais.settings.showPredictor = true;
    std::uint32_t mmsi = 235000001;
    for (const QPoint& p : {QPoint(w / 2 + 200, -60), QPoint(w - 6, h / 2), QPoint(8, h - 8)}) {
        const tagXY target = position(p);
        ais.DecodeSentence(ais_test::Sentence(ais_test::Type1(mmsi++, target.y * 180 / std::numbers::pi,
                                                              target.x * 180 / std::numbers::pi, 12.0, 90.0, 90)),
                           nullptr);
    }
    // A waypoint at the right edge, its name to the right of it.
    CWaypointList& waypoints = *frame.GetWaypointList();
    waypoints.RemoveAll();
    CWaypoint edge;
    edge.name = "Edge Of The Window";
    edge.position = position({w - 20, h / 3});
    edge.symbol = 7;
    edge.labelMode = 1;
    ASSERT_EQ(waypoints.Add(edge), 1);

    PrintOptionsDef everything;
    everything.Waypoints = everything.Routes = everything.Boundaries = everything.Dividers = true;
    everything.BearingLines = everything.Vessel = everything.VesselRangeRings = everything.AnchorAlarms = true;
    everything.ManOverboard = everything.AisTargets = true;

    const printtest::PaperDef papers[] = {{QPageSize::A4, QPageLayout::Portrait, 300},
                                          {QPageSize::A4, QPageLayout::Portrait, 1200},
                                          {QPageSize::A3, QPageLayout::Landscape, 300},
                                          {QPageSize::A3, QPageLayout::Landscape, 1200}};
    for (const printtest::PaperDef& paper : papers) {
        const std::string name = std::string(paper.size == QPageSize::A4 ? "a4" : "a3") + "-" + std::to_string(paper.dpi);
        SCOPED_TRACE(name);
        const std::string barePdf = (pages.path() / (name + "-bare.pdf")).string();
        const std::string pdf = (pages.path() / (name + ".pdf")).string();
        ASSERT_EQ(printtest::PrintToPdf(*view, false, PrintOptionsDef{}, paper, barePdf), 1);
        ASSERT_EQ(printtest::PrintToPdf(*view, false, everything, paper, pdf), 1);
        // The window's part of the chart was printed, not the whole chart.
        const ChartRect* source = &chart.m_printSourceRect;
        EXPECT_LT(source->right - source->left, kChartWidth / 2);
        EXPECT_GT(source->left, 0);
        EXPECT_GT(source->top, 0);

        const QImage bare = printtest::RenderPage(barePdf, kRenderDpi, (pages.path() / (name + "-bare")).string());
        const QImage page = printtest::RenderPage(pdf, kRenderDpi, (pages.path() / name).string());
        ASSERT_FALSE(page.isNull());
        ASSERT_EQ(page.size(), bare.size());
        // The printed picture on the rendered page, a pixel's blur along its edge allowed.
        const QPrinter& printer = CQuorlView::ProgramPrinter();
        const ChartRect* printed = chart.GetPrintRect();
        const QRectF picture(printtest::OnRenderedPage(printer, kRenderDpi, QPointF(printed->left, printed->top)),
                             printtest::OnRenderedPage(printer, kRenderDpi, QPointF(printed->right, printed->bottom)));
        const QRectF allowed = picture.adjusted(-1.5, -1.5, 1.5, 1.5);
        int inside = 0, outside = 0;
        QPoint firstOutside;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                if (!printtest::Differs(page.pixel(x, y), bare.pixel(x, y))) continue;
                if (allowed.contains(QPointF(x + 0.5, y + 0.5)))
                    ++inside;
                else if (!outside++)
                    firstOutside = QPoint(x, y);
            }
        EXPECT_GT(inside, 1000) << "the layers are printed";
        EXPECT_EQ(outside, 0) << "first at " << firstOutside.x() << "," << firstOutside.y() << ", the picture "
                              << picture.left() << "," << picture.top() << " to " << picture.right() << ","
                              << picture.bottom();
    }

    waypoints.RemoveAll();
    frame.StopEverything();
}
