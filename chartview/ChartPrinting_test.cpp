#include "chartview/ChartPrinting.h"

#include "charts/qt/DemoChartTestSupport.h"
#include "foundation/ProgramOptions.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

using chartviewtest::DemoChartTest;
using quorl::test::RunCommand;
using quorl::test::TempDir;

struct PrintHooksReset {
    ~PrintHooksReset() { ChartPrintLayers() = {}; }
};

}  // namespace

TEST(ChartPrintGeometry, LargePaperIsLimitedToAnA2Frame)
{
    struct Case {
        int widthMm, heightMm;
        bool portrait;
        QRect frame;
    } cases[] = {
        // A0 portrait at 10 pixels per millimetre: a centred 420 x 594 mm frame.
        {841, 1189, true, QRect(4205 - 2100, 5945 - 2970, 4200, 5940)},
        // A0 landscape: 594 x 420 mm.
        {1189, 841, false, QRect(5945 - 2970, 4205 - 2100, 5940, 4200)},
        // A3: the whole printable area.
        {297, 420, true, QRect(0, 0, 2970, 4200)},
        // A2 itself: the whole printable area.
        {420, 594, true, QRect(0, 0, 4200, 5940)},
    };
    for (const Case& c : cases) {
        const PrintPageGeometryDef g =
            ComputePrintPageGeometry(QRect(0, 0, c.widthMm * 10, c.heightMm * 10), c.widthMm, c.heightMm, c.portrait);
        EXPECT_EQ(g.pixelsPerMmX, 10);
        EXPECT_EQ(g.frame, c.frame) << c.widthMm << " x " << c.heightMm;
        EXPECT_EQ(g.title.top(), g.frame.top());
        EXPECT_EQ(g.title.height(), g.frame.height() / 8);
        // The chart below the title, 2.5 mm (25 pixels) in from every side.
        EXPECT_EQ(g.chart.left(), g.frame.left() + 25);
        EXPECT_EQ(g.chart.top(), g.title.top() + g.title.height() + 25);
        EXPECT_EQ(g.chart.left() + g.chart.width(), g.frame.left() + g.frame.width() - 25);
        EXPECT_EQ(g.chart.top() + g.chart.height(), g.frame.top() + g.frame.height() - 25);
    }
}

TEST(ChartPrintTitle, TextsAndShrinking)
{
    EXPECT_EQ(PrintChartText("2045", "Solent", true, 75000), "2045 Solent\nDatum: WGS84 Scale: 1:75000");
    EXPECT_EQ(PrintChartText("2045", "Solent", false, 75000), "2045 Solent\nDatum: Unknown Scale: 1:75000");
    const std::string notice = PrintNoticeText("14 December 2026");
    EXPECT_EQ(notice.substr(0, 41), "Note:- This chart has been printed on the");
    EXPECT_NE(notice.find("\nThis chart was reproduced on the 14 December 2026.\n"), std::string::npos);
    EXPECT_EQ(notice.substr(notice.size() - 5), "2026.");

    // The three sizes shrink together; after the twelfth step they stay.
    EXPECT_EQ(FitFontSizes({18, 16, 12}, [](const std::vector<int>& s) { return s[0] <= 15; }),
              (std::vector<int>{15, 13, 9}));
    int asked = 0;
    EXPECT_EQ(FitFontSizes({18, 16, 12}, [&](const std::vector<int>&) { return ++asked, false; }),
              (std::vector<int>{6, 4, 1}));
    EXPECT_EQ(asked, 12);
    EXPECT_EQ(PrintLabelOverride(PrintOptionsDef::kDefaults), 0);
    EXPECT_EQ(PrintLabelOverride(PrintOptionsDef::kNoLabels), 1);
    EXPECT_EQ(PrintLabelOverride(PrintOptionsDef::kAllLabels), 2);
}

