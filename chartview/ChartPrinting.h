#pragma once
// Printing of the open chart, one page per copy: a frame with a title block along the top
// (logo, program and company, chart number and title, datum and scale, the personal-use
// notice) and below it the chart, the window's part or the whole chart, overdrawn with the
// object families the print options choose, clipped to the printed chart and, of it, to the
// chart's coverage. Symbols and
// lines are sized for the printer by each family's print-scale pair, which its print hook
// sets around its drawing.

#include <array>
#include <functional>
#include <string>

#include <QImage>
#include <QRect>

class CGeoTiffChart;
class QPainter;
class QPrinter;
struct PrintOptionsDef;

// The page in printer pixels: whole pixels per millimetre across and down, the frame (the
// printable area, limited to a centred A2 frame on larger paper), the title block (the top
// eighth of the frame) and the chart area below it, inset by 2.5 mm.
struct PrintPageGeometryDef {
    int pixelsPerMmX = 1;
    int pixelsPerMmY = 1;
    QRect frame;
    QRect title;
    QRect chart;
};
PrintPageGeometryDef ComputePrintPageGeometry(const QRect& printable, int widthMm, int heightMm, bool portrait);

// The chart line of the title block: "<number> <title>\nDatum: <WGS84 or Unknown> Scale: 1:<n>".
std::string PrintChartText(const std::string& number, const std::string& title, bool wgs84, int scale);
// The notice of the title block's right part with the date of printing and its year (the date
// text's last four characters).
std::string PrintNoticeText(const std::string& date);

// Font sizes in points that fit texts into a box: each starting size is reduced together by
// one point at a time, at most 12 times, until `fits` says the sizes fit.
std::vector<int> FitFontSizes(std::vector<int> sizes, const std::function<bool(const std::vector<int>&)>& fits);

// What the title block shows.
struct TitleBlockDef {
    std::string programName;
    std::string companyName;
    std::string chartText;   // PrintChartText
    std::string noticeText;  // PrintNoticeText
    QImage logo;             // none: the logo's place stays empty
    int screenDpiX = 96, screenDpiY = 96;
};
void DrawTitleBlock(QPainter& painter, const QRect& title, const TitleBlockDef& block);

// The families printed over the chart, in their order. Each hook draws its family on the page
// through the chart (in print mapping) with the print options' label mode, inside its own
// print-scale pair, and reports 1 on success; the families of other subsystems connect their
// hooks at start.
enum class PrintLayer : int { Waypoints, Routes, Boundaries, Dividers, BearingLines, Vessel, AisTargets, Count };
struct PrintLayerPassDef {
    QPainter* painter = nullptr;
    CGeoTiffChart* chart = nullptr;
    const PrintOptionsDef* options = nullptr;
    // The label override of the object families: 0 their own labels, 1 none, 2 name and position.
    int labelOverride = 0;
};
using PrintLayerHook = std::function<int(PrintLayerPassDef&)>;
std::array<PrintLayerHook, static_cast<int>(PrintLayer::Count)>& ChartPrintLayers();
// The label override of a print options label mode (0 defaults, 1 all labels, 2 no labels).
int PrintLabelOverride(int labelMode);

// Prints the chart: `copies` pages of one document on the painter's printer. The result is 1,
// or the first failure (a page that could not be started, a chart that could not be printed,
// a layer result other than 1), after which no more copies are printed.
int PrintChartPages(QPrinter& printer, CGeoTiffChart& chart, bool complete, const PrintOptionsDef& options,
                    const TitleBlockDef& block, int copies);
