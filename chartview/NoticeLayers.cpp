/*
 * Puts chart notices, hand-entered notices and drifting casualties on the chart picture.
 * ConnectNoticeLayers hangs one callback per layer on the layer table; a callback checks what the
 * pass carries, wraps the chart in a mapping and hands over to the layer's drawing routine. That
 * routine turns positions into pixels through the mapping, leaves out symbols and labels whose
 * position does not convert, and builds label texts with separate functions that need no painter.
 * Chart notices and casualties take their symbols from image strips that are made once and kept,
 * and both must set the shared strip geometry before they draw a cell.
 */
#include "chartview/NoticeLayers.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "charts/ManualNotices.h"
#include "charts/NoticeList.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/ChartLayers.h"
#include "charts/qt/GeoPolygon.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/PlainDots.h"
#include "charts/qt/PointSymbols.h"
#include "chartview/NoticeSymbols.h"
#include "chartview/QuorlView.h"
#include "controls/BitmapResources.h"
#include "controls/DrawingHelpers.h"
#include "foundation/AngleSettings.h"
#include "foundation/AngleText.h"
#include "foundation/NotAvailable.h"
#include "foundation/TextHelpers.h"
#include "foundation/Units.h"
#include "geodesy/Datum.h"
#include "platform/qt/Gdi.h"
#include "charts/ChartMapping.h"
#include "charts/qt/ChartMappingAdapter.h"
#include "tides/Casualty.h"

using platform::qt::MakeColorRef;
using platform::qt::ToQColor;

namespace {

constexpr int kCell = 24;
// Cell 0 is the plain mark, cells 1 to 33 belong to the notice types.
constexpr int kNoticeCells = 34;
constexpr int kCasualtyCells = 4;
constexpr int kLabelTenths = 80;
constexpr std::uint32_t kRed = MakeColorRef(255, 0, 0);
constexpr std::uint32_t kWhite = MakeColorRef(255, 255, 255);
constexpr std::uint32_t kBlack = MakeColorRef(0, 0, 0);
constexpr std::uint32_t kNoteBackground = MakeColorRef(255, 255, 231);
constexpr std::uint32_t kGreen = MakeColorRef(0, 128, 0);
constexpr int kDiagonalCross = 5;

// The symbol cells are drawn 24 by 24 about their centre, at full size.
void UseSymbolCells()
{
    // The geometry is shared and is not put back afterwards, so each routine that draws from these
    // strips sets it again before its loop.
    SymbolStripGeometry = {kCell, kCell, kCell / 2, kCell / 2, 1};
}

// A label whose lines the program's texts separate by CR LF.
void DrawLabel(QPainter& painter, POINT at, const std::string& text, int offset, int placement,
               std::uint32_t background, std::uint32_t foreground)
{
    std::string shown = text;
    // Only the LF is left to break lines, so "A\r\nB" and "A\nB" give the same label; manual
    // notice labels mix the two.
    shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
    DrawTextLabel(painter, at.x, at.y, shown, offset, placement, kLabelTenths, background, foreground, true, false);
}

// The format must take exactly one double. Text beyond 63 characters is cut off, not written past
// the buffer.
std::string FormatText(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// A strip of `cells` cells, each drawn by `draw` into the image row; the mask row below is
// black wherever the image row was painted.
template <typename Draw>
QImage MakeStrip(int cells, Draw draw)
{
    QImage picture(cells * kCell, kCell, QImage::Format_ARGB32);
    // Starting from transparent lets the alpha tell painted pixels from untouched ones, even where
    // a picture is painted white.
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture's pixels are read.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int i = 0; i < cells; ++i) draw(p, i, QRect(i * kCell, 0, kCell, kCell));
    }
    QImage strip(cells * kCell, 2 * kCell, QImage::Format_RGB32);
    // A pixel nobody paints stays white in both the image row and the mask row.
    strip.fill(Qt::white);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // The strip has no half-transparent pixels, so alpha decides all or nothing: 127 is
            // left out, 128 becomes an opaque pixel with black in the mask, 24 rows further down.
            if (qAlpha(pixel) < 128) continue;
            strip.setPixel(x, y, pixel | 0xFF000000u);
            strip.setPixel(x, y + kCell, qRgb(0, 0, 0));
        }
    return strip;
}

}  // namespace

