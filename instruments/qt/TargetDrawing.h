#pragma once
// The own vessel and the drawn target on a painter: the symbol (arrow, circle, hull or
// outline) with its name label, the predictors with their ticks, the position mark, the
// man-overboard mark and the anchor-watch circle. The shapes come from TargetSymbols.h; here
// they get their pens and brushes. Colours follow the display mode.

#include "foundation/WindowPoint.h"

class CBuoys;
class CTarget;
class CVessel;
class IChartMapping;
class QPainter;

// The symbol at window point (x, y) and, when asked for, the name label below it.
void DrawTargetSymbol(QPainter& painter, const CTarget& target, int x, int y, double pixelsPerMetre);
// The mark over the symbol at the target's position.
void DrawTargetPositionMark(QPainter& painter, const CTarget& target, int x, int y, double pixelsPerMetre);
// Predictor 0 (course) or 1 (heading) from the target to its end: the line clipped to `clip`,
// an arrow head at the end when it lies strictly inside `clip`, and the ticks. Nothing while
// the predictor is off, its end unknown or the target not moving.
void DrawTargetPredictor(QPainter& painter, const CTarget& target, IChartMapping& chart, int which, const RECT& clip);

// The mark over a vessel whose position is old (its GPS has gone silent): a red ring crossed
// through, centred on window point (x, y).
void DrawStalePositionMark(QPainter& painter, int x, int y);

// The own vessel in drawing order: the man-overboard mark, the anchor-watch circle, the range
// rings, the symbol, the predictors, the position mark and, while the position is stale, the
// stale mark. Nothing while it is not visible or
// has no position on the chart. `buoys` draws the man-overboard mark (none: no mark).
// Returns 1.
int DrawVessel(QPainter& painter, const CVessel& vessel, IChartMapping& chart, double pixelsPerMetre,
               const CBuoys* buoys, const RECT& clip);
// Around printing the vessel or the AIS targets: the targets' symbol scale factors, the
// symbols' print scale of label boxes, arrow heads and range rings and the print line factor
// of every pen (PrintScale.h) set to the printer's pixels per screen pixel (kx, ky), then
// back to 1.
void SetPrintScale(double kx, double ky);
void ResetPrintScale();
// The own vessel on a printed chart: drawn between SetPrintScale and ResetPrintScale, so its
// symbol, outline, predictor, mark and anchor-circle pens are widened by the mean print scale
// (the vessel's own pens are left as they are). Returns DrawVessel's result.
int DrawVesselForPrint(QPainter& painter, CVessel& vessel, IChartMapping& chart, double pixelsPerMetre,
                       const CBuoys* buoys, const RECT& clip, double kx, double ky);
