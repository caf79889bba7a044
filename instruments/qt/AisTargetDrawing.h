#pragma once
// AIS targets on a painter: the symbol of one target (its shape or a circle, the "+" on a hull,
// the heading line and the turn tick) in the brushes and pens of the list's display mode, and
// the font of the labels beside them. The chart view's AIS layer calls DrawTarget for each
// target it shows, after the target's trail and predicted track.

#include <cstdint>
#include <utility>
#include <vector>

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

// The pens and brushes of the symbols of one drawing pass, made once: the outline pen (the
// painter's pen when the pass began), the heading-line pen, the dark and light pens of the
// hull cross and one fill brush for each colour met. The painter skips its own update when it
// is given the pen or brush it already has, which consecutive targets mostly share.
class AisSymbolTools {
public:
    AisSymbolTools(const CAis& ais, const QPen& outline);
    const QBrush& Fill(std::uint32_t colour);

    QPen outline, heading, dark, light;

private:
    std::vector<std::pair<std::uint32_t, QBrush>> fills_;
};

// The target's symbol with its reference point at window point (x, y); `pixelsPerMetre` is the
// chart's scale there (it decides whether the hull is drawn to scale). Without a direction
// (neither heading nor course) the target is a circle of radius 5; otherwise its shape filled
// in the target's brush (non-zero winding), outlined with the painter's pen. The painter's
// pen and brush are left as they were.
void DrawTarget(QPainter& painter, const CAis& ais, int x, int y, const CAisTarget* target,
                double pixelsPerMetre);
// The same symbol inside a pass: outlined in `tools.outline` rather than the painter's pen, and
// leaving the painter's pen and brush as the drawing set them (the pass puts them back once).
void DrawTargetInPass(QPainter& painter, const CAis& ais, int x, int y, const CAisTarget* target,
                      double pixelsPerMetre, AisSymbolTools& tools);
