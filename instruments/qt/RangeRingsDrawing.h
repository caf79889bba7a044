#pragma once
// Range rings on a painter: the picture CRangeRings builds (rings, lines, labels, rose) in its
// pens, colours and fonts. The own vessel draws screen rings, the base station geographic
// ones; the painter is left as it was found.

#include "instruments/RangeRings.h"

class CSpheroid;
class IChartMapping;
class QFont;
class QPainter;

// The ring-label font for the painter's device: Tahoma semibold, 10 points, turned by
// `angle` degrees counter-clockwise when drawn.
QFont RangeRingLabelFont();
// How far beyond the outer ring the rose stands: the larger of the ring-label font's height
// and its average character width on the painter's device.
int RangeRingRoseOffset(const QPainter& painter);

void PaintRangeRings(QPainter& painter, const CRangeRings& rings, const RangeRingPicture& picture);
// Screen rings about (x, y); see CRangeRings::BuildScreen.
void DrawScreenRangeRings(QPainter& painter, const CRangeRings& rings, int x, int y, double pixelsPerMetre,
                          double rotationDegrees);
// Geographic rings about a position; see CRangeRings::BuildGeographic.
void DrawGeographicRangeRings(QPainter& painter, const CRangeRings& rings, const tagXY& centre, IChartMapping& chart,
                              const CSpheroid& spheroid, int sailingMethod);