QImage DrawnNoticeSymbolStrip()
{
    // Stops the build when the number of notice pictures and the number of cells drift apart.
    static_assert(kNoticeCells == kNoticeSymbolKinds);
    return MakeStrip(kNoticeCells, [](QPainter& p, int kind, const QRect& cell) { DrawNoticeSymbol(p, kind, cell); });
}

QImage DrawnCasualtySymbolStrip()
{
    return MakeStrip(kCasualtyCells, [](QPainter& p, int index, const QRect& cell) {
        // Default, ship, leisure craft, person: a ring, a hull, a sail, a head and body.
        const QPoint c = cell.center();
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.setBrush(QColor(255, 200, 0));
        switch (index) {
        // Nothing clips a picture to its cell, so the offsets must keep it inside the 24 pixels.
        // In cell 1, x runs from 24 to 47 with the centre at 35, and the hull reaches from 26 to
        // 44.
        case 1: p.drawPolygon(QPolygon({QPoint(c.x() - 9, c.y() - 3), QPoint(c.x() + 9, c.y() - 3),
                                        QPoint(c.x() + 6, c.y() + 5), QPoint(c.x() - 6, c.y() + 5)})); break;
        case 2: p.drawPolygon(QPolygon({QPoint(c.x(), c.y() - 9), QPoint(c.x() + 7, c.y() + 6),
                                        QPoint(c.x() - 7, c.y() + 6)})); break;
        case 3:
            p.drawEllipse(c + QPoint(0, -6), 3, 3);
            p.drawRect(c.x() - 3, c.y() - 2, 6, 10);
            break;
        // Index 0 comes here and gets the ring.
        default: p.drawEllipse(c, 8, 8); break;
        }
    });
}

const QImage& NoticeSymbolStrip()
{
    // Built at the first call and kept for the rest of the run, so the resource is looked up once
    // and the returned reference stays valid between repaints.
    static const QImage strip = [] {
        QImage found = LoadBitmapResourceImage(kNoticeSymbolResource);
        return found.isNull() ? DrawnNoticeSymbolStrip() : found;
    }();
    return strip;
}

const QImage& CasualtySymbolStrip()
{
    static const QImage strip = [] {
        QImage found = LoadBitmapResourceImage(kCasualtySymbolResource);
        return found.isNull() ? DrawnCasualtySymbolStrip() : found;
    }();
    return strip;
}

bool NoticeExtentDef::Contains(const tagXY& p) const
{
    // Plain comparisons without any wrap in longitude: the corners must come in the right order,
    // since swapped corners contain no point.
    return p.x >= lowerLeft.x && p.x <= upperRight.x && p.y >= lowerLeft.y && p.y <= upperRight.y;
}

std::string ChartNoticeLabel(const std::string& number, const std::string& year)
{
    // A year of one or two characters is taken whole; for "6" the start position size() - 2 would
    // wrap round to a huge number and substr would throw.
    return number + "/" + (year.size() > 2 ? year.substr(year.size() - 2) : year);
}

// The result stays within 0 to 33 whatever the type, so it can index the 34-cell strip unchecked:
// 34 or -1 gives the plain cell 0.
int ChartNoticeCell(int type, bool symbols) { return symbols && type >= 1 && type <= 33 ? type : 0; }

