#pragma once
// The grid positions of the view's shape layers, kept between paints: converting every vertex
// of a large layer through the datum on each repaint would cost far more than drawing it.
// A layer's entry is rebuilt whenever its records, the datum or the datum's result for the
// layer's first and last vertex differ from when it was made, so an edited datum or a
// reloaded file never draws stale positions.

#include <unordered_map>
#include <vector>

#include "foundation/XY.h"
#include "libs/corvane/GeogViewState.h"

class CDatum;
class CShape;
struct ShapeObjectDef;

namespace corvane {

struct ShapeGridRecord {
    std::vector<tagXY> points;  // grid metres; a point without a position is NaN
    tagDRect bounds;            // of the points with a position
    bool empty = true;          // no point has a position
};

class ShapeGridCache {
public:
    // The grid records of the layer (one per record it holds, in file order), made or reused.
    const std::vector<ShapeGridRecord>& Get(CShape& shape, CDatum* datum);

private:
    struct Entry {
        CDatum* datum = nullptr;
        int datumType = 0;
        int recordCount = 0;
        const ShapeObjectDef* firstRecord = nullptr;
        const ShapeObjectDef* lastRecord = nullptr;
        tagXY firstProbe, lastProbe;
        std::vector<ShapeGridRecord> records;
    };
    static void Probes(CShape& shape, CDatum* datum, tagXY& first, tagXY& last);
    std::unordered_map<const CShape*, Entry> entries_;
};

}  // namespace corvane
