/*
 * Converts between chart positions (longitude and latitude in radians), image pixels, zoomed
 * pixels of the current level and window points, and keeps the scroll position within the image.
 * Callers set a level, then a view rectangle and a requested scroll position; FixScrollPosition
 * turns the request into the scroll position and view halves that the conversions read. Until it
 * runs again after a change of level or rectangle, they combine old offsets with the new level.
 * The outline of reference points decides which positions count as on the chart when a conversion
 * is checked, a line clipped or a scale measured.
 */
#include "charts/ChartZoom.h"

#include "charts/ChartCatalogue.h"
#include "charts/GeoTiffChart.h"
#include "charts/PixelCoordinates.h"
#include "foundation/Rounding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <span>

namespace {

constexpr double kRadToDeg = 57.2957795131;
constexpr double kDegToRad = 0.017453292519943;
constexpr double kArcSecond = 4.848136811095278e-6;  // radians
// In zoomed pixels, so the distance on the image depends on the level: about 3 image pixels at
// level 0, 320 at level 18.
constexpr int kScrollPixels = 32;

std::array<int, kZoomLevelCount> BuildZoomTable()
{
    // Stepping in tens makes 10 a divisor as well, which level 18 needs; the test below can then
    // stop at 9.
    int base = 10;
    for (;; base += 10) {
        bool all = true;
        for (int d = 2; d <= 9; ++d) all = all && base % d == 0;
        if (all) break;
    }
    std::array<int, kZoomLevelCount> table{};
    for (int level = 0; level < kZoomLevelCount; ++level) {
        if (level < kUnitZoomLevel) table[level] = (10 - level) * base;
        else if (level == kUnitZoomLevel) table[level] = base;
        else table[level] = base / (level - 8);
    }
    return table;
}

// The scroll step of one direction code; (0, 0) for a code that is none.
POINT ScrollDelta(int direction)
{
    // Codes 1 to 4 are left, up, right and down, 5 to 8 the diagonals. FindAdjoiningChart numbers
    // its directions differently (0, 2, 4, 6), so the two sets of codes must not be mixed.
    switch (direction) {
    case 1: return {-kScrollPixels, 0};
    case 2: return {0, -kScrollPixels};
    case 3: return {kScrollPixels, 0};
    case 4: return {0, kScrollPixels};
    case 5: return {-kScrollPixels, -kScrollPixels};
    case 6: return {kScrollPixels, -kScrollPixels};
    case 7: return {-kScrollPixels, kScrollPixels};
    case 8: return {kScrollPixels, kScrollPixels};
    default: return {0, 0};
    }
}

// Half a view size rounded down to whole zoom steps.
int64_t AlignedHalf(int64_t size, int step) { return size / 2 - (size / 2) % step; }

// The render's rule for one axis: the requested coordinate rounded down to a whole step, then
// kept where the view stays on the image; an image smaller than the view sits at its start.
int64_t ClampScroll(int64_t requested, int64_t half, int64_t zoomedSize, int64_t viewSize, int step)
{
    // With step 10 a request of 1234 becomes 1230. The remainder of a negative request is
    // negative, so it rounds toward zero, but the lower bound below replaces it anyway.
    const int64_t aligned = requested - requested % step;
    // The maximum must be taken last: for a 40-pixel image in a 400-pixel view the upper bound is
    // 200 + 40 - 400 = -160, and the half, 200, has to win so that the image starts at the view's
    // edge.
    return std::max(half, std::min(aligned, half + zoomedSize - viewSize));
}

// The reference points as a longitude-latitude polygon. Every position drawn on the chart is
// tested against it, thousands on a busy repaint: the few corners of a chart stay on the stack.
class OutlineOf {
public:
    explicit OutlineOf(const std::vector<GeoPixPtDef>& points)
    {
        // Up to 16 points go into the member array, more into the vector. The array is left
        // uninitialised; the span's length is the number of points, so the unused tail is not
        // read.
        tagXY* to = local_.data();
        if (points.size() > local_.size()) {
            heap_.resize(points.size());
            to = heap_.data();
        }
        for (const GeoPixPtDef& p : points) *to++ = {p.longitude, p.latitude};
        polygon_ = std::span<const tagXY>(points.size() > local_.size() ? heap_.data() : local_.data(), points.size());
    }
    // The span may point into this object's own array, so a copied span would still refer to the
    // source object.
    OutlineOf(const OutlineOf&) = delete;
    OutlineOf& operator=(const OutlineOf&) = delete;
    // The span is valid as long as the object lives; callers therefore hold the outline in a named
    // local while they use it.
    operator std::span<const tagXY>() const { return polygon_; }

private:
    std::array<tagXY, 16> local_;
    std::vector<tagXY> heap_;
    std::span<const tagXY> polygon_;
};

void SetNoPosition(double* position)
{
    position[0] = DBL_MAX;
    position[1] = DBL_MAX;
}

// The position (radians) of an image point of an open chart: 1; else 0 with both values
// DBL_MAX and the chart's status 0.
int PositionOfPixel(CGeoTiffChart& chart, double x, double y, double* position)
{
    if (!chart.IsOpen() || !chart.ImageToGeographic(x, y)) {
        SetNoPosition(position);
        chart.m_status = kChartNothingDone;
        return 0;
    }
    // ImageToGeographic has replaced the pixel in x and y by longitude and latitude in degrees.
    position[0] = x * kDegToRad;
    position[1] = y * kDegToRad;
    return 1;
}

}  // namespace

