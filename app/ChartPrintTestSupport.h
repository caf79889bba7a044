#pragma once
// For tests that print through the chart view's print commands, as the skipper does: a chart
// of one pale colour whose coverage is a given polygon of its image, the page printed to a PDF
// at a printer's resolution on a chosen paper, and the page (or a stretch of it) read back
// with pdftoppm.

#include "app/AppTestSupport.h"
#include "app/ChildFrame.h"
#include "app/FrameChartViewLinks.h"
#include "app/MainFrame.h"
#include "charts/CatalogueTestCharts.h"
#include "charts/ChartNames.h"
#include "charts/GeoTiffChart.h"
#include "charts/qt/ChartLayers.h"
#include "charts/qt/ChartWindows.h"
#include "chartview/ChartPrinting.h"
#include "chartview/QuorlView.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ProgramOptions.h"
#include "outside/notifex/RecordingSink.h"
#include "platform/qt/Text1252.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPoint>
#include <QPrinter>
#include <QRectF>
#include <QSettings>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace printtest {

// Writes the catalogue chart `number` (1:25000) of `width` by `height` pixels in one pale
// colour, whose coverage is `coverage` (image pixels): the positions of its corners are read
// from the chart written without them.
inline bool WriteFlatChart(const std::string& number, int width, int height, const std::vector<QPoint>& coverage,
                           std::string* error)
{
    const auto flat = [width](chartfile::ChartFileRecipe recipe) {
        for (int i = 0; i < 256; ++i) {
            recipe.colourMap[std::size_t(i)] = 170 * 257;
            recipe.colourMap[std::size_t(256 + i)] = 200 * 257;
            recipe.colourMap[std::size_t(512 + i)] = 230 * 257;
        }
        recipe.fillRow = [width](int, uint8_t* bytes) { std::fill(bytes, bytes + width, uint8_t(0)); };
        return recipe;
    };
    const std::string path = GetChartGtxPath(number);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (!chartfile::WriteChartFile(path, flat(charttest::PlacedChart(number, 25000, width, height)), error))
        return false;
    std::vector<chartfile::ReferencePoint> corners;
    {
        CGeoTiffChart bare;
        if (bare.Open(path) != 1) return false;
        for (const QPoint& p : coverage) {
            double x = p.x(), y = p.y();
            if (bare.ImageToGeographic(x, y) != 1) return false;
            constexpr double kRadians = std::numbers::pi / 180;
            corners.push_back({double(p.x()), double(p.y()), x * kRadians, y * kRadians});
        }
    }
    return chartfile::WriteChartFile(path, flat(charttest::PlacedChart(number, 25000, width, height, 0, 0, corners)),
                                     error);
}

// What a page is printed on.
struct PaperDef {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    int dpi = 300;
};

// Prints the view's window part (or the complete chart) with the options given, through the
// view's print command with its dialogs answered, into the PDF file. The print command's result.
inline int PrintToPdf(CQuorlView& view, bool complete, const PrintOptionsDef& chosen, const PaperDef& paper,
                      const std::string& pdf)
{
    CQuorlView::SetPrintDialogs(
        [chosen](PrintOptionsDef& options) {
            options = chosen;
            return true;
        },
        [pdf, paper](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(platform::qt::FromFileName(pdf));
            printer.setResolution(paper.dpi);
            printer.setPageSize(QPageSize(paper.size));
            printer.setPageOrientation(paper.orientation);
            printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
            return true;
        });
    return view.PrintChart(complete);
}

// A printer's point (printer pixels from the printable area's corner) on the page rendered at
// `dpi`.
inline QPointF OnRenderedPage(const QPrinter& printer, double dpi, const QPointF& at)
{
    const QPointF margin = printer.pageLayout().paintRect(QPageLayout::Inch).topLeft() * dpi;
    return at * (dpi / printer.resolution()) + margin;
}

// The page of the PDF rendered at `dpi`, or only the stretch `area` of it (pixels of the page
// at that resolution); `scratch` names the picture file, without its extension.
inline QImage RenderPage(const std::string& pdf, double dpi, const std::string& scratch, const QRect& area = {})
{
    std::string crop;
    if (!area.isEmpty())
        crop = " -x " + std::to_string(area.x()) + " -y " + std::to_string(area.y()) + " -W " +
               std::to_string(area.width()) + " -H " + std::to_string(area.height());
    quorl::test::RunCommand("pdftoppm -r " + std::to_string(int(dpi)) + crop + " -singlefile -png '" + pdf + "' '" +
                            scratch + "'");
    return QImage(platform::qt::FromFileName(scratch + ".png")).convertToFormat(QImage::Format_RGB32);
}

// Whether two pixels of two pages differ by more than half of a thin line's contrast.
inline bool Differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) >= 60;
}

// Empties the screen's layer table and the print hooks when it goes, before the frame whose
// objects they draw.
struct UnwiredLayers {
    ~UnwiredLayers()
    {
        ChartLayers().Clear();
        ChartPrintLayers() = {};
    }
};

// The program's settings on a drive of the test's own, the UDP input on the loopback, and the
// catalogue chart "1111" written by the test.
class ChartPrintTest : public ::testing::Test {
protected:
    TestSettingsDrive settings;
    QSettings profile{platform::qt::FromFileName((settings.drive.path() / "profile.ini").string()), QSettings::IniFormat};
    notifex::RecordingSink sink;
    quorl::test::TempDir pages;

    void SetUp() override
    {
        ProgramOptions = ProgramOptionsDef{};
        ASSERT_TRUE(SaveProgramOptions());
        CQuorlView::UseForChartWindows();
        UseLoopbackUdpPort();
    }
    void TearDown() override
    {
        CQuorlView::SetPrintDialogs(nullptr, nullptr);
        SetChartViewFactory(nullptr);
        ProgramOptions = ProgramOptionsDef{};
    }
    // The flat chart "1111" whose coverage is its image but for a narrow edge.
    static void WriteChart(int width, int height)
    {
        std::string error;
        ASSERT_TRUE(WriteFlatChart("1111", width, height,
                                   {{10, 10}, {width - 10, 10}, {width - 10, height - 10}, {10, height - 10}}, &error))
            << error;
    }
    // The frame wired as the program wires it for the chart windows and their printing (the
    // test connects the screen's families it needs), shown at 1000 by 800 with the chart open;
    // the chart window's view, or none.
    static CQuorlView* OpenChartWindow(CMainFrame& frame)
    {
        ConnectFrameChartViewLinks(frame);
        frame.resize(1000, 800);
        frame.show();
        frame.OpenStartCharts();
        if (!frame.GetActiveChartFrame()) return nullptr;
        QCoreApplication::processEvents();
        return frame.GetActiveChartFrame()->GetQuorlView();
    }
};

}  // namespace printtest