int DrawChartNtms(QPainter& painter, const CNtmList& notices, IChartMapping& chart, const NoticeExtentDef& extent,
                  const QImage& strip, bool highlight)
{
    if (!notices.m_show && !highlight) return 0;
    int drawn = 0;
    UseSymbolCells();
    for (const auto& notice : notices) {
        if (!notice) continue;
        // The area is hatched first so that symbols and labels lie over it. It is not tested
        // against the extent, because an area can cross the window with all its corners outside.
        if (notice->m_area) DrawGeoPolygon(painter, notice->m_points, kRed, kDiagonalCross, chart);
        const int cell = ChartNoticeCell(notice->m_category, notices.m_symbols != 0);
        for (const tagXY& p : notice->m_points) {
            POINT at;
            // The pixel position is used only after the conversion has succeeded; the cheap extent
            // test comes first.
            if (!extent.Contains(p) || !chart.GeoToScreen(p, at, true)) continue;
            if (highlight) {
                // The ring changes the render hint, pen and brush, which must not reach the
                // symbols, labels and areas that follow.
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(QPen(QColor(255, 140, 0), 3));
                painter.setBrush(QColor(255, 255, 0, 110));
                // Drawn before the symbol, so it lies beneath. The radius of 18 clears the corners
                // of the 24-pixel cell, which are about 17 from its centre.
                painter.drawEllipse(QPoint(at.x, at.y), 18, 18);
                painter.restore();
            }
            DrawSymbolBitmap(painter, at.x, at.y, cell, strip);
            // Counts symbols, not notices: a notice with three visible points adds 3, and each
            // point gets its own label.
            ++drawn;
            if (notices.m_annotate)
                DrawLabel(painter, at, ChartNoticeLabel(notice->m_number, notice->m_year), 12, kLabelBelow, kRed,
                          kWhite);
        }
    }
    return drawn;
}

bool ManualNoticeOnChart(const ManualNtmDef& notice, const std::string& chartNumber, const std::string& chartKey)
{
    if (notice.m_allCharts == 1) return true;
    // Values other than 0 and 1 put the notice on no chart, even when number and key match.
    if (notice.m_allCharts != 0) return false;
    return EqualsNoCase(notice.m_chartDisplayNumber, chartNumber) && EqualsNoCase(notice.m_chartPanelSuffix, chartKey);
}

std::string ManualNoticeLabel(const ManualNtmDef& notice)
{
    std::string label;
    // A notice with points never shows its position as text; with the position-only style its
    // label is then empty unless the note text is on.
    const bool withPoints = !notice.m_points.empty();
    // The position is formatted only for a label that shows it: the user's style is read from
    // its settings file each time, and a chart of notes is drawn at every repaint.
    const auto position = [&notice] {
        return FormatUserAngle(notice.m_latitude, ANGLE_LATITUDE) + "\n" +
               FormatUserAngle(notice.m_longitude, ANGLE_LONGITUDE);
    };
    switch (notice.m_labelStyle) {
    case ManualNtmDef::kLabelName: label = notice.m_name; break;
    case ManualNtmDef::kLabelPosition:
        if (!withPoints) label = position();
        break;
    case ManualNtmDef::kLabelNameAndPosition:
        label = withPoints ? notice.m_name : notice.m_name + "\n" + position();
        break;
    default: break;
    }
    if (notice.m_showText) {
        // The separator is added only after a first part, so a text on its own does not begin with
        // a blank line.
        if (!label.empty()) label += "\r\n";
        label += notice.m_text;
    }
    return label;
}

int DrawManualNtms(QPainter& painter, const CManualNtmList& notices, IChartMapping& chart,
                   const std::string& chartNumber, const std::string& chartKey)
{
    int drawn = 0;
    for (const auto& notice : notices) {
        if (!notice || !ManualNoticeOnChart(*notice, chartNumber, chartKey)) continue;
        // Counted once the notice belongs to the chart, before any conversion, so one lying
        // outside the picture counts too.
        ++drawn;
        const bool withPoints = !notice->m_points.empty();
        if (withPoints) {
            DrawGeoPolygon(painter, notice->m_points, notice->m_colour, notice->m_fill, chart);
            for (const tagXY& p : notice->m_points) {
                POINT at;
                if (chart.GeoToScreen(p, at, true))
                    DrawSizedPointSymbol(painter, notice->m_symbol, at.x, at.y, notice->m_colour, notice->m_symbolSize);
            }
        }
        POINT at;
        // Without a reference pixel only the label, and the symbol of a notice without points, are
        // left out; the area and its corner symbols are already drawn.
        if (!chart.GeoToScreen({notice->m_longitude, notice->m_latitude}, at, true)) continue;
        if (!withPoints)
            DrawSizedPointSymbol(painter, notice->m_symbol, at.x, at.y, notice->m_colour, notice->m_symbolSize);
        const std::string label = ManualNoticeLabel(*notice);
        if (label.empty()) continue;
        // An area's label sits centred on the reference position, where no symbol is drawn for it;
        // a single point's label is moved down to clear the symbol.
        if (withPoints)
            DrawLabel(painter, at, label, 0, kLabelCentred, kNoteBackground, kBlack);
        else
            DrawLabel(painter, at, label, 10, kLabelBelow, kNoteBackground, kBlack);
    }
    return drawn;
}

