#pragma once
// A chain of positions drawn as straight pieces cut to the chart's coverage, with the
// painter's pen: the lines of dividers, bearing lines and range rings; and their colours.

#include <QColor>

#include "foundation/XY.h"

class IChartMapping;
class QPainter;

// A colour of the overlays as the current display mode shows it.
QColor OverlayColour(int red, int green, int blue);

// 1, or 0 when a piece could not be cut to the chart (the rest is still drawn).
int DrawClippedChain(QPainter& painter, const CXYArray& chain, IChartMapping& chart);
