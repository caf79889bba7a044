/*
 * Traces the outline clockwise from the bow, down the starboard side, round both quarters and up
 * the port side, ending on its first point so that the polygon is closed.
 */
#include "instruments/HullPolygon.h"

#include <cmath>
#include <numbers>

std::vector<tagXY> BuildHullPolygon(double aPixels, double bPixels, double cPixels, double dPixels)
{
    // Integer pixels, as the symbol has always been drawn.
    const int a = static_cast<int>(aPixels);
    const int b = static_cast<int>(bPixels);
    const int c = static_cast<int>(cPixels);
    const int d = static_cast<int>(dPixels);
    // m is half the beam, w a sixth of it: c = 10, d = 20 give 15 and 5, with the bow at x = m - c
    // = 5, midway between -10 and 20.
    const int m = (d + c) / 2;
    const int w = (d + c) / 6;
    std::vector<tagXY> p;
    p.reserve(18);
    p.push_back({double(m - c), double(a)});
    p.push_back({double(d), double(a - m)});
    p.push_back({double(d), double(w - b)});
    // The arc's ends, 90 and 180 degrees, are the straight-side points pushed before and after it.
    for (int angle = 105; angle <= 165; angle += 15) {
        const double t = angle * std::numbers::pi / 180.0;
        p.push_back({d + std::sin(t) * w - w, w + std::cos(t) * w - b});
    }
    p.push_back({double(d - w), double(-b)});
    p.push_back({double(w - c), double(-b)});
    for (int angle = 165; angle >= 105; angle -= 15) {
        const double t = angle * std::numbers::pi / 180.0;
        p.push_back({w - std::sin(t) * w - c, w + std::cos(t) * w - b});
    }
    p.push_back({double(-c), double(w - b)});
    p.push_back({double(-c), double(a - m)});
    p.push_back({double(m - c), double(a)});
    return p;
}
