#include "routes/qt/BoundaryDrawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/HatchFill.h"
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/PrintScale.h"
#include "foundation/DisplayMode.h"
#include "platform/qt/Gdi.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/qt/DrawingFingerprint.h"
#include "routes/qt/KeptDrawingPlans.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

constexpr int kScreenSymbolSize = 10;
constexpr int kNameLabelSize = 80;  // tenths of a point
constexpr std::uint32_t kNameLabelBackground = 0x0099FFFF;

struct BoundaryPrintState {
    int labelOption = 0;
    int symbolSize = kScreenSymbolSize;
    int penWidth = 1;
};
BoundaryPrintState printState;

int PrintedLabelMode(const BoundaryMarkDef& mark, bool printing)
{
    if (!printing)
        return mark.labelMode;
    switch (printState.labelOption) {
    case 1:
        return 0;
    case 2:
        return 3;
    default:
        return mark.labelMode;
    }
}

QBrush BoundaryBrush(const CBoundary& boundary, platform::qt::ColorRef colour)
{
    if (!boundary.filled || boundary.fillStyle == CBoundary::kNoFill)
        return Qt::NoBrush;
    if (boundary.fillStyle == CBoundary::kSolidFill)
        return QBrush(platform::qt::ToQColor(colour));
    return platform::qt::ToHatchBrush(boundary.fillStyle, colour);
}

std::atomic<std::uint64_t> symbolsDrawn{0};

