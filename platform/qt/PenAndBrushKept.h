#pragma once
// The painter's pen and brush, put back as they were when this goes out of scope. For a
// drawing that changes nothing else this is all a save and restore of the painter would do,
// at a fraction of the cost: layers that draw thousands of small symbols use it.

#include <QBrush>
#include <QPainter>
#include <QPen>

namespace platform::qt {

class PenAndBrushKept {
public:
    explicit PenAndBrushKept(QPainter& painter) : painter_(painter), pen_(painter.pen()), brush_(painter.brush()) {}
    ~PenAndBrushKept()
    {
        painter_.setPen(pen_);
        painter_.setBrush(brush_);
    }
    PenAndBrushKept(const PenAndBrushKept&) = delete;
    PenAndBrushKept& operator=(const PenAndBrushKept&) = delete;

private:
    QPainter& painter_;
    const QPen pen_;
    const QBrush brush_;
};

}  // namespace platform::qt
