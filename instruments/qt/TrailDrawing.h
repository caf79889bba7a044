#pragma once
// Trail dots: a filled circle at a window point, drawn with the painter's current pen and
// brush, so the caller sets the trail colour once for a whole trail.

class QPainter;
class CSingleTrail;

// A filled circle of the given radius (pixels) centred on (x, y).
void DrawDot(QPainter& painter, int x, int y, int radius);
// The same with the trail's "Dot Size" as radius.
void DrawTrailDot(QPainter& painter, const CSingleTrail& trail, int x, int y);