QPen SymbolPen(const QColor& c, int penWidth)
{
    return QPen(c, std::max(penWidth, 1), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// One mark symbol (1..5) in the painter's pen, `h` pixels from its centre to its edge; the
// square filled with the symbol's colour and the others hollow, the brush left as it was drawn.
void PaintSymbol(QPainter& painter, int x, int y, const QColor& c, int symbol, int h)
{
    ++symbolsDrawn;
    painter.setBrush(symbol == 2 ? QBrush(c) : QBrush(Qt::NoBrush));
    switch (symbol) {
    case 1:
        painter.drawLine(x - h, y - h, x + h, y + h);
        painter.drawLine(x - h, y + h, x + h, y - h);
        break;
    case 2:
        painter.drawRect(x - h, y - h, 2 * h - 1, 2 * h - 1);
        break;
    case 3:
        painter.drawEllipse(QPoint(x, y), h, h);
        break;
    case 4:
        painter.drawPolygon(QPolygon({QPoint(x, y - h), QPoint(x + h, y + h), QPoint(x - h, y + h)}));
        break;
    case 5:
        painter.drawPolygon(QPolygon({QPoint(x, y - h), QPoint(x + h, y), QPoint(x, y + h), QPoint(x - h, y)}));
        break;
    }
}

bool DrawsSymbol(int symbol, int size) { return symbol >= 1 && symbol <= 5 && size > 0; }

// The closed outline, filled as the boundary says.
void DrawOutline(QPainter& painter, const CBoundary& boundary, platform::qt::ColorRef colour, const QPolygon& outline)
{
    painter.save();
    painter.setPen(PrintLinePen(QPen(platform::qt::ToQColor(colour), 1)));
    painter.setBackgroundMode(Qt::TransparentMode);
    const auto area = [&outline] {
        QPainterPath path;
        path.addPolygon(QPolygonF(outline));
        path.setFillRule(Qt::WindingFill);
        return path;
    };
    DrawWithFill(painter, BoundaryBrush(boundary, colour), area, [&] { painter.drawPolygon(outline, Qt::WindingFill); });
    painter.restore();
}

void DrawCentreLabel(QPainter& painter, const CBoundary& boundary, POINT p)
{
    DrawTextLabel(painter, p.x, p.y, boundary.name, 0, kLabelCentred, kNameLabelSize, kNameLabelBackground, 0, true,
                  false);
}

// What a drawing of the boundaries on a window shows, worked out once from the marks and the
// view's mapping and kept for the window until either changes: the outline of each boundary
// in window points (a run of marks on one pixel a single point), each mark's point, the marks
// of one boundary whose symbols fall on the same pixel without a label drawn once (the last of
// them, as it was drawn over the others), and the centre of the name label. A repaint while
// positions arrive then projects nothing and draws what the window can show: a coast of a
// million marks is a few thousand pixels of symbols. Where no label is drawn (the coasts and
// areas that hold many marks), the plan also keeps the layer as it was drawn, on a transparent
// picture of the window's size, and a repaint lays that picture over the chart: its cost is
// the window's, however many marks the database holds. Labels are drawn again each time, as
// their texts follow settings the plan does not see.
class BoundaryPlan {
public:
    struct Mark {
        QPoint at;
        std::int32_t index = 0;  // in the boundary's marks
    };
    struct Boundary {
        const CBoundary* boundary = nullptr;
        QPolygon outline;  // empty: no outline
        std::vector<Mark> marks;
        bool centreShown = false;
        POINT centre{0, 0};
    };

    // The window's plan for the list in the view, made again when something it was worked out
    // from changed; null when the view gives no stamp of its mapping (printing, no chart).
    static BoundaryPlan* For(QPainter& painter, const CBoundaryList& list, IChartMapping& chart)
    {
        const std::uint64_t view = chart.ViewStamp();
        const QPaintDevice* target = painter.device();
        if (view == 0 || !target || chart.IsPrinting())
            return nullptr;
        const std::uint64_t print = Fingerprint(list);
        KeptDrawingPlans<BoundaryPlan>& kept = KeptPlans();
        kept.BeginDrawing();
        if (BoundaryPlan* plan = kept.Find([&](const BoundaryPlan& p) {
                return p.target_ == target && p.view_ == view && p.print_ == print &&
                       p.symbolSize_ == printState.symbolSize && p.penWidth_ == printState.penWidth &&
                       p.lineFactor_ == PrintLineFactor();
            }))
            return plan;
        auto plan = std::make_unique<BoundaryPlan>();
        plan->target_ = target;
        plan->view_ = view;
        plan->print_ = print;
        plan->symbolSize_ = printState.symbolSize;
        plan->penWidth_ = printState.penWidth;
        plan->lineFactor_ = PrintLineFactor();
        plan->Make(list, chart);
        return &kept.Keep(std::move(plan), [target](const BoundaryPlan& p) { return p.target_ == target; });
    }

    const std::vector<Boundary>& Boundaries() const { return boundaries_; }

    // Whether the plan draws a label: then the layer is drawn each time, never kept as a picture.
    bool DrawsLabels() const { return labelled_; }

    // The layer as drawn with `hints` on the window, kept by the plan; null until drawn.
    const QImage* Picture(QPainter::RenderHints hints) const
    {
        return picture_.isNull() || hints != pictureHints_ ? nullptr : &picture_;
    }
    void KeepPicture(QImage picture, QPainter::RenderHints hints)
    {
        picture_ = std::move(picture);
        pictureHints_ = hints;
    }

private:
    static KeptDrawingPlans<BoundaryPlan>& KeptPlans()
    {
        thread_local KeptDrawingPlans<BoundaryPlan> kept;
        return kept;
    }

    // Everything the plan and its picture read of the list, so that any edit, however it is
    // made, makes the plan again: which boundaries, shown or not, their colour as the display
    // mode shows it, fill and name label, and each mark's position, symbol and label mode. Label
    // texts are read as they are drawn.
    static std::uint64_t Fingerprint(const CBoundaryList& list)
    {
        DrawingFingerprint print;
        print.Add(std::uint64_t(std::uint32_t(list.GetCount())));
        for (int i = 1; i <= list.GetCount(); ++i) {
            const CBoundary* boundary = list.GetAt(i);
            print.Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(boundary)));
            if (!boundary)
                continue;
            print.Add(std::uint64_t(boundary->display) | std::uint64_t(boundary->IsLabelShown()) << 1 |
                      std::uint64_t(boundary->filled) << 2 | std::uint64_t(boundary->marks.size()) << 3);
            print.Add(std::uint64_t(GetDisplayModeColour(boundary->colour)) << 32 | std::uint32_t(boundary->fillStyle));
            for (const BoundaryMarkDef& mark : boundary->marks) {
                print.Add(mark.position.x);
                print.Add(mark.position.y);
                print.Add(std::uint64_t(std::uint32_t(mark.symbol)) << 32 | std::uint32_t(mark.labelMode));
            }
        }
        return print.Value();
    }

    void Make(const CBoundaryList& list, IChartMapping& chart)
    {
        for (int i = 1; i <= list.GetCount(); ++i) {
            const CBoundary* boundary = list.GetAt(i);
            if (!boundary || !boundary->display)
                continue;
            Boundary planned;
            planned.boundary = boundary;
            if (boundary->GetMarkCount() > 1) {
                int points = 0;
                for (const BoundaryMarkDef& mark : boundary->marks) {
                    POINT p;
                    if (!mark.HasPosition() || !chart.GeoToScreen(mark.position, p, false))
                        continue;
                    ++points;
                    const QPoint at(p.x, p.y);
                    if (planned.outline.isEmpty() || planned.outline.back() != at)
                        planned.outline << at;
                }
                // As many corners as the marks gave, however few pixels they fell on.
                if (points <= 2)
                    planned.outline.clear();
                while (!planned.outline.isEmpty() && planned.outline.size() < 3)
                    planned.outline << planned.outline.back();
            }
            double sumX = 0.0, sumY = 0.0;
            int counted = 0;
            // The last mark planned at each pixel with each symbol, of those without a label.
            std::unordered_map<std::uint64_t, std::size_t> lastAt;
            for (std::size_t m = 0; m < boundary->marks.size(); ++m) {
                const BoundaryMarkDef& mark = boundary->marks[m];
                POINT p;
                if (!mark.HasPosition() || !chart.GeoToScreen(mark.position, p, true))
                    continue;
                sumX += mark.position.x;
                sumY += mark.position.y;
                ++counted;
                const bool symbol = DrawsSymbol(mark.symbol, printState.symbolSize);
                if (!symbol && mark.labelMode == 0)
                    continue;
                if (mark.labelMode == 0) {
                    const std::uint64_t key = std::uint64_t(std::uint32_t(p.x)) << 32 ^ std::uint64_t(std::uint32_t(p.y)) ^
                                              std::uint64_t(std::uint32_t(mark.symbol)) << 61;
                    const auto [slot, fresh] = lastAt.try_emplace(key, planned.marks.size());
                    if (!fresh) {
                        planned.marks[slot->second].index = -1;
                        slot->second = planned.marks.size();
                    }
                }
                planned.marks.push_back({QPoint(p.x, p.y), static_cast<std::int32_t>(m)});
            }
            std::erase_if(planned.marks, [](const Mark& mark) { return mark.index < 0; });
            planned.marks.shrink_to_fit();
            if (counted > 0 && boundary->IsLabelShown())
                planned.centreShown = chart.GeoToScreen(tagXY{sumX / counted, sumY / counted}, planned.centre, true);
            labelled_ = labelled_ || planned.centreShown ||
                        std::any_of(planned.marks.begin(), planned.marks.end(), [boundary](const Mark& mark) {
                            return boundary->marks[std::size_t(mark.index)].labelMode != 0;
                        });
            boundaries_.push_back(std::move(planned));
        }
    }

    const QPaintDevice* target_ = nullptr;
    std::uint64_t view_ = 0, print_ = 0;
    int symbolSize_ = 0, penWidth_ = 0;
    double lineFactor_ = 1.0;  // the outlines' print factor, as the picture drew them
    std::vector<Boundary> boundaries_;
    bool labelled_ = false;
    QImage picture_;
    QPainter::RenderHints pictureHints_;
};

