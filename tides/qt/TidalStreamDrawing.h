#pragma once
// The tidal diamonds on the chart: diamond symbols (with or without their labels), stream
// arrows that follow the computed stream, and boxes with set and drift, chosen by the
// diamonds' display mode; and the hook that draws them on the chart view's diamond layer.

#include "platform/qt/Gdi.h"

#include <QString>

class CChartLayerTable;
class CTidalDiamond;
class QPainter;
struct TidalDiamondDef;

inline constexpr platform::qt::ColorRef kDiamondMagenta = platform::qt::MakeColorRef(255, 0, 255);
inline constexpr platform::qt::ColorRef kDiamondFill = platform::qt::MakeColorRef(248, 233, 252);
inline constexpr platform::qt::ColorRef kStreamArrowRed = platform::qt::MakeColorRef(255, 0, 0);

// The diamond outline about (x, y), 15 × 20 half-sizes times `scale`, or 25 × 35 with the
// label inside in the mode with index.
void DrawDiamondSymbol(QPainter& painter, const CTidalDiamond& diamonds, int x, int y, double scale,
                       const TidalDiamondDef& diamond);
// The diamond's arrow filled in `colour`, grown by a quarter of the zoom beyond 1:1. Nothing for
// a stream that does not run.
void DrawStreamArrow(QPainter& painter, int x, int y, double scale, const TidalDiamondDef& diamond,
                     platform::qt::ColorRef colour);
// The set-and-drift text: the set in whole degrees, then the rate in knots with one decimal.
QString SetAndDriftText(const TidalDiamondDef& diamond);
// A white box framed in magenta centred on (x, y) with the set in whole degrees and the rate in
// knots, in the painter's font and pen colour. Nothing for a set or rate out of range.
void DrawSetAndDrift(QPainter& painter, int x, int y, const TidalDiamondDef& diamond);

// Connects the diamond layer: while the display is on, each diamond inside the chart whose
// window point lies strictly inside the view is drawn in the selected mode, at the view's zoom
// ratio. The diamonds must outlive the table's use of them.
void ConnectTidalDiamondLayer(CChartLayerTable& table, CTidalDiamond& diamonds);
