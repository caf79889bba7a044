#pragma once
// The soundings a host lends the geographic view: records of position, depth and a shown
// flag, and the object that draws one depth as a whole number of metres in a large font with
// the tenths in a small one.

#include <QFont>
#include <cstdint>

#include "libs/corvane/Export.h"

class QPainter;

namespace corvane {

struct SoundingsDataDef {
    double longitude = 0.0;  // radians, WGS 84
    double latitude = 0.0;
    std::uint8_t shown = 1;  // 1: drawn
    double depth = 0.0;      // metres; negative for a drying height
};

class CORVANE_EXPORT CSoundings {
public:
    CSoundings();
    virtual ~CSoundings();

    // The depth centred on the pixel: metres in the large font, the tenths digit after them in
    // the small one, in black; a drying height (negative) by its size, underlined.
    void DrawSounding(QPainter& painter, int x, int y, double depth) const;

    QFont m_largeFont;
    QFont m_smallFont;
};

}  // namespace corvane