CasualtyLabelUnits::CasualtyLabelUnits() : distanceUnit(GetDistanceUnit()), speedUnit(GetSpeedUnit())
{
    ReadFormatSettingsForType(ANGLE_LATITUDE, latitudeStyle, latitudeDecimals, latitudeHemisphere);
    ReadFormatSettingsForType(ANGLE_LONGITUDE, longitudeStyle, longitudeDecimals, longitudeHemisphere);
}

std::string CasualtyLabel(const CasualtyDef& c, const CCasualty& settings, CDatum* datum)
{
    // Reads the user's settings at each call, which suits a single label; a loop should make the
    // units once and pass them in.
    return CasualtyLabel(c, settings, datum, CasualtyLabelUnits());
}

std::string CasualtyLabel(const CasualtyDef& c, const CCasualty& settings, CDatum* datum,
                          const CasualtyLabelUnits& units)
{
    std::string label = c.name;
    const tagXY& p = c.predictedPosition;
    if (settings.showComment && !c.comment.empty()) label += "\r\n" + c.comment;
    if (settings.showGeogPosition)
        label += "\r\n" +
                 FormatAngle(p.y, ANGLE_LATITUDE, units.latitudeStyle, units.latitudeDecimals, units.latitudeHemisphere) +
                 "\r\n" +
                 FormatAngle(p.x, ANGLE_LONGITUDE, units.longitudeStyle, units.longitudeDecimals,
                             units.longitudeHemisphere);
    // Without a usable datum the grid lines are silently left out, even when the setting asks for
    // them.
    if (settings.showGridPosition && datum && datum->GetDatumType() != -1) {
        const tagXY grid = GetGridFromGeog(p.x, p.y, datum);
        label += FormatText("\r\n%.2lfE", grid.x) + FormatText("\r\n%.2lfN", grid.y);
    }
    if (settings.showRangeBearing) {
        // The degree sign is the single Latin-1 byte B0, so the label is not valid UTF-8.
        const std::string bearing = FormatText(" Bng:%03.1lf\xB0", c.bearing);
        // The range is held in metres and needs no conversion here: 1234.0 gives "Rng:1234m".
        if (units.distanceUnit == DISTANCE_METRES) {
            label += FormatText("\r\n Rng:%.0lfm", c.range) + bearing;
        } else {
            const double range = ConvertDistanceToUnit(units.distanceUnit, c.range, &p.y);
            label += FormatText("\r\n Rng:%.3lf", range) + GetDistanceUnitAbbreviationOf(units.distanceUnit) +
                     bearing;
        }
    }
    // Tested before any arithmetic, since kNoValue marks a missing figure and would otherwise be
    // shown as a real rate or direction.
    if (settings.showTides && (c.streamRate == kNoValue || c.streamSet == kNoValue)) {
        label += "\r\nNo Stream";  // no diamond near enough to tell
    } else if (settings.showTides) {
        // From metres per second to knots: 0.5 * 3600 / 1852 is about 0.97.
        const double knots = c.streamRate * 3600.0 / 1852.0;
        label += FormatText("\r\nSet:%03.1lf\xB0", c.streamSet) + " Drift:" +
                 FormatSpeedIn(units.speedUnit, knots, true, &p.y);
    }
    return label;
}