// Room for the squares of a run of marks, kept by the thread between drawings.
std::vector<QRect>& SquaresOfARun()
{
    thread_local std::vector<QRect> squares;
    return squares;
}

// The list as its plan says, each boundary as DrawBoundary draws it.
void DrawPlanned(QPainter& painter, const BoundaryPlan& plan, CDatum* datum)
{
    for (const BoundaryPlan::Boundary& planned : plan.Boundaries()) {
        const CBoundary& boundary = *planned.boundary;
        const platform::qt::ColorRef colour = GetDisplayModeColour(boundary.colour);
        if (!planned.outline.isEmpty())
            DrawOutline(painter, boundary, colour, planned.outline);
        const QColor c = platform::qt::ToQColor(colour);
        const int h = printState.symbolSize / 2;
        const QPen pen = SymbolPen(c, printState.penWidth);
        bool penSet = false;
        // Squares one after another are drawn in one call, each as its own call would draw it.
        std::vector<QRect>& squares = SquaresOfARun();
        const auto drawSquares = [&] {
            if (squares.empty())
                return;
            painter.setBrush(c);
            painter.drawRects(squares.data(), static_cast<int>(squares.size()));
            symbolsDrawn += squares.size();
            squares.clear();
        };
        for (const BoundaryPlan::Mark& at : planned.marks) {
            const BoundaryMarkDef& mark = boundary.marks[std::size_t(at.index)];
            if (DrawsSymbol(mark.symbol, printState.symbolSize)) {
                if (!penSet) {
                    painter.save();
                    painter.setPen(pen);
                    penSet = true;
                }
                if (mark.symbol == 2) {
                    squares.emplace_back(at.at.x() - h, at.at.y() - h, 2 * h - 1, 2 * h - 1);
                } else {
                    drawSquares();
                    PaintSymbol(painter, at.at.x(), at.at.y(), c, mark.symbol, h);
                }
            }
            if (mark.labelMode != 0) {
                drawSquares();
                if (penSet)
                    painter.restore();
                penSet = false;
                DrawBoundaryMarkLabel(painter, POINT{at.at.x(), at.at.y()}, mark.labelMode, mark.name, mark.position.x,
                                      mark.position.y, datum);
            }
        }
        drawSquares();
        if (penSet)
            painter.restore();
        if (planned.centreShown)
            DrawCentreLabel(painter, boundary, planned.centre);
    }
}

