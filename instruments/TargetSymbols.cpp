#include "instruments/TargetSymbols.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "foundation/Rounding.h"
#include "instruments/HullPolygon.h"
#include "instruments/Target.h"

namespace {

constexpr double kPi = std::numbers::pi;

// `origin` moved by `offset` pixels, rounded. An outline file may give a figure of any size, so
// a result beyond the int range is clamped to it (converting it would be undefined) and an
// offset that is not a number leaves the origin.
int Offset(int origin, double offset)
{
    const double at = origin + RoundHalfAwayFromZero(offset);
    if (std::isnan(at))
        return origin;
    return static_cast<int>(std::clamp(at, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int Round(double v) { return Offset(0, v); }

bool IsScaledSymbolLargeEnough(double lengthPixels) { return lengthPixels >= CTarget::kSmallestScaledSymbol; }

std::vector<POINT> ArrowOf(const CTarget& t, int x, int y)
{
    return BuildArrowSymbol(x, y, t.GetOrientation() + kPi, t.gpsNodeSize, GetTargetPrintScaleX(),
                            GetTargetPrintScaleY());
}

}  // namespace

POINT TurnSymbolPoint(double px, double py, int x, int y, double turn)
{
    const double s = std::sin(turn);
    const double c = std::cos(turn);
    return {Offset(x, px * c - py * s), Offset(y, px * s + py * c)};
}

std::vector<POINT> BuildArrowSymbol(int x, int y, double turn, int sizeStep, double kx, double ky)
{
    static constexpr double kArrow[5][2] = {{0, 10}, {4, 3}, {4, -13}, {-4, -13}, {-4, 3}};
    const double size = sizeStep != 0 ? sizeStep + 1 : 1;
    const bool printing = kx != 1.0 && ky != 1.0;
    std::vector<POINT> points;
    points.reserve(5);
    for (const auto& p : kArrow) {
        double px = p[0] * size;
        double py = p[1] * size;
        if (printing) {
            px *= kx;
            py *= ky;
        }
        points.push_back(TurnSymbolPoint(px, py, x, y, turn));
    }
    return points;
}

TargetSymbolShape BuildTargetSymbol(const CTarget& t, int x, int y, double pixelsPerMetre)
{
    TargetSymbolShape shape;
    const double orientation = t.GetOrientation();
    auto arrow = [&] {
        shape.kind = TargetSymbolShape::kArrow;
        shape.pieces = {ArrowOf(t, x, y)};
    };
    switch (t.gpsSymbol) {
    case kTargetArrow:
        arrow();
        break;
    case kTargetCircle:
        shape.kind = TargetSymbolShape::kCircle;
        shape.centre = {x, y};
        shape.radius = Round((t.gpsNodeSize + 1) * GetTargetPrintScaleY() * 10.0);
        break;
    case kTargetHull: {
        if (!IsScaledSymbolLargeEnough((t.a + t.b) * pixelsPerMetre)) {
            arrow();
            break;
        }
        std::vector<POINT> polygon;
        for (const tagXY& p : BuildHullPolygon(t.a * pixelsPerMetre, t.b * pixelsPerMetre, t.c * pixelsPerMetre,
                                               t.d * pixelsPerMetre))
            polygon.push_back(TurnSymbolPoint(p.x, -p.y, x, y, orientation));
        shape.kind = t.fill ? TargetSymbolShape::kHullFilled : TargetSymbolShape::kHullOutline;
        shape.pieces = {std::move(polygon)};
        break;
    }
    case kTargetOutline: {
        if (!IsScaledSymbolLargeEnough(t.outlineLength * pixelsPerMetre) || t.outline.empty()) {
            arrow();
            break;
        }
        shape.kind = t.fill ? TargetSymbolShape::kOutlineFilled : TargetSymbolShape::kOutlineLines;
        for (const OutlineDef& p : t.outline) {
            if (p.draw == 0 || shape.pieces.empty())
                shape.pieces.emplace_back();
            shape.pieces.back().push_back(
                TurnSymbolPoint(p.x * pixelsPerMetre, -p.y * pixelsPerMetre, x, y, orientation));
        }
        // A polygon needs three corners and a line two; shorter pieces draw nothing.
        const std::size_t least = t.fill ? 3 : 2;
        std::erase_if(shape.pieces, [least](const std::vector<POINT>& piece) { return piece.size() < least; });
        break;
    }
    default:
        break;
    }
    return shape;
}

TargetPositionMark BuildPositionMark(const CTarget& t, int x, int y, double pixelsPerMetre)
{
    const double turn = t.GetOrientation() + kPi;
    // Sizes in screen pixels, by the print scale on a printer's page like the symbol under it.
    const double kx = GetTargetPrintScaleX(), ky = GetTargetPrintScaleY();
    auto cross = [&](int half) {
        return std::vector<POINT>{TurnSymbolPoint(0, -half * ky, x, y, turn), TurnSymbolPoint(0, half * ky, x, y, turn),
                                  TurnSymbolPoint(-half * kx, 0, x, y, turn), TurnSymbolPoint(half * kx, 0, x, y, turn)};
    };
    auto radius = [&](int pixels) { return Round(pixels * ky); };
    TargetPositionMark mark;
    auto plainCross = [&] {
        if (t.gpsNodeSize == 0) {
            mark.kind = TargetPositionMark::kDot;
            mark.radius = radius(2);
        } else {
            mark.kind = TargetPositionMark::kCross;
            mark.lines = cross(t.gpsNodeSize == 1 ? 6 : 8);
        }
    };
    switch (t.gpsSymbol) {
    case kTargetCircle:
        mark.kind = TargetPositionMark::kDot;
        mark.radius = radius(3);
        break;
    case kTargetHull:
    case kTargetOutline: {
        const double length = t.gpsSymbol == kTargetHull ? t.a + t.b : t.outlineLength;
        if (IsScaledSymbolLargeEnough(length * pixelsPerMetre)) {
            mark.kind = TargetPositionMark::kRingedCross;
            mark.radius = radius(8);
            mark.whiteInside = t.fill;
            mark.lines = cross(7);
        } else {
            plainCross();
        }
        break;
    }
    default:
        plainCross();
        break;
    }
    return mark;
}

std::vector<POINT> BuildPredictorTicks(const POINT& from, const POINT& to, double ratio, double kx)
{
    std::vector<POINT> ticks;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (!(ratio > 0.0) || length <= 0.0)
        return ticks;
    // t is the line's bearing on the screen: the line runs along (sin t, cos t) with y down,
    // so (cos t, -sin t) lies across it.
    const double t = std::atan2(dx, dy);
    // Ticks closer than a pixel draw nothing more, and a predictor duration far larger than
    // its interval (a damaged settings file) must not make millions of them: at most one per
    // pixel of the line and kMaxPredictorTicks in all.
    const double step = std::max(length / ratio, 1.0);
    const double across = 5.0 * kx;
    int count = 0;
    for (double along = step; along < length && count < kMaxPredictorTicks; along += step, ++count) {
        const double u = from.x + std::sin(t) * along;
        const double v = from.y + std::cos(t) * along;
        ticks.push_back({Round(u + across * std::cos(t)), Round(v - across * std::sin(t))});
        ticks.push_back({Round(u - across * std::cos(t)), Round(v + across * std::sin(t))});
    }
    return ticks;
}
