#pragma once
// AIS targets on a painter: the symbol of one target (its shape or a circle, the "+" on a hull,
// the heading line and the turn tick) in the brushes and pens of the list's display mode, and
// the font of the labels beside them. The chart view's AIS layer calls DrawTarget for each
// target it shows, after the target's trail and predicted track.

#include <cstdint>

#include <QBrush>
#include <QFont>
#include <QPen>

class CAis;
class CAisTarget;
class QPainter;
struct tagPen;

// The list's pens and brushes as Qt draws them.
QPen AisPen(const tagPen& pen);
QBrush AisBrush(std::uint32_t colour);
// The label font: Tahoma, 8 points.
QFont AisLabelFont();

// The target's symbol with its reference point at window point (x, y); `pixelsPerMetre` is the
// chart's scale there (it decides whether the hull is drawn to scale). Without a direction
// (neither heading nor course) the target is a circle of radius 5; otherwise its shape filled
// in the target's brush (non-zero winding), outlined with the painter's pen. The painter's
// pen and brush are left as they were.
void DrawTarget(QPainter& painter, const CAis& ais, int x, int y, const CAisTarget* target,
                double pixelsPerMetre);