// The list as its plan says: laid over the window from the plan's picture where the plan keeps
// one, the picture drawn first when there is none. The picture is drawn without the painter's
// clip, so that it holds the whole layer for any later repaint.
void DrawWithPlan(QPainter& painter, BoundaryPlan& plan, CDatum* datum)
{
    if (plan.Boundaries().empty())
        return;
    const QImage* window = dynamic_cast<const QImage*>(painter.device());
    if (plan.DrawsLabels() || !window || !painter.transform().isIdentity() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        DrawPlanned(painter, plan, datum);
        return;
    }
    const QImage* picture = plan.Picture(painter.renderHints());
    if (!picture || picture->size() != window->size() ||
        picture->devicePixelRatio() != window->devicePixelRatio()) {
        QImage drawn(window->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(window->devicePixelRatio());
        drawn.fill(Qt::transparent);
        QPainter on(&drawn);
        on.setRenderHints(painter.renderHints());
        DrawPlanned(on, plan, datum);
        on.end();
        plan.KeepPicture(std::move(drawn), painter.renderHints());
        picture = plan.Picture(painter.renderHints());
    }
    painter.drawImage(QPointF(0, 0), *picture);
}

}  // namespace

std::uint64_t BoundaryMarkSymbolsDrawn() { return symbolsDrawn.load(); }

void DrawBoundaryMarkSymbol(QPainter& painter, int x, int y, std::uint32_t colour, int symbol, int size, int penWidth)
{
    if (!DrawsSymbol(symbol, size))
        return;
    const QColor c = platform::qt::ToQColor(colour);
    painter.save();
    painter.setPen(SymbolPen(c, penWidth));
    PaintSymbol(painter, x, y, c, symbol, size / 2);
    painter.restore();
}

int DrawBoundary(QPainter& painter, const CBoundary& boundary, IChartMapping& chart, CDatum* datum)
{
    if (!boundary.display)
        return 1;
    const platform::qt::ColorRef colour = GetDisplayModeColour(boundary.colour);

    if (boundary.GetMarkCount() > 1) {
        // Marks off the chart still shape the outline; marks without a position are left out.
        QPolygon outline;
        for (const BoundaryMarkDef& mark : boundary.marks) {
            POINT p;
            if (mark.HasPosition() && chart.GeoToScreen(mark.position, p, false))
                outline << QPoint(p.x, p.y);
        }
        if (outline.size() > 2)
            DrawOutline(painter, boundary, colour, outline);
    }

    const bool printing = chart.IsPrinting();
    double sumX = 0.0, sumY = 0.0;
    int counted = 0;
    for (const BoundaryMarkDef& mark : boundary.marks) {
        POINT p;
        if (!mark.HasPosition() || !chart.GeoToScreen(mark.position, p, true))
            continue;
        DrawBoundaryMarkSymbol(painter, p.x, p.y, colour, mark.symbol, printState.symbolSize, printState.penWidth);
        DrawBoundaryMarkLabel(painter, p, PrintedLabelMode(mark, printing), mark.name, mark.position.x,
                              mark.position.y, datum);
        sumX += mark.position.x;
        sumY += mark.position.y;
        ++counted;
    }
    if (counted > 0 && boundary.IsLabelShown()) {
        const tagXY centre{sumX / counted, sumY / counted};
        POINT p;
        if (chart.GeoToScreen(centre, p, true))
            DrawCentreLabel(painter, boundary, p);
    }
    return 1;
}

int DrawBoundaryList(QPainter& painter, const CBoundaryList& list, IChartMapping& chart, CDatum* datum)
{
    if (BoundaryPlan* plan = BoundaryPlan::For(painter, list, chart)) {
        DrawWithPlan(painter, *plan, datum);
        return 1;
    }
    for (int i = 1; i <= list.GetCount(); ++i) {
        const CBoundary* boundary = list.GetAt(i);
        if (!boundary)
            continue;
        const int result = DrawBoundary(painter, *boundary, chart, datum);
        if (result != 1)
            return result;
    }
    return 1;
}

void SetBoundaryPrintScale(const IChartMapping& chart, int labelOption)
{
    printState.labelOption = labelOption;
    printState.symbolSize = kScreenSymbolSize * static_cast<int>(chart.GetPrintScaleX());
    printState.penWidth = static_cast<int>((chart.GetPrintScaleX() + chart.GetPrintScaleY()) / 2.0);
    SetSymbolPrintScale(chart.GetPrintScaleX(), chart.GetPrintScaleY());
}

void ResetBoundaryPrintScale()
{
    printState = BoundaryPrintState{};
    ResetSymbolPrintScale();
}

void ConnectBoundaryLayer(CChartLayerTable& table, const CBoundaryList& list)
{
    const CBoundaryList* boundaries = &list;
    table.Connect(ChartLayer::Boundaries, [boundaries](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        return DrawBoundaryList(*pass.painter, *boundaries, chart, pass.datum);
    });
}