class ChartPrintingTest : public DemoChartTest {
protected:
    void SetUp() override
    {
        DemoChartTest::SetUp();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((dir.path() / "chart.pdf").string()));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        block.programName = "quorl";
        block.companyName = "Test Company";
        block.chartText = PrintChartText(chart.m_chartNumber, chart.m_title, chart.m_datumFlag == 1, chart.m_scale);
        block.noticeText = PrintNoticeText("14 December 2026");
    }
    std::string Pdf() const { return (dir.path() / "chart.pdf").string(); }

    TempDir dir;
    PrintHooksReset resetHooks;
    QPrinter printer{QPrinter::HighResolution};
    TitleBlockDef block;
    PrintOptionsDef options;
};

TEST_F(ChartPrintingTest, TwoCopiesWithTitleBlockAndObjectsWhereTheWindowShowsThem)
{
    // The object at the window's centre, printed as a blue square on the printed chart.
    POINT centre{200, 150};
    double position[2] = {0, 0};
    ASSERT_EQ(chart.ScreenToGeo(&centre, position), 1);
    std::vector<POINT> printedAt;
    options.Waypoints = true;
    ChartPrintLayers()[static_cast<int>(PrintLayer::Waypoints)] = [&](PrintLayerPassDef& pass) {
        POINT at;
        EXPECT_TRUE(pass.chart->IsPrinting());
        if (pass.chart->GeoToScreen(position, &at, 0) != 1) return 0;
        printedAt.push_back(at);
        pass.painter->fillRect(QRect(at.x - 60, at.y - 60, 120, 120), QColor(0, 0, 255));
        return 1;
    };
    ASSERT_EQ(PrintChartPages(printer, chart, false, options, block, 2), 1);
    EXPECT_FALSE(chart.IsPrinting());
    ASSERT_EQ(printedAt.size(), 2u);

    EXPECT_NE(RunCommand("pdfinfo '" + Pdf() + "'").find("Pages:           2"), std::string::npos);
    const std::string text = RunCommand("pdftotext -layout '" + Pdf() + "' -");
    EXPECT_NE(text.find(chart.m_chartNumber), std::string::npos) << text;
    EXPECT_NE(text.find("Scale: 1:" + std::to_string(chart.m_scale)), std::string::npos) << text;
    EXPECT_NE(text.find("Datum: "), std::string::npos) << text;
    EXPECT_NE(text.find("reproduced on the 14 December 2026."), std::string::npos) << text;

    // The window's part fills the chart area keeping its aspect, centred: the window's centre
    // is the chart area's centre.
    const ChartRect* page = chart.GetPrintRect();
    EXPECT_NEAR(printedAt[0].x, (page->left + page->right) / 2, 3);
    EXPECT_NEAR(printedAt[0].y, (page->top + page->bottom) / 2, 3);
    // The window's 400 x 300 pixels printed at the page's scale.
    EXPECT_NEAR(static_cast<double>(page->right - page->left) / (page->bottom - page->top), 400.0 / 300.0, 0.01);

    // On the rendered page the square is blue and the chart around it is printed.
    const double dpi = 60.0;
    RunCommand("pdftoppm -r 60 -f 1 -l 1 -png '" + Pdf() + "' '" + (dir.path() / "page").string() + "'");
    QImage image(QString::fromStdString((dir.path() / "page-1.png").string()));
    ASSERT_FALSE(image.isNull());
    // Printer pixels start at the margins.
    const double k = dpi / printer.resolution();
    const QPointF margin = printer.pageLayout().paintRect(QPageLayout::Inch).topLeft() * dpi;
    auto pixel = [&](int x, int y) {
        return image.pixelColor(static_cast<int>(x * k + margin.x()), static_cast<int>(y * k + margin.y()));
    };
    const QColor mark = pixel(printedAt[0].x, printedAt[0].y);
    EXPECT_LT(mark.red(), 40);
    EXPECT_GT(mark.blue(), 215);
    const QColor beside = pixel(printedAt[0].x + 600, printedAt[0].y + 600);
    EXPECT_NE(beside, QColor(Qt::white));
    EXPECT_NE(beside, QColor(0, 0, 255));
}