int DrawCasualties(QPainter& painter, const CCasualty& casualties, IChartMapping& chart, CDatum* datum,
                   const QImage& strip)
{
    int drawn = 0;
    UseSymbolCells();
    const CasualtyLabelUnits units;
    for (const CasualtyDef& c : casualties.casualties) {
        // The track is drawn before the casualty's own position is converted, so it still shows
        // when the casualty itself lies off the chart; such a casualty is not counted.
        if (!c.driftTrack.empty()) {
            painter.save();
            painter.setPen(QPen(ToQColor(kGreen), 1));
            painter.setBrush(ToQColor(kGreen));
            PlainDots dots(painter, 2);
            for (auto it = c.driftTrack.rbegin(); it != c.driftTrack.rend(); ++it) {
                POINT at;
                if (chart.GeoToScreen(*it, at, true)) dots.Draw(at);
            }
            painter.restore();
        }
        POINT at;
        if (!chart.GeoToScreen(c.predictedPosition, at, true)) continue;
        // A type outside the strip takes the nearest cell: -1 becomes 0, 9 becomes 3.
        DrawSymbolBitmap(painter, at.x, at.y, std::clamp(c.type, 0, kCasualtyCells - 1), strip);
        DrawLabel(painter, at, CasualtyLabel(c, casualties, datum, units), 15, kLabelBelow, kGreen, kWhite);
        ++drawn;
    }
    return drawn;
}

void ConnectNoticeLayers(CChartLayerTable& table)
{
    table.Connect(ChartLayer::ChartNotices, [](ChartLayerPass& pass) {
        // The cast is unchecked, so this layer must only be painted for a CQuorlView. Each
        // callback returns 1 even when it has nothing to draw.
        auto* view = static_cast<CQuorlView*>(pass.view);
        if (!pass.painter || !pass.chart || !view || !view->GetDocument()) return 1;
        CGeoTiffChartMapping mapping(*pass.chart);
        // QRect's bottom() and right() name the last pixel inside, so 1 is added to reach the
        // edge: a client 200 high from 0 has bottom() 199 and its edge at 200.
        const POINT lowerLeft{pass.client.left(), pass.client.bottom() + 1};
        const POINT upperRight{pass.client.right() + 1, pass.client.top()};
        double a[2] = {0, 0}, b[2] = {0, 0};
        pass.chart->ScreenToGeo(&lowerLeft, a);
        pass.chart->ScreenToGeo(&upperRight, b);
        // The arrays hold longitude first, then latitude, matching the x and y of the extent's
        // corners.
        DrawChartNtms(*pass.painter, *view->GetDocument()->GetNotices(), mapping, {{a[0], a[1]}, {b[0], b[1]}},
                      NoticeSymbolStrip(), view->NotesHighlighted());
        return 1;
    });
    table.Connect(ChartLayer::ManualNotices, [](ChartLayerPass& pass) {
        const CManualNtmList* notices = CQuorlView::Links().manualNotices;
        if (!pass.painter || !pass.chart || !notices) return 1;
        CGeoTiffChartMapping mapping(*pass.chart);
        // One-chart notices are matched by display number; a chart without one is matched by its
        // chart number.
        const std::string number =
            pass.chart->m_displayNumber.empty() ? pass.chart->m_chartNumber : pass.chart->m_displayNumber;
        DrawManualNtms(*pass.painter, *notices, mapping, number, pass.chart->m_panelSuffix);
        return 1;
    });
    table.Connect(ChartLayer::Casualties, [](ChartLayerPass& pass) {
        const CCasualty* casualties = CQuorlView::Links().casualties;
        if (!pass.painter || !pass.chart || !casualties) return 1;
        CGeoTiffChartMapping mapping(*pass.chart);
        // The datum may be null here; CasualtyLabel checks it before using it.
        DrawCasualties(*pass.painter, *casualties, mapping, pass.datum, CasualtySymbolStrip());
        return 1;
    });
}
