#pragma once
// The vertex symbols of the library's vertex-symbol picker (the marks drawn at the corners of
// a boundary): 1 cross, 2 filled square, 3 circle, 4 four-point and 5 five-point polygon,
// 6 pixels each side of the centre; any other type draws nothing.

#include <cstdint>

class QPainter;
class QPoint;

namespace tessaly {

void DrawFillSample(QPainter& painter, const QPoint& centre, std::uint32_t colour, int symbolType);

}  // namespace tessaly
