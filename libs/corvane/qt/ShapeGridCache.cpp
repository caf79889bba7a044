/*
 * Turns the vertices of a shape layer from degrees into grid metres through the datum and keeps
 * the result per layer. Get converts just two probe vertices on each call, compares them and a few
 * identifying values with those stored in the layer's entry, and rebuilds the whole entry when one
 * of them differs.
 */
#include "libs/corvane/qt/ShapeGridCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geodesy/Datum.h"
#include "overlays/Shape.h"

namespace corvane {

namespace {

constexpr double kDegrees = 0.017453292519943;

// The datum's answer (0, 0) is taken as no position and turned into NaN, so that it is not
// mistaken for a point at the grid origin.
tagXY Convert(CDatum* datum, double lonDegrees, double latDegrees)
{
    const tagXY grid = GetGridFromGeog(lonDegrees * kDegrees, latDegrees * kDegrees, datum);
    if (grid.x == 0.0 && grid.y == 0.0)  // no position there
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    return grid;
}

// NaN never equals itself, so a plain comparison would rebuild a layer whose end vertex has no
// position on every call.
bool Same(const tagXY& a, const tagXY& b)
{
    return (a.x == b.x || (std::isnan(a.x) && std::isnan(b.x))) && (a.y == b.y || (std::isnan(a.y) && std::isnan(b.y)));
}

}  // namespace

void ShapeGridCache::Probes(CShape& shape, CDatum* datum, tagXY& first, tagXY& last)
{
    // A record that is missing or has no vertices leaves its probe at this value, which compares
    // equal the next time.
    first = last = {};
    const ShapeObjectDef* a = shape.GetObject(0);
    const ShapeObjectDef* b = shape.GetObject(shape.recordCount - 1);
    if (a && a->object && a->object->nVertices > 0)
        first = Convert(datum, a->object->padfX[0], a->object->padfY[0]);
    if (b && b->object && b->object->nVertices > 0) {
        const int n = b->object->nVertices - 1;
        last = Convert(datum, b->object->padfX[n], b->object->padfY[n]);
    }
}

const std::vector<ShapeGridRecord>& ShapeGridCache::Get(CShape& shape, CDatum* datum)
{
    Entry& entry = entries_[&shape];
    tagXY first, last;
    Probes(shape, datum, first, last);
    const ShapeObjectDef* firstRecord = shape.GetObject(0);
    const ShapeObjectDef* lastRecord = shape.GetObject(shape.recordCount - 1);
    // A null datum never matches, so its entry is rebuilt on each call.
    if (entry.datum == datum && datum && entry.datumType == datum->GetDatumType() &&
        entry.recordCount == shape.recordCount && entry.firstRecord == firstRecord &&
        entry.lastRecord == lastRecord && Same(entry.firstProbe, first) && Same(entry.lastProbe, last))
        return entry.records;

    entry.datum = datum;
    entry.datumType = datum ? datum->GetDatumType() : 0;
    entry.recordCount = shape.recordCount;
    entry.firstRecord = firstRecord;
    entry.lastRecord = lastRecord;
    entry.firstProbe = first;
    entry.lastProbe = last;
    // One grid record per record held: the empty and damaged records the file may hold by the
    // million were never kept, and are not made here either.
    entry.records.clear();
    entry.records.reserve(shape.records.size());
    for (const auto& record : shape.records) {
        if (!record || !record->object)
            continue;
        const SHPObject& object = *record->object;
        ShapeGridRecord& out = entry.records.emplace_back();
        // Sized to the vertex count, so point v stays vertex v of the record even where some have
        // no position.
        out.points.resize(static_cast<std::size_t>(std::max(object.nVertices, 0)));
        for (int v = 0; v < object.nVertices; ++v) {
            const tagXY g = Convert(datum, object.padfX[v], object.padfY[v]);
            out.points[static_cast<std::size_t>(v)] = g;
            // The NaN stays in the points but must not reach the bounds.
            if (std::isnan(g.x))
                continue;
            // The first vertex with a position starts the box and later ones widen it: (2, 5) then
            // (4, 1) gives left 2, right 4, bottom 1, top 5.
            if (out.empty) {
                out.bounds = {g.x, g.y, g.x, g.y};
                out.empty = false;
            } else {
                out.bounds.left = std::min(out.bounds.left, g.x);
                out.bounds.right = std::max(out.bounds.right, g.x);
                out.bounds.bottom = std::min(out.bounds.bottom, g.y);
                out.bounds.top = std::max(out.bounds.top, g.y);
            }
        }
    }
    return entry.records;
}

}  // namespace corvane