TEST_F(ChartPrintingTest, TitleAndNoticeTextsAreWindows1252)
{
    // Bytes 0x80-0x9F are printable characters in the charts' and settings' 8-bit texts.
    block.chartText = "Chart \x93" "Approaches\x94 \x80 5";
    block.noticeText = "Note:- \x96 printed \x85";
    ASSERT_EQ(PrintChartPages(printer, chart, false, options, block, 1), 1);
    const std::string text = RunCommand("pdftotext -layout '" + Pdf() + "' -");
    EXPECT_NE(text.find("Chart \u201CApproaches\u201D \u20AC 5"), std::string::npos) << text;
    EXPECT_NE(text.find("Note:- \u2013 printed \u2026"), std::string::npos) << text;
}

TEST_F(ChartPrintingTest, AFailingLayerStopsEveryLaterOneAndTheCopies)
{
    options.Waypoints = options.Routes = options.AisTargets = true;
    std::vector<int> called;
    auto& hooks = ChartPrintLayers();
    hooks[static_cast<int>(PrintLayer::Waypoints)] = [&](PrintLayerPassDef&) { return called.push_back(0), -1; };
    hooks[static_cast<int>(PrintLayer::Routes)] = [&](PrintLayerPassDef&) { return called.push_back(1), 1; };
    hooks[static_cast<int>(PrintLayer::AisTargets)] = [&](PrintLayerPassDef&) { return called.push_back(6), 1; };
    EXPECT_EQ(PrintChartPages(printer, chart, true, options, block, 3), -1);
    EXPECT_EQ(called, std::vector<int>{0});
    EXPECT_NE(RunCommand("pdfinfo '" + Pdf() + "'").find("Pages:           1"), std::string::npos);

    // Switched off families are passed over; the AIS targets' result is not chained.
    called.clear();
    options.Waypoints = false;
    hooks[static_cast<int>(PrintLayer::AisTargets)] = [&](PrintLayerPassDef&) { return called.push_back(6), -1; };
    EXPECT_EQ(PrintChartPages(printer, chart, true, options, block, 1), 1);
    EXPECT_EQ(called, (std::vector<int>{1, 6}));
}

// The logo fills its own area to the title block's height on a white ground; the frame's top
// line above it stays as thick as elsewhere along the top.
TEST_F(ChartPrintingTest, TheLogoLeavesTheFramesTopLineWhole)
{
    // A square logo, so that the block's height limits it: navy on white.
    QImage logo(100, 100, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter(&logo).fillRect(QRect(30, 30, 40, 40), QColor(0, 0, 128));
    block.logo = logo;
    printer.setResolution(300);
    ASSERT_EQ(PrintChartPages(printer, chart, true, options, block, 1), 1);

    // The top of the frame rendered finely, from its left end to the logo's area, left of which
    // the title block draws nothing.
    constexpr double kDpi = 600;
    const QPointF margin = printer.pageLayout().paintRect(QPageLayout::Inch).topLeft() * kDpi;
    const double k = kDpi / printer.resolution();
    const int e = 2 * (printer.width() / 3);
    const int logoX = static_cast<int>((e / 10 + e / 3) / 2 * k), leftX = static_cast<int>(e / 20 * k);
    const QRect strip(static_cast<int>(margin.x()), static_cast<int>(margin.y()) - 20, logoX + 20, 60);
    RunCommand("pdftoppm -r 600 -x " + std::to_string(strip.x()) + " -y " + std::to_string(strip.y()) + " -W " +
               std::to_string(strip.width()) + " -H " + std::to_string(strip.height()) + " -singlefile -png '" + Pdf() +
               "' '" + (dir.path() / "top").string() + "'");
    const QImage top(QString::fromStdString((dir.path() / "top.png").string()));
    ASSERT_FALSE(top.isNull());
    const auto lineRows = [&](int x) {
        int dark = 0;
        for (int y = 0; y < top.height(); ++y) dark += qGray(top.pixel(x, y)) < 128;
        return dark;
    };
    const int besideTheLogo = lineRows(leftX);
    EXPECT_GE(besideTheLogo, 3) << "a line of 2 printer pixels";
    EXPECT_EQ(lineRows(logoX), besideTheLogo) << "above the logo";
}
