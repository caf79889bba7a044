/*
 * Draws shape files onto the chart. Control runs from the layer hook to DrawShapeFiles, which
 * takes the list in order and adds up what DrawShapeFile reports for each file. For each vertex
 * the file's own projection gives a position in radians, which the chart mapping then turns into
 * pixels. Polygon rings are the exception: they stay in radians and go to DrawGeoPolygon with the
 * mapping.
 */
#include "overlays/qt/ShapeDrawing.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "charts/qt/ChartLayers.h"
#include "charts/qt/GeoPolygon.h"
#include "foundation/DisplayMode.h"
#include "overlays/Shape.h"
#include "platform/qt/Gdi.h"
#include "platform/qt/PainterClip.h"
#include "charts/qt/ChartMappingAdapter.h"

namespace {

constexpr int kCrossHatch = 5;
constexpr int kNoFill = -2;

// A NaN or infinite coordinate has no pixel, so each branch drops such a vertex before mapping it
// or adding it to a ring; the rest of the part is still drawn.
bool IsFinitePosition(const tagXY& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

int DrawShapeFile(QPainter& painter, CShape& shape, IChartMapping& chart)
{
    if (!shape.visible || !shape.HasUsableProjection() || shape.records.empty())
        return 0;
    // A width of zero or less becomes 1, since the point squares below would otherwise have no
    // area.
    const int width = std::max<int>(shape.lineWidth, 1);
    const QColor colour = platform::qt::ToQColor(DimColour(shape.colour));
    painter.save();
    painter.setPen(QPen(colour, width, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    // The clip is set after save(), so the restore() at the end removes it again and the caller's
    // painter comes back unclipped.
    platform::qt::ClipToWholeDevice(painter);
    int drawn = 0;
    for (const auto& record : shape.records) {
        if (!record || !record->object)
            continue;
        const SHPObject& object = *record->object;
        const int type = shape.shapeType;
        if (IsPointShape(type)) {
            for (int v = 0; v < object.nVertices; ++v) {
                const tagXY position = shape.GetPositionRadians(object.padfX[v], object.padfY[v]);
                POINT p;
                if (!IsFinitePosition(position) || !chart.GeoToScreen(position, p, true))
                    continue;
                // The square has a side of twice the width around the point: width 3 fills 6 by 6,
                // or 36 pixels.
                painter.fillRect(p.x - width, p.y - width, 2 * width, 2 * width, colour);
                ++drawn;
            }
        } else if (IsLineShape(type)) {
            // An object that lists no parts still gets one pass, over all its vertices, and
            // PartRange is not called for it.
            for (int part = 0; part < std::max(object.nParts, 1); ++part) {
                int first = 0, end = object.nVertices;
                if (object.nParts > 0)
                    record->PartRange(part, first, end);
                QPolygon line;
                line.reserve(end - first);
                for (int v = first; v < end; ++v) {
                    const tagXY position = shape.GetPositionRadians(object.padfX[v], object.padfY[v]);
                    POINT p;
                    // Vertices on the pixel of the one before add nothing to the line.
                    if (IsFinitePosition(position) && chart.GeoToScreen(position, p, false) &&
                        (line.isEmpty() || line.back() != QPoint(p.x, p.y)))
                        line << QPoint(p.x, p.y);
                }
                // A part whose vertices all fall on one pixel is left with a single point and is
                // neither drawn nor counted.
                if (line.size() > 1) {
                    painter.drawPolyline(line);
                    ++drawn;
                }
            }
        } else if (IsPolygonShape(type)) {
            for (int part = 0; part < std::max(object.nParts, 1); ++part) {
                int first = 0, end = object.nVertices;
                if (object.nParts > 0)
                    record->PartRange(part, first, end);
                CXYArray ring;
                for (int v = first; v < end; ++v) {
                    const tagXY position = shape.GetPositionRadians(object.padfX[v], object.padfY[v]);
                    if (IsFinitePosition(position))
                        ring.push_back(position);
                }
                // The ring is closed by repeating its first position, unless the last one already
                // equals it exactly.
                if (ring.size() > 1 && (ring.front().x != ring.back().x || ring.front().y != ring.back().y))
                    ring.push_back(ring.front());
                // Only parts with no finite position, or just one, are still this short after
                // closing.
                if (ring.size() < 2)
                    continue;
                DrawGeoPolygon(painter, ring, shape.colour, shape.filled ? kCrossHatch : kNoFill, chart);
                ++drawn;
            }
        }
    }
    painter.restore();
    return drawn;
}

int DrawShapeFiles(QPainter& painter, CShapeFileList& list, IChartMapping& chart)
{
    int drawn = 0;
    for (const auto& shape : list)
        if (shape)
            drawn += DrawShapeFile(painter, *shape, chart);
    // The flag is cleared even when hidden or unusable files drew nothing.
    list.redraw = false;
    return drawn;
}

void ConnectShapeFileLayer(CChartLayerTable& table, CShapeFileList& list)
{
    // The hook keeps this pointer, not a copy, so the list must outlive the table's use of the
    // hook; later changes to the list show at the next pass.
    CShapeFileList* shown = &list;
    table.Connect(ChartLayer::ShapeFiles, [shown](ChartLayerPass& pass) {
        if (!pass.chart || !pass.painter)
            return 1;
        CGeoTiffChartMapping chart(*pass.chart);
        DrawShapeFiles(*pass.painter, *shown, chart);
        return 1;
    });
}
