#pragma once
// The chart view's AIS layer: each target the list shows, in list order, with its trail dots,
// its predicted track, its symbol and its label box. A target whose own position is off the
// chart still leaves the trail dots that fall on it, but is not counted as drawn. With "Label
// Country" on, the flag of the target's flag state stands left of its label when the flag
// pictures hold it (SharedFlagPictures).

#include <functional>

#include "foundation/XY.h"

class CAis;
class CAisTarget;
class CChartLayerTable;
class CXYArray;
class IChartMapping;
class QPainter;
class QPen;
struct tagPen;

inline constexpr int kAisTrailDotRadius = 2;
inline constexpr int kAisLabelOffset = 8;
// Pixels between a label's frame and the flag left of it (with "Label Country" on).
inline constexpr int kAisFlagGap = 2;

// The chart's pixels per metre at a position (radians); the symbol is drawn to scale with it.
using PixelsPerMetreAt = std::function<double(const tagXY&)>;

// One target: nothing unless the list's class filter shows it and the range filter left it
// shown. True when it was drawn (its position lies on the chart). `predictorPen`, when given,
// is the list's predictor pen made once for a whole pass.
bool DrawAisTarget(QPainter& painter, const CAisTarget& target, IChartMapping& chart, const CAis& ais,
                   const PixelsPerMetreAt& pixelsPerMetre, const QPen* predictorPen = nullptr);

// The predicted track of one target: the straight line from the first to the last point, cut
// to the chart, in `pen`; with `ticks` and at least three points, a tick from (x + dx, y + dy)
// to (x - dx, y - dy) at each intermediate point on the chart. Nothing for fewer than two
// points. The painter's pen is left as it was.
void DrawAisPredictor(QPainter& painter, IChartMapping& chart, const CXYArray& points, const tagPen& pen, bool ticks,
                      int dx, int dy);
void DrawAisPredictor(QPainter& painter, IChartMapping& chart, const CXYArray& points, const QPen& pen, bool ticks,
                      int dx, int dy);

// Every target in list order; the number drawn is stored in the list and returned.
int DrawAisTargets(QPainter& painter, CAis& ais, IChartMapping& chart, const PixelsPerMetreAt& pixelsPerMetre);

// Connects the AisTargets layer and the switch reader that follows the list's show setting.
// The list must outlive the table's use of it.
void ConnectAisLayers(CChartLayerTable& table, CAis& ais);