const std::array<int, kZoomLevelCount>& ChartZoomTable()
{
    static const std::array<int, kZoomLevelCount> table = BuildZoomTable();
    return table;
}

int ZoomStepOf(int level)
{
    // The check also guards the table index. The two conversions below have no such check and need
    // a level from 0 to 18.
    if (!IsZoomLevel(level)) return 1;
    const auto& t = ChartZoomTable();
    return t[level] > t[kUnitZoomLevel] ? t[level] / t[kUnitZoomLevel] : 1;
}

int64_t ImageToZoomed(int64_t value, int level)
{
    const auto& t = ChartZoomTable();
    // At level 18 image column 123 gives 252 * 123 / 2520 = 12; the lost remainder means that
    // converting back yields 120.
    return static_cast<int64_t>(t[level]) * value / t[kUnitZoomLevel];
}

int64_t ZoomedToImage(int64_t value, int level)
{
    const auto& t = ChartZoomTable();
    return static_cast<int64_t>(t[kUnitZoomLevel]) * value / t[level];
}

int32_t SaturateToInt(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// A failure caused by the outline check writes (-1, -1) to the point, while the other failures
// leave it as it was. Without the check, a position off the image or outside the view still
// converts and may give negative coordinates.
int CGeoTiffChart::GeoToScreen(const double* position, POINT* point, int check)
{
    m_status = kChartSuccess;
    if (!IsOpen() || !position || !point) {
        m_status = kChartNothingDone;
        return 0;
    }
    if (check == 1 && !IsInsideChart(position)) {
        *point = {-1, -1};
        // The failure mark goes through the same print mapping as a real point, so while printing
        // a caller should test the return value and not look for (-1, -1).
        if (m_printing) MapPointToPrint(point->x, point->y);
        m_status = kChartNothingDone;
        return 0;
    }
    double x = position[0] * kRadToDeg, y = position[1] * kRadToDeg;
    if (!GeographicToImage(x, y)) {
        m_status = kChartNothingDone;
        return 0;
    }
    // The pixel is tested as a double before it becomes a whole number: a transform far from
    // its projection's centre can give infinities, and converting those is undefined.
    x = RoundHalfAwayFromZero(x);
    y = RoundHalfAwayFromZero(y);
    // At level 0 the limit times 25200 is about 2.5e16, well within 64 bits, so the multiplication
    // in ImageToZoomed cannot overflow.
    constexpr double kFar = 1e12;  // image pixels; anything beyond is clamped, not wrapped
    if (!std::isfinite(x) || !std::isfinite(y)) {
        m_status = kChartNothingDone;
        return 0;
    }
    const auto column = static_cast<int64_t>(std::clamp(x, -kFar, kFar));
    const auto row = static_cast<int64_t>(std::clamp(y, -kFar, kFar));
    // The scroll position is the zoomed pixel shown at the view's half. At level 0 with scroll
    // 1230 and half 50, column 123 lands at 1230 - 1230 + 50 = 50, the first of its ten window
    // pixels.
    point->x = SaturateToInt(ImageToZoomed(column, m_zoomLevel) - m_scrollX + m_halfViewWidth);
    point->y = SaturateToInt(ImageToZoomed(row, m_zoomLevel) - m_scrollY + m_halfViewHeight);
    if (m_printing) MapPointToPrint(point->x, point->y);
    return 1;
}

bool CGeoTiffChart::ScreenToImage(const POINT& point, POINT& image, bool inView) const
{
    if (!IsOpen()) return false;
    // The right and bottom edges are exclusive: in a view 100 wide, x = 99 is accepted and x = 100
    // refused.
    if (inView && (point.x < m_viewRect.left || point.x >= m_viewRect.right || point.y < m_viewRect.top ||
                   point.y >= m_viewRect.bottom))
        return false;
    // The halves the render placed the image by (whole zoom steps), as GeoToScreen uses: with
    // the plain halves a click could land up to a step away from the pixel drawn under it.
    image.x = SaturateToInt(ZoomedToImage(m_scrollX + static_cast<int64_t>(point.x) - m_halfViewWidth, m_zoomLevel));
    image.y = SaturateToInt(ZoomedToImage(m_scrollY + static_cast<int64_t>(point.y) - m_halfViewHeight, m_zoomLevel));
    return true;
}

int CGeoTiffChart::ScreenToGeo(const POINT* point, double* position)
{
    m_status = kChartSuccess;
    if (!IsOpen() || !point || !position) {
        m_status = kChartNothingDone;
        return 0;
    }
    POINT image;
    // The result can be ignored: the chart is known to be open and the view test is off, which
    // leaves no way to fail. The pixel may lie outside the image.
    ScreenToImage(*point, image, false);
    return PositionOfPixel(*this, image.x, image.y, position);
}

// Sets the request and leaves the scroll position alone; the view moves at the next
// FixScrollPosition, which may clamp the request near an edge.
int CGeoTiffChart::CentreOn(const double* position)
{
    m_status = kChartSuccess;
    if (!position) {
        m_status = kChartNullArgument;
        return kChartNullArgument;
    }
    double x = position[0] * kRadToDeg, y = position[1] * kRadToDeg;
    // Both axes are converted before either request is stored, so a failure on one leaves the old
    // request whole.
    int32_t column = 0, row = 0;
    if (!IsOpen() || !GeographicToImage(x, y) || !PixelToInt(RoundHalfAwayFromZero(x), column) ||
        !PixelToInt(RoundHalfAwayFromZero(y), row)) {
        m_status = kChartNothingDone;
        return 0;
    }
    m_requestedScrollX = SaturateToInt(ImageToZoomed(column, m_zoomLevel));
    m_requestedScrollY = SaturateToInt(ImageToZoomed(row, m_zoomLevel));
    return 1;
}

// Reads the applied scroll position, not the request, so a CentreOn shows here after
// FixScrollPosition has run. When the image is smaller than the view, the middle of the view can
// lie beyond the image.
int CGeoTiffChart::GetCentrePosition(double* position)
{
    m_status = kChartSuccess;
    if (!position) {
        m_status = kChartNullArgument;
        return kChartNullArgument;
    }
    return PositionOfPixel(*this, static_cast<double>(ZoomedToImage(m_scrollX, m_zoomLevel)),
                           static_cast<double>(ZoomedToImage(m_scrollY, m_zoomLevel)), position);
}

int CGeoTiffChart::ReadScrollPoint(POINT* point, int x, int y)
{
    m_status = kChartSuccess;
    if (!point) {
        m_status = kChartNullArgument;
        return kChartNullArgument;
    }
    if (!IsOpen()) {
        *point = {INT_MAX, INT_MAX};
        m_status = kChartNothingDone;
        return 0;
    }
    *point = {x, y};
    return 1;
}

int CGeoTiffChart::GetScrollPosition(POINT* point) { return ReadScrollPoint(point, m_scrollX, m_scrollY); }

int CGeoTiffChart::GetRequestedScrollPosition(POINT* point)
{
    return ReadScrollPoint(point, m_requestedScrollX, m_requestedScrollY);
}

// Stores zoomed pixels of the current level unclamped, and works without an open chart. Limits and
// step rounding are applied in FixScrollPosition.
int CGeoTiffChart::SetScrollPosition(const POINT* point)
{
    if (!point) return kChartNullArgument;
    m_requestedScrollX = point->x;
    m_requestedScrollY = point->y;
    return 1;
}

// Scales in place without any scroll offset, unlike ScreenToImage. Any value of toZoomed other
// than 1 converts to image pixels.
void CGeoTiffChart::ConvertZoom(POINT* point, int toZoomed) const
{
    if (!IsOpen() || !point) return;
    if (toZoomed == 1) {
        point->x = SaturateToInt(ImageToZoomed(point->x, m_zoomLevel));
        point->y = SaturateToInt(ImageToZoomed(point->y, m_zoomLevel));
    } else {
        point->x = SaturateToInt(ZoomedToImage(point->x, m_zoomLevel));
        point->y = SaturateToInt(ZoomedToImage(point->y, m_zoomLevel));
    }
}

// Returns the level in force, so a refused level shows as a result different from the argument.
// The scroll position, halves and view rectangle keep their old values; SetViewRect and
// FixScrollPosition bring them to the new level.
int CGeoTiffChart::SetZoomLevel(int level)
{
    if (!IsZoomLevel(level) || level == m_zoomLevel) return m_zoomLevel;
    if (IsOpen()) {
        // The request passes through image pixels, which needs the old level and so must happen
        // before m_zoomLevel changes. From level 9 to 18, 1234 becomes 123; going back gives 1230.
        m_requestedScrollX = SaturateToInt(ImageToZoomed(ZoomedToImage(m_requestedScrollX, m_zoomLevel), level));
        m_requestedScrollY = SaturateToInt(ImageToZoomed(ZoomedToImage(m_requestedScrollY, m_zoomLevel), level));
        // Sizes are derived from the image, not from the previous zoomed size, so repeated zooming
        // adds up no rounding loss.
        m_zoomedWidth = SaturateToInt(ImageToZoomed(m_imageWidth, level));
        m_zoomedHeight = SaturateToInt(ImageToZoomed(m_imageHeight, level));
    }
    m_zoomLevel = level;
    // The step belongs to the level: left at the old level's value, the render would align
    // the view to one step and the conversions to another until the window next changed size.
    m_zoomStep = ZoomStepOf(level);
    return m_zoomLevel;
}

void CGeoTiffChart::SetViewRect(const ChartRect& rect)
{
    m_viewRect = rect;
    m_zoomStep = ZoomStepOf(m_zoomLevel);
    if (m_zoomStep > 1) {
        const int width = rect.right - rect.left, height = rect.bottom - rect.top;
        // Grows the right and bottom edges and keeps the top-left corner. At step 8 a width of 101
        // leaves 5, so 3 are added to make 104.
        if (width % m_zoomStep) m_viewRect.right += m_zoomStep - width % m_zoomStep;
        if (height % m_zoomStep) m_viewRect.bottom += m_zoomStep - height % m_zoomStep;
    }
    m_reRender = 1;
}

// Leaves the request unchanged and writes the clamped result to the scroll position. With a
// 1000-pixel image and a 100-pixel view, a request of 5000 gives 50 + 1000 - 100 = 950.
void CGeoTiffChart::FixScrollPosition()
{
    const int step = ZoomStepOf(m_zoomLevel);
    m_zoomStep = step;
    const int64_t w = static_cast<int64_t>(m_viewRect.right) - m_viewRect.left;
    const int64_t h = static_cast<int64_t>(m_viewRect.bottom) - m_viewRect.top;
    // At step 10 a view of 130 has the plain half 65, which becomes 60, so image pixels begin on
    // whole steps of the view.
    const int64_t halfW = AlignedHalf(w, step), halfH = AlignedHalf(h, step);
    m_halfViewWidth = SaturateToInt(halfW);
    m_halfViewHeight = SaturateToInt(halfH);
    m_scrollX = SaturateToInt(ClampScroll(m_requestedScrollX, halfW, m_zoomedWidth, w, step));
    m_scrollY = SaturateToInt(ClampScroll(m_requestedScrollY, halfH, m_zoomedHeight, h, step));
}

// Starts from the applied scroll position, so repeated steps against an edge do not pile up in the
// request. FixScrollPosition then rounds down: at step 10, 1230 + 32 is applied as 1260.
void CGeoTiffChart::ScrollStep(int direction)
{
    const POINT d = ScrollDelta(direction);
    m_requestedScrollX = SaturateToInt(static_cast<int64_t>(m_scrollX) + d.x);
    m_requestedScrollY = SaturateToInt(static_cast<int64_t>(m_scrollY) + d.y);
}

// Tries the step through the same clamp as FixScrollPosition without storing anything. A diagonal
// counts as possible when either axis can move. The stored halves must belong to the current level
// and rectangle.
bool CGeoTiffChart::CanScroll(int direction) const
{
    const POINT d = ScrollDelta(direction);
    const int step = ZoomStepOf(m_zoomLevel);
    const int64_t w = static_cast<int64_t>(m_viewRect.right) - m_viewRect.left;
    const int64_t h = static_cast<int64_t>(m_viewRect.bottom) - m_viewRect.top;
    const int64_t x = ClampScroll(static_cast<int64_t>(m_scrollX) + d.x, m_halfViewWidth, m_zoomedWidth, w, step);
    const int64_t y = ClampScroll(static_cast<int64_t>(m_scrollY) + d.y, m_halfViewHeight, m_zoomedHeight, h, step);
    return x != m_scrollX || y != m_scrollY;
}

// Bits 1, 2, 4 and 8 mean the left, top, right and bottom edge of the image.
int CGeoTiffChart::GetEdgeFlags() const
{
    const int64_t halfW = (static_cast<int64_t>(m_viewRect.right) - m_viewRect.left) / 2;
    const int64_t halfH = (static_cast<int64_t>(m_viewRect.bottom) - m_viewRect.top) / 2;
    int flags = 0;
    if (m_scrollX - halfW < 2) flags |= 1;
    if (m_scrollY - halfH < 2) flags |= 2;
    // The difference is zero when the view's last pixel is the image's last. A view of 100 at
    // scroll 950 on a width of 1000 gives 50 + 950 - 1000 + 1 = 1, within the tolerance.
    if (std::llabs(halfW + m_scrollX - m_zoomedWidth + 1) < 2) flags |= 4;
    if (std::llabs(halfH + m_scrollY - m_zoomedHeight + 1) < 2) flags |= 8;
    return flags;
}

bool CGeoTiffChart::IsInsideChart(const double* position) const
{
    // Fewer than three points enclose no area, so on such a chart every checked conversion fails.
    if (!position || m_referencePoints.size() <= 2) return false;
    const OutlineOf polygon(m_referencePoints);
    return IsPointInPolygon(position[0], position[1], polygon);
}

// True strictly inside a square round the drawn point: size 10 around x = 100 accepts 96 to 104. A
// size of 0 or 1 accepts nothing, and a position outside the outline is not near any point.
// Overwrites m_status through GeoToScreen.
bool CGeoTiffChart::IsNearPosition(const POINT& point, const double* position, int size)
{
    POINT p;
    if (!GeoToScreen(position, &p, 1)) return false;
    // In 64 bits: a far position comes back clamped to the limits of int, which half the symbol
    // size would carry past.
    const int64_t h = size / 2, px = p.x, py = p.y;
    return px - h < point.x && point.x < px + h && py - h < point.y && point.y < py + h;
}

namespace {

// Folds one value into a running stamp. The result depends on the order of the values, and the
// unsigned arithmetic is meant to wrap.
std::uint64_t Mixed(std::uint64_t seed, std::uint64_t value)
{
    std::uint64_t z = seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// Identifies the current mapping from positions to window points together with the outline: the
// same state gives the same stamp, and a change to a value mixed in almost surely gives another. 0
// means no stamp, for a closed chart or while printing.
std::uint64_t CGeoTiffChart::ViewStamp() const
{
    if (!IsOpen() || m_printing)
        return 0;
    std::uint64_t stamp = Mixed(m_openSerial, static_cast<std::uint64_t>(m_zoomLevel));
    // Going through 32 unsigned bits keeps a negative offset from filling the upper half with sign
    // bits.
    for (const int value : {m_scrollX, m_scrollY, m_halfViewWidth, m_halfViewHeight, m_ostn15.IsLoaded() ? 1 : 0})
        stamp = Mixed(stamp, static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)));
    stamp = Mixed(stamp, m_referencePoints.size());
    for (const GeoPixPtDef& point : m_referencePoints) {
        // Uses the exact bits of the double, so even the smallest shift of a reference point
        // alters the stamp.
        stamp = Mixed(stamp, std::bit_cast<std::uint64_t>(point.longitude));
        stamp = Mixed(stamp, std::bit_cast<std::uint64_t>(point.latitude));
        stamp = Mixed(stamp, static_cast<std::uint64_t>(static_cast<std::uint32_t>(point.pixelX)) << 32 |
                                 static_cast<std::uint32_t>(point.pixelY));
    }
    // A computed 0 would read as no stamp, so it is replaced by 1.
    return stamp == 0 ? 1 : stamp;
}

// Returns 1 on every path, so callers must look at count. A null end gives no pieces, and pieces
// from an earlier call are cleared first.
int CGeoTiffChart::ClipLineToChart(const double* p1, const double* p2, std::vector<SegmentPart>& pieces, int& count)
{
    m_status = kChartSuccess;
    pieces.clear();
    count = 0;
    if (!p1 || !p2) return 1;
    const OutlineOf polygon(m_referencePoints);
    count = ClipSegmentToPolygon({p1[0], p1[1]}, {p2[0], p2[1]}, polygon, pieces);
    return 1;
}

// Divides the vertical distance in window pixels between the position and a probe on the same
// meridian by the ground distance, taking a minute of latitude as 1852 m. The result includes the
// zoom level; 0 means the position or all probes are off the chart.
double CGeoTiffChart::GetPixelsPerMetre(const double* position)
{
    POINT p0;
    if (!position || !GeoToScreen(position, &p0, 1)) return 0;
    // A probe one minute north, else south; halved while neither lies on the chart. The
    // halving stops at about a millisecond of arc: a position on a corner of the outline may
    // have no probe on the chart in either direction, which must not hang the caller.
    double m = 60;
    for (int halvings = 0; halvings < 16; ++halvings, m /= 2) {
        POINT p1;
        const double north[2] = {position[0], position[1] + m * kArcSecond};
        const double south[2] = {position[0], position[1] - m * kArcSecond};
        // A refused north probe leaves (-1, -1) in p1, which the accepted south probe overwrites
        // before it is used. With m at 15 seconds the divisor is 463 m.
        if (GeoToScreen(north, &p1, 1) || GeoToScreen(south, &p1, 1))
            return std::abs(static_cast<double>(p0.y) - p1.y) / ((m / 60) * 1852);
    }
    return 0;
}

// Looks up the catalogue at the middle of one side of the outline's bounding box: 0 north, 2 east,
// 4 south, 6 west. On failure the number is empty and the scale keeps the caller's value.
bool CGeoTiffChart::FindAdjoiningChart(int direction, std::string& number, int& scale,
                                       const CChartCatalogue& catalogue) const
{
    number.clear();
    if (m_referencePoints.size() < 4) return false;
    double minLon = DBL_MAX, maxLon = -DBL_MAX, minLat = DBL_MAX, maxLat = -DBL_MAX;
    for (const GeoPixPtDef& p : m_referencePoints) {
        minLon = std::min(minLon, p.longitude);
        maxLon = std::max(maxLon, p.longitude);
        minLat = std::min(minLat, p.latitude);
        maxLat = std::max(maxLat, p.latitude);
    }
    const double midLon = minLon + (maxLon - minLon) / 2, midLat = minLat + (maxLat - minLat) / 2;
    double test[2];
    switch (direction) {
    case 0: test[0] = midLon, test[1] = maxLat; break;
    case 2: test[0] = maxLon, test[1] = midLat; break;
    case 4: test[0] = midLon, test[1] = minLat; break;
    case 6: test[0] = minLon, test[1] = midLat; break;
    default: return false;  // no edge of the chart lies that way
    }

    std::vector<CCatalogueEntry*> found;
    catalogue.FindChartsAt(test, found);
    const CCatalogueEntry* best = nullptr;
    int64_t bestDifference = 0;
    for (const CCatalogueEntry* entry : found) {
        // This chart may itself be found at its own edge, and with a scale difference of 0 it
        // would win.
        if (ChartNumbersEqualIgnoringCase(entry->m_number, m_chartNumber)) continue;
        const int64_t difference = std::llabs(static_cast<int64_t>(entry->m_scale) - m_scale);
        // Strictly less, so of two equally close charts the one found first stays.
        if (!best || difference < bestDifference) {
            best = entry;
            bestDifference = difference;
        }
    }
    if (!best) return false;
    number = best->m_number;
    scale = best->m_scale;
    return true;
}
