/*
 * Prints a chart on one page per copy: a frame, a title block across its top eighth, the chart
 * picture below and the chosen layers over the picture. PrintChartPages runs the whole job; it
 * computes the page geometry, draws the title block, has the renderer print the chart and then
 * calls the hooks held in ChartPrintLayers. A hook has to be stored in that table before printing,
 * or its layer is left out. Results use 1 for success, and another value ends the job. The chart's
 * printing flag and the print screen resolution are shared state, set for the job and reset
 * afterwards.
 */
#include "chartview/ChartPrinting.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>
#include <QRegion>

#include <algorithm>
#include <cmath>

#include "charts/GeoTiffChart.h"
#include "charts/qt/ChartRenderer.h"
#include "charts/qt/PrintScale.h"
#include "foundation/ProgramOptions.h"
#include "platform/qt/Text1252.h"

namespace {

int RoundHalfAway(double value) { return static_cast<int>(std::lround(value)); }

QFont ArialOf(int points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    // Qt does not accept a point size of zero or less.
    font.setPointSize(std::max(points, 1));
    font.setBold(bold);
    return font;
}

QSize TextSize(const QFont& font, QPaintDevice* device, const QString& text)
{
    // Measuring against the output device gives sizes in its own pixels. The empty rectangle sets
    // no width limit, so lines break only at the newlines in the text.
    const QFontMetrics metrics(font, device);
    return metrics.boundingRect(QRect(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, text).size();
}

}  // namespace

PrintPageGeometryDef ComputePrintPageGeometry(const QRect& printable, int widthMm, int heightMm, bool portrait)
{
    PrintPageGeometryDef g;
    // Whole pixels per millimetre, rounded down: 4961 pixels over 210 mm give 23. The minimum of 1
    // also covers a device that reports no size.
    g.pixelsPerMmX = std::max(widthMm > 0 ? printable.width() / widthMm : 1, 1);
    g.pixelsPerMmY = std::max(heightMm > 0 ? printable.height() / heightMm : 1, 1);
    g.frame = printable;
    int halfWidth = 0, halfHeight = 0;
    // On paper larger than 420 by 594 mm in both directions the frame is held to that size and
    // centred. Otherwise halfWidth stays 0 and the frame fills the printable area.
    if (portrait && widthMm > 420 && heightMm > 594) {
        halfWidth = RoundHalfAway(210.0 * g.pixelsPerMmX);
        halfHeight = RoundHalfAway(297.0 * g.pixelsPerMmY);
    } else if (!portrait && widthMm > 594 && heightMm > 420) {
        halfWidth = RoundHalfAway(297.0 * g.pixelsPerMmX);
        halfHeight = RoundHalfAway(210.0 * g.pixelsPerMmY);
    }
    if (halfWidth > 0) {
        const QPoint centre(printable.left() + printable.width() / 2, printable.top() + printable.height() / 2);
        g.frame = QRect(centre.x() - halfWidth, centre.y() - halfHeight, 2 * halfWidth, 2 * halfHeight);
    }
    g.title = QRect(g.frame.left(), g.frame.top(), g.frame.width(), g.frame.height() / 8);
    const int insetX = RoundHalfAway(2.5 * g.pixelsPerMmX), insetY = RoundHalfAway(2.5 * g.pixelsPerMmY);
    // With a frame 800 pixels high at 4 pixels per mm, the title takes 100 and the inset is 10, so
    // the chart runs from 110 to 790.
    const int chartTop = g.title.top() + g.title.height() + insetY;
    const int chartBottom = g.frame.top() + g.frame.height() - insetY;
    g.chart = QRect(g.frame.left() + insetX, chartTop, g.frame.width() - 2 * insetX, chartBottom - chartTop);
    return g;
}

std::string PrintChartText(const std::string& number, const std::string& title, bool wgs84, int scale)
{
    return number + " " + title + "\nDatum: " + (wgs84 ? "WGS84" : "Unknown") + " Scale: 1:" + std::to_string(scale);
}

std::string PrintNoticeText(const std::string& date)
{
    // Takes the last four characters as the year, so the date text must end with it; a shorter
    // text is used whole.
    const std::string year = date.size() >= 4 ? date.substr(date.size() - 4) : date;
    return "Note:- This chart has been printed on the\n"
           "understanding that it is not to be used for\n"
           "navigation, commercial gain or passed to\n"
           "third parties.\n"
           "\n"
           "This chart was reproduced on the " + date + ".\n"
           "\n"
           "Chart data \xA9 the chart's publisher " + year + ".";
}

std::vector<int> FitFontSizes(std::vector<int> sizes, const std::function<bool(const std::vector<int>&)>& fits)
{
    // Takes one point off each size per step, for at most 12 steps, so {18, 16, 12} ends at {6, 4,
    // 1} at the smallest. The last reduction is not tested again, so the sizes returned may still
    // not fit.
    for (int step = 0; step < 12 && !fits(sizes); ++step)
        for (int& size : sizes) size = std::max(size - 1, 1);
    return sizes;
}

void DrawTitleBlock(QPainter& painter, const QRect& title, const TitleBlockDef& block)
{
    painter.save();
    QPaintDevice* device = painter.device();
    const int w = title.width();
    // Two thirds of the width, where the notice begins. For a width of 1000, e is 666: the logo
    // area runs from 66 to 222, the middle block from 222 to 666 and the notice from there to the
    // right end.
    const int e = 2 * (w / 3);

    // Logo: fitted into its area keeping its aspect on paper, centred there.
    if (!block.logo.isNull()) {
        const QRect area(title.left() + e / 10, title.top(), e / 3 - e / 10, title.height());
        const double dpiX = device ? device->logicalDpiX() : 96, dpiY = device ? device->logicalDpiY() : 96;
        // Converts the logo from screen pixels to device pixels for each axis, so its shape holds
        // where the resolutions differ: 96 pixels at 96 dpi become 600 on a 600 dpi printer. The
        // smaller of the two ratios below then fits it, enlarging as well as shrinking.
        const double width = block.logo.width() * dpiX / block.screenDpiX;
        const double height = block.logo.height() * dpiY / block.screenDpiY;
        const double scale = std::min(area.width() / width, area.height() / height);
        const QSize size(static_cast<int>(width * scale), static_cast<int>(height * scale));
        const QRect target(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                           size.height());
        painter.drawImage(target, block.logo);
    }

    // The middle block: program, company and chart texts shrunk together until they fit.
    const QRect middle(title.left() + e / 3, title.top(), e - e / 3, title.height());
    const QString texts[3] = {platform::qt::FromWindows1252(block.programName),
                              platform::qt::FromWindows1252(block.companyName),
                              platform::qt::FromWindows1252(block.chartText)};
    const bool bold[3] = {true, true, false};
    auto measure = [&](const std::vector<int>& sizes, int i) { return TextSize(ArialOf(sizes[i], bold[i]), device, texts[i]); };
    const std::vector<int> sizes = FitFontSizes({18, 16, 12}, [&](const std::vector<int>& s) {
        int widest = 0, height = 0;
        for (int i = 0; i < 3; ++i) {
            const QSize size = measure(s, i);
            widest = std::max(widest, size.width());
            height += size.height();
        }
        return widest <= middle.width() && height <= middle.height();
    });
    int widest = 0, total = 0;
    for (int i = 0; i < 3; ++i) {
        widest = std::max(widest, measure(sizes, i).width());
        total += measure(sizes, i).height();
    }
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(Qt::black);
    int y = middle.center().y() - total / 2;
    for (int i = 0; i < 3; ++i) {
        const QSize size = measure(sizes, i);
        painter.setFont(ArialOf(sizes[i], bold[i]));
        // The three texts share the widest one's width, so they centre on one axis. Clipping is
        // off because the fitted sizes can still be too large.
        painter.drawText(QRect(middle.center().x() - widest / 2, y, widest, size.height()),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, texts[i]);
        y += size.height();
    }

    // The right block: the notice, shrunk until it fits, centred.
    const QRect right(title.left() + e, title.top(), title.width() - e, title.height());
    const QString notice = platform::qt::FromWindows1252(block.noticeText);
    const std::vector<int> noticeSize = FitFontSizes({10}, [&](const std::vector<int>& s) {
        const QSize size = TextSize(ArialOf(s[0], false), device, notice);
        return size.width() <= right.width() && size.height() <= right.height();
    });
    const QFont noticeFont = ArialOf(noticeSize[0], false);
    const QSize noticeBox = TextSize(noticeFont, device, notice);
    painter.setFont(noticeFont);
    painter.drawText(QRect(right.center().x() - noticeBox.width() / 2, right.center().y() - noticeBox.height() / 2,
                           noticeBox.width(), noticeBox.height()),
                     Qt::AlignCenter | Qt::TextDontClip, notice);
    painter.restore();
}

std::array<PrintLayerHook, static_cast<int>(PrintLayer::Count)>& ChartPrintLayers()
{
    // One table for the whole program, created on first use and indexed by PrintLayer. It is
    // returned by reference so that hooks can be stored in it; empty entries are skipped when
    // printing.
    static std::array<PrintLayerHook, static_cast<int>(PrintLayer::Count)> hooks;
    return hooks;
}

int PrintLabelOverride(int labelMode)
{
    switch (labelMode) {
    case PrintOptionsDef::kAllLabels: return 2;
    case PrintOptionsDef::kNoLabels: return 1;
    default: return 0;
    }
}

namespace {

// The chart's coverage on the page.
QPolygon ReferencePolygonOnPage(CGeoTiffChart& chart)
{
    QPolygon polygon;
    for (const GeoPixPtDef& p : chart.m_referencePoints) {
        const double position[2] = {p.longitude, p.latitude};
        POINT at;
        // Points that cannot be converted are dropped. The positions are on the page only while
        // the chart is set to printing, which PrintChartPages does before the layers run.
        if (chart.GeoToScreen(position, &at, 0) == 1) polygon << QPoint(at.x, at.y);
    }
    return polygon;
}

// Where the layers may draw: the printed picture of the chart, and of it the chart's coverage.
// The coverage alone is not enough: printing the window's part, the coverage of the whole chart
// reaches past the picture into the margins, the frame and the title block.
QRegion LayerClip(CGeoTiffChart& chart)
{
    const ChartRect* r = chart.GetPrintRect();
    // The print rectangle's right and bottom lie just outside it, while a QRect made from two
    // points includes both: 10 to 110 becomes columns 10 to 109, 100 wide.
    const QRegion printed(QRect(QPoint(r->left, r->top), QPoint(r->right - 1, r->bottom - 1)));
    const QPolygon coverage = ReferencePolygonOnPage(chart);
    // Fewer than three points enclose no area, and intersecting with them would hide all layers.
    if (coverage.size() <= 2) return printed;
    return printed.intersected(QRegion(coverage, Qt::WindingFill));
}

// The families chosen by the options, in order; the first result other than 1 stops the chain
// (the AIS targets are drawn when the chain held, and their own result is not chained). Every
// family draws under the layers' clip, set afresh for each, so none can draw outside the
// printed chart, nor leave a clip of its own to the next.
int PrintLayers(QPainter& painter, CGeoTiffChart& chart, const PrintOptionsDef& options)
{
    PrintLayerPassDef pass{&painter, &chart, &options, PrintLabelOverride(options.LabelMode)};
    const QRegion clip = LayerClip(chart);
    const auto run = [&](const PrintLayerHook& hook) {
        painter.save();
        painter.setClipRegion(clip);
        const int result = hook(pass);
        painter.restore();
        return result;
    };
    const auto& hooks = ChartPrintLayers();
    // The array order is the drawing order, so later families lie over earlier ones.
    const std::pair<PrintLayer, bool> chain[] = {
        {PrintLayer::Waypoints, options.Waypoints}, {PrintLayer::Routes, options.Routes},
        {PrintLayer::Boundaries, options.Boundaries}, {PrintLayer::Dividers, options.Dividers},
        {PrintLayer::BearingLines, options.BearingLines}, {PrintLayer::Vessel, options.Vessel}};
    for (const auto& [layer, on] : chain) {
        const PrintLayerHook& hook = hooks[static_cast<int>(layer)];
        // A layer switched off or without a hook counts as success and does not stop the chain.
        if (!on || !hook) continue;
        const int result = run(hook);
        if (result != 1) return result;
    }
    if (options.AisTargets)
        if (const PrintLayerHook& hook = hooks[static_cast<int>(PrintLayer::AisTargets)]) run(hook);
    return 1;
}

}  // namespace

int PrintChartPages(QPrinter& printer, CGeoTiffChart& chart, bool complete, const PrintOptionsDef& options,
                    const TitleBlockDef& block, int copies)
{
    const QRect printable(QPoint(0, 0), QSize(printer.width(), printer.height()));
    const bool portrait = printer.pageLayout().orientation() == QPageLayout::Portrait;
    QPainter painter;
    if (!painter.begin(&printer)) return -1;
    // The print scale is taken against the printing view's screen.
    SetPrintScreenResolution(block.screenDpiX, block.screenDpiY);
    CChartRenderer renderer;
    int result = 1;
    // A count of zero or less still prints one copy.
    for (int copy = 0; copy < std::max(copies, 1) && result == 1; ++copy) {
        // Beginning the painter has already opened the first page, so a new one is asked for only
        // from the second copy on.
        if (copy > 0 && !printer.newPage()) {
            result = -1;
            break;
        }
        // Computed afresh for each copy, because the trimming below changes the rectangles.
        PrintPageGeometryDef g = ComputePrintPageGeometry(printable, printer.widthMM(), printer.heightMM(), portrait);
        painter.save();
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(g.frame);
        const int lineY = g.title.top() + g.title.height();
        painter.drawLine(g.title.left(), lineY, g.title.left() + g.title.width(), lineY);
        painter.restore();
        // The title block and the chart keep clear of the lines; the title's top edge too, so
        // the logo's white ground, which fills its own area to the block's full height, leaves
        // the frame's top line whole.
        g.title.setHeight(g.title.height() - 2);
        // setTop keeps the bottom edge, so the title shrinks again: a height of 100 from row 0
        // becomes 98 and then 96, rows 2 to 97.
        g.title.setTop(g.title.top() + 2);
        g.chart.setTop(g.chart.top() + 2);
        DrawTitleBlock(painter, g.title, block);
        const int printed = renderer.Print(chart, painter, g.chart, complete);
        if (printed != 1) {
            // A 0 from the renderer is reported as -1; its other codes pass through. The break,
            // unlike a return, still reaches the clean-up after the loop.
            result = printed == 0 ? -1 : printed;
            break;
        }
        // Both settings must be in place before PrintLayers, whose clip and hooks work with the
        // chart in its printing state.
        chart.SetPrinting(true);
        chart.SetPrintRelative(complete ? 1 : 0);
        result = PrintLayers(painter, chart, options);
        chart.SetPrinting(false);
    }
    // A failure to finish the job is reported only when nothing failed earlier, so the first error
    // is the one returned.
    if (!painter.end() && result == 1) result = -1;
    SetPrintScreenResolution(0, 0);
    return result;
}
