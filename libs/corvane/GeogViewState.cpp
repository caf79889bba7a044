/*
 * Turns grid positions into window pixels and back for a map view, and keeps the view's centre,
 * scale, rotation and colours. Both directions share one centre, one scale factor and one sine and
 * cosine pair, so a paint first sets the rotation and the scale factor and then calls
 * ComputeLimits, which derives the visible box from them. Zoom, pan, drag and tracking change only
 * the scale index or the centre; the scale factor and the limits keep their old values until they
 * are computed again. Clipping and hit tests rely on those limits. Settings are read at
 * construction and written back at once, and again on a day or night change.
 */
#include "libs/corvane/GeogViewState.h"

#include <cmath>

#include "foundation/ConfigFile.h"
#include "foundation/SettingsSaves.h"
#include "foundation/PlaneGeometry.h"
#include "libs/corvane/GeogClip.h"

namespace corvane {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943;

// The trail is the opposite of the background in both modes, black on white by day and white on
// black by night.
struct ModeColours {
    std::uint32_t background, foreground, trail;
};
constexpr ModeColours kDay{0xFFFFFF, 0x008000, 0x000000};
constexpr ModeColours kNight{0x000000, 0x00FF00, 0xFFFFFF};

// The settings file: its order is the file format (reading is positional).
constexpr const char* kTickMode = "Tick Mode";
constexpr const char* kScaleIndex = "Scale Index";
constexpr const char* kNorthUp = "North Up";
constexpr const char* kOrientation = "Orientation";
constexpr const char* kAngleOffset = "Angle Offset";
constexpr const char* kCentreEasting = "Centre Easting";
constexpr const char* kCentreNorthing = "Centre Northing";
constexpr const char* kTrackMode = "Track Mode";
constexpr const char* kTrackObject = "Track Object";
constexpr const char* kTrackFile = "Track File";
constexpr const char* kTrackIndex = "Track Index";
constexpr const char* kShowNorthArrow = "Show North Arrow";
constexpr const char* kNightMode = "Night Mode";

// The scale index a settings file without a usable value starts with.
constexpr unsigned kFirstStartScaleIndex = 15;

}  // namespace

// Must stay in ascending order: ZoomExtents takes the first entry that is large enough.
const double CGeogViewState::m_NavScales[31] = {
    1,      10,     20,      25,      50,      75,      100,     200,     250,     500,     750,
    1000,   2000,   2500,    5000,    7500,    10000,   20000,   25000,   50000,   75000,   100000,
    200000, 250000, 500000,  750000,  1000000, 2000000, 2500000, 5000000, 7500000};

// Runs parallel to m_NavScales, so one index picks both: index 15 is scale 1:7500 with a step of
// 500 m. A new scale needs an entry in both tables at the same place.
const double CGeogViewState::m_ScaleStep[31] = {
    1,    1,    1,     1,     2,     5,     5,      10,     10,     25,     50,
    50,   100,  100,   250,   500,   500,   1000,   1000,   2500,   5000,   5000,
    10000, 10000, 25000, 50000, 50000, 100000, 100000, 250000, 500000};

CGeogViewState::CGeogViewState()
{
    // Gives the colours a valid state before the settings are read; ReadSettings applies them
    // again once the stored night mode is known.
    ApplyModeColours();
    ReadSettings("GeogPlot");
}

CGeogViewState::~CGeogViewState() = default;

// ---- Settings ---------------------------------------------------------------------------

void CGeogViewState::ReadSettings(const std::string& name)
{
    m_settingsName = name;
    CConfigFile file;
    if (file.OpenForRead(name)) {
        m_tickMode = static_cast<TICK_MODES>(file.ReadInt(2));
        // Held in a local because it is checked before it may become the scale index.
        const std::int32_t index = file.ReadInt(7);
        m_northUp = file.ReadBool(true);
        m_orientation = file.ReadInt(0);
        m_angleOffset = file.ReadInt(0);
        m_centre.x = file.ReadDouble(0.0);
        m_centre.y = file.ReadDouble(0.0);
        m_trackMode = static_cast<TRACK_MODE>(file.ReadInt(0));
        m_trackObject = static_cast<TRACKING_OBJECT>(file.ReadInt(1));
        m_trackFile = file.ReadInt(0);
        m_trackIndex = file.ReadInt(0);
        m_showNorthArrow = file.ReadBool(true);
        m_nightMode = file.ReadBool(false);
        // Accepts 1 to 30; a stored 31 or -4, for example, becomes 15.
        m_scaleIndex = index <= 0 || index > 30 ? kFirstStartScaleIndex : static_cast<unsigned>(index);
    } else {
        m_tickMode = TICK_TICKS;
        m_scaleIndex = kFirstStartScaleIndex;
        m_northUp = true;
        m_orientation = 0;
        m_angleOffset = 0;
        m_centre = {0.0, 0.0};
        m_trackMode = TRACK_NONE;
        m_trackObject = TRACK_OBJECT_VESSEL;
        m_trackFile = 0;
        m_trackIndex = 0;
        m_showNorthArrow = true;
        m_nightMode = false;
    }
    // Needed after both branches, because the three colours are derived from the night mode and
    // are not stored themselves.
    ApplyModeColours();
    WriteSettings();
}

void CGeogViewState::WriteSettings() const
{
    CConfigFile file;
    // The view keeps these by itself: a failure is said once per file and run.
    if (!OpenSettings(file, m_settingsName))
        return;
    // From here the order is that of the reads in ReadSettings.
    file.WriteInt(kTickMode, m_tickMode);
    file.WriteInt(kScaleIndex, static_cast<std::int32_t>(m_scaleIndex));
    file.WriteBool(kNorthUp, m_northUp);
    file.WriteInt(kOrientation, m_orientation);
    file.WriteInt(kAngleOffset, m_angleOffset);
    file.WriteDouble(kCentreEasting, m_centre.x, 3);
    file.WriteDouble(kCentreNorthing, m_centre.y, 3);
    file.WriteInt(kTrackMode, m_trackMode);
    file.WriteInt(kTrackObject, m_trackObject);
    file.WriteInt(kTrackFile, m_trackFile);
    file.WriteInt(kTrackIndex, m_trackIndex);
    file.WriteBool(kShowNorthArrow, m_showNorthArrow);
    file.WriteBool(kNightMode, m_nightMode);
    CloseSettings(file);
}

// ---- Scale, limits and conversions ------------------------------------------------------

void CGeogViewState::SetScaleIndex(unsigned index)
{
    if (index >= 1 && index <= 29 && index != m_scaleIndex)
        m_scaleIndex = index;
}

// A screen of 1920 pixels across 480 mm gives 1920 * 1000 / 480 = 4000 pixels per metre.
double CGeogViewState::DevicePixelsPerMetre(int horzRes, int horzSizeMm)
{
    if (horzSizeMm < 1)
        return 1.0;
    return static_cast<double>(horzRes) * 1000.0 / horzSizeMm;
}

// Divides the device resolution by the scale denominator: 4000 pixels per metre at index 15
// (1:7500) gives about 0.533 pixels per grid metre. An index above 30 falls back to 15, so the
// table is not read past its end.
void CGeogViewState::ComputeScaleFactor(double devicePixelsPerMetre)
{
    const unsigned index = m_scaleIndex <= 30 ? m_scaleIndex : kFirstStartScaleIndex;
    m_scaleFactor = devicePixelsPerMetre / m_NavScales[index];
}

// Converts the four window corners to grid and keeps the smallest and largest values. In a turned
// view this is the box around the window, not the window itself: 100 m by 100 m turned by 45
// degrees gives limits about 141 m wide, so a point inside the limits can still lie outside the
// window.
void CGeogViewState::ComputeLimits(RECT client)
{
    // The client rectangle and the centre pixel must be set before the loop, because
    // GetEngAndNngFromXY tests and converts the corners against them.
    m_client = client;
    m_centreX = (static_cast<long>(client.left) + client.right) / 2;
    m_centreY = (static_cast<long>(client.top) + client.bottom) / 2;
    const POINT corners[4] = {{client.left, client.bottom},
                              {client.left, client.top},
                              {client.right, client.top},
                              {client.right, client.bottom}};
    for (int i = 0; i < 4; ++i) {
        double e = 0.0, n = 0.0;
        GetEngAndNngFromXY(corners[i].x, corners[i].y, &e, &n);
        // The first corner sets all four limits, so values from the previous paint cannot survive.
        if (i == 0 || e < m_minEasting)
            m_minEasting = e;
        if (i == 0 || e > m_maxEasting)
            m_maxEasting = e;
        if (i == 0 || n < m_minNorthing)
            m_minNorthing = n;
        if (i == 0 || n > m_maxNorthing)
            m_maxNorthing = n;
    }
}

// Takes the offset from the centre, turns it unless north is up, scales it and adds the centre
// pixel; y is subtracted because pixels count downwards. With angle 90 a point due east of the
// centre (dx = 1, dy = 0) becomes (0, 1) and is drawn straight above it. Either output may be
// null.
void CGeogViewState::Pxy(double easting, double northing, long* x, long* y) const
{
    double dx = easting - m_centre.x;
    double dy = northing - m_centre.y;
    if (!m_northUp) {
        const double rx = m_cos * dx - m_sin * dy;
        const double ry = m_sin * dx + m_cos * dy;
        dx = rx;
        dy = ry;
    }
    // Truncation goes towards zero, so offsets on both sides shrink towards the centre: at 0.5
    // pixels per metre, -3 m gives -1.5 and lands one pixel left of it.
    if (x)
        *x = static_cast<long>(std::trunc(dx * m_scaleFactor)) + m_centreX;
    if (y)
        *y = m_centreY - static_cast<long>(std::trunc(dy * m_scaleFactor));
}

POINT CGeogViewState::Pxy(double easting, double northing) const
{
    long x = 0, y = 0;
    Pxy(easting, northing, &x, &y);
    return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

POINT CGeogViewState::Pxy(const tagXY& point) const
{
    return Pxy(point.x, point.y);
}

bool CGeogViewState::ClipPxy(double easting, double northing, long* x, long* y) const
{
    if (!IsPointOnScreen(easting, northing))
        return true;
    // A null x makes this a pure visibility test, and y is then left alone too.
    if (x)
        Pxy(easting, northing, x, y);
    return false;
}

bool CGeogViewState::IsPointOnScreen(double easting, double northing) const
{
    return m_minEasting <= easting && easting <= m_maxEasting && m_minNorthing <= northing &&
           northing <= m_maxNorthing;
}

// Undoes Pxy step by step: offset from the centre pixel with y flipped upwards, inverse turn,
// division by the scale factor, centre added. Outputs are zeroed first, so a caller must use the
// result to tell a failure from the real position (0, 0).
bool CGeogViewState::GetEngAndNngFromXY(long x, long y, double* easting, double* northing) const
{
    *easting = 0.0;
    *northing = 0.0;
    // The right and bottom edges count as inside; ComputeLimits needs that, as it converts the
    // corners of the rectangle itself.
    if (x < m_client.left || x > m_client.right || y < m_client.top || y > m_client.bottom ||
        m_scaleFactor == 0.0)
        return false;
    double c = static_cast<double>(x - m_centreX);
    double d = static_cast<double>(m_centreY - y);
    if (!m_northUp) {
        const double rc = m_cosInv * c - m_sinInv * d;
        const double rd = m_cosInv * d + m_sinInv * c;
        c = rc;
        d = rd;
    }
    *easting = c / m_scaleFactor + m_centre.x;
    *northing = d / m_scaleFactor + m_centre.y;
    return true;
}

bool CGeogViewState::GetEngAndNngFromXY(const POINT& pixel, tagXY& grid) const
{
    return GetEngAndNngFromXY(pixel.x, pixel.y, &grid.x, &grid.y);
}

void CGeogViewState::GetCentreScreen(double* easting, double* northing) const
{
    *easting = m_centre.x;
    *northing = m_centre.y;
}

// The result tells whether the centre really changed. The comparison is exact, without a
// tolerance.
bool CGeogViewState::SetCentreScreen(double easting, double northing)
{
    if (m_centre.x == easting && m_centre.y == northing)
        return false;
    m_centre = {easting, northing};
    return true;
}

bool CGeogViewState::ShiftCentreScreen(double eastingShift, double northingShift)
{
    if (eastingShift == 0.0 && northingShift == 0.0)
        return false;
    m_centre.x += eastingShift;
    m_centre.y += northingShift;
    return true;
}

// ---- Orientation ------------------------------------------------------------------------

void CGeogViewState::SetNorthUp(bool northUp)
{
    m_northUp = northUp;
    if (northUp)
        m_angleOffset = 0;
}

void CGeogViewState::SetBowUp()
{
    m_northUp = false;
    m_angleOffset = 0;
}

void CGeogViewState::SetSternUp()
{
    m_northUp = false;
    m_angleOffset = 180;
}

// False just for stern up, that is north up off with an offset of 180; a north-up view gives true
// as well.
bool CGeogViewState::GetBowUp() const
{
    return !(!m_northUp && m_angleOffset == 180);
}

// A value beyond 359 in either direction is ignored and the old offset stays.
void CGeogViewState::SetAngleOffset(int offset)
{
    if (offset >= -359 && offset <= 359)
        m_angleOffset = offset;
}

void CGeogViewState::ComputeRotation(int angle)
{
    // The cast turns a negative angle into a huge unsigned number, so one comparison rejects both
    // -1 and 360. Such an angle is not wrapped round: the view gets no turn, and m_orientation
    // keeps its last accepted value.
    if (m_northUp || static_cast<unsigned>(angle) > 359u) {
        // North up draws positions unturned; its pair steers the ticks and the drag, so it is
        // the identity whatever offset is kept for the next bow-up or stern-up.
        m_sin = 0.0;
        m_cos = 1.0;
        m_sinInv = 0.0;
        m_cosInv = m_cos;
        return;
    }
    m_orientation = angle;
    // Heading and offset are added before the sine and cosine are taken: heading 90 with the
    // stern-up offset 180 turns by 270 degrees. The sum needs no reduction, as both functions are
    // periodic.
    const double t = (angle + m_angleOffset) * kDegreesToRadians;
    m_sin = std::sin(t);
    m_cos = std::cos(t);
    // Turning back by the same angle changes the sign of the sine only.
    m_sinInv = -m_sin;
    m_cosInv = m_cos;
}

void CGeogViewState::SetOrientationAngle(int angle)
{
    ComputeRotation(angle);
}

// The offset goes first because ComputeRotation reads it.
void CGeogViewState::SetOrientationAngle(int angle, int offset)
{
    SetAngleOffset(offset);
    ComputeRotation(angle);
}

void CGeogViewState::ToggleNorthUp()
{
    m_northUp = !m_northUp;
    // Going north up leaves m_orientation untouched, so switching back restores the former turn
    // from it.
    ComputeRotation(m_orientation);
}

// ---- Colours ----------------------------------------------------------------------------

void CGeogViewState::ApplyModeColours()
{
    const ModeColours& colours = m_nightMode ? kNight : kDay;
    m_foreground = colours.foreground;
    m_trailColour = colours.trail;
    // Monochrome keeps a white background; the mode's own one is put aside, so a night mode chosen
    // meanwhile appears when monochrome ends.
    if (m_monochrome) {
        m_savedBackground = colours.background;
        m_background = 0xFFFFFF;
    } else {
        m_background = colours.background;
    }
}

void CGeogViewState::SetDaylightMode()
{
    m_nightMode = false;
    ApplyModeColours();
    WriteSettings();
}

void CGeogViewState::SetNightMode(bool night)
{
    m_nightMode = night;
    ApplyModeColours();
    WriteSettings();
}

void CGeogViewState::SetMonocrome(bool on)
{
    // Without this test a second call with true would save the monochrome white over the colour to
    // be restored.
    if (on == m_monochrome)
        return;
    m_monochrome = on;
    if (on) {
        m_savedBackground = m_background;
        m_background = 0xFFFFFF;
    } else {
        m_background = m_savedBackground;
    }
}

void CGeogViewState::SetSingleColour(bool on, std::uint32_t colour)
{
    m_singleColourFlag = on;
    if (on)
        m_singleColour = colour;
}

std::uint32_t CGeogViewState::GetPenColour(std::uint32_t colour) const
{
    if (m_monochrome)
        return 0x000000;
    // Keeps a line visible on a background of its own colour by taking the complement: white
    // 0xFFFFFF on white becomes black 0x000000.
    if (colour == m_background)
        return 0xFFFFFF - colour;
    return colour;
}

// ---- Zoom, pan, drag and tracking -------------------------------------------------------

void CGeogViewState::Zoom(ZOOM_DIRECTIONS direction)
{
    const long index = static_cast<long>(m_scaleIndex) + direction;
    if (direction != 0 && index > 0 && index < 30)
        m_scaleIndex = static_cast<unsigned>(index);
}

void CGeogViewState::ZoomIn()
{
    if (m_scaleIndex >= 2 && m_scaleIndex <= 30)
        --m_scaleIndex;
}

// Stops at 29, as SetScaleIndex and Zoom do.
void CGeogViewState::ZoomOut()
{
    if (m_scaleIndex <= 28)
        ++m_scaleIndex;
}

int CGeogViewState::ZoomExtents(double devicePixelsPerMetre, double minEasting, double minNorthing,
                                double maxEasting, double maxNorthing)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(devicePixelsPerMetre > 0.0))
        return static_cast<int>(m_scaleIndex);
    // The centre moves even when the scale cannot be chosen below.
    m_centre = {(minEasting + maxEasting) / 2.0, (minNorthing + maxNorthing) / 2.0};
    const long width = static_cast<long>(m_client.right) - m_client.left;
    const long height = static_cast<long>(m_client.bottom) - m_client.top;
    if (width <= 0 || height <= 0)  // not painted yet: no window to fit into
        return static_cast<int>(m_scaleIndex);
    // The scale denominator at which the width just fills the window: 1000 m at 4000 pixels per
    // metre over 1000 pixels needs 4000, so the loop settles on 5000, index 14, if the height
    // needs no more.
    const double cw = (maxEasting - minEasting) * devicePixelsPerMetre / width;
    const double ch = (maxNorthing - minNorthing) * devicePixelsPerMetre / height;
    // Swapped corners or a single point give no scale, so the index stays; a rectangle flat on
    // just one axis is still fitted by the other.
    if (cw < 0.0 || ch < 0.0 || (cw == 0.0 && ch == 0.0))
        return static_cast<int>(m_scaleIndex);
    // The whole rectangle must show: the scale must suit the larger of the two needs.
    for (unsigned i = 0; i < 30; ++i) {
        if (cw <= m_NavScales[i] && ch <= m_NavScales[i]) {
            m_scaleIndex = i;
            return static_cast<int>(i);
        }
    }
    // Nothing fitted among the first 30 entries: the result is 30, but m_scaleIndex keeps its
    // value.
    return 30;
}

// The inverse turn of Pxy without centre or scale, so lengths are kept. With angle 90, one metre
// up the screen (0, 1) becomes (1, 0), a metre east.
tagXY CGeogViewState::ScreenToGridShift(double x, double y) const
{
    if (m_northUp)
        return {x, y};
    return {m_cos * x + m_sin * y, m_cos * y - m_sin * x};
}

void CGeogViewState::PanScreen(PANNING_DIRECTIONS direction)
{
    const double s = m_ScaleStep[m_scaleIndex <= 30 ? m_scaleIndex : kFirstStartScaleIndex];
    double x = 0.0, y = 0.0;
    switch (direction) {
    case PAN_LEFT: x = -s; break;
    case PAN_UP: y = s; break;
    case PAN_RIGHT: x = s; break;
    case PAN_DOWN: y = -s; break;
    case PAN_UP_LEFT: x = -s; y = s; break;
    case PAN_UP_RIGHT: x = s; y = s; break;
    case PAN_DOWN_LEFT: x = -s; y = -s; break;
    case PAN_DOWN_RIGHT: x = s; y = -s; break;
    default: break;
    }
    // Directions are meant on the screen, so a pan up in a turned view goes towards the top of the
    // window and not to the north.
    const tagXY shift = ScreenToGridShift(x, y);
    ShiftCentreScreen(shift.x, shift.y);
}

// Here y counts downwards like a pixel and is negated before the turn.
void CGeogViewState::PixelShift(long x, long y, double* eastingShift, double* northingShift) const
{
    if (m_scaleFactor == 0.0) {
        *eastingShift = 0.0;
        *northingShift = 0.0;
        return;
    }
    const tagXY shift = ScreenToGridShift(static_cast<double>(x), -static_cast<double>(y));
    *eastingShift = shift.x / m_scaleFactor;
    *northingShift = shift.y / m_scaleFactor;
}

// Differs from PixelShift in two ways: y counts upwards, and the outputs stay untouched when there
// is no scale factor yet. It does not ask for north up but relies on ComputeRotation having set
// the identity pair.
void CGeogViewState::ComputeShift(long x, long y, double* eastingShift, double* northingShift) const
{
    if (!(m_scaleFactor > 0.0))
        return;
    const double f = static_cast<double>(x) / m_scaleFactor;
    const double l = static_cast<double>(y) / m_scaleFactor;
    *eastingShift = l * m_sin + f * m_cos;
    *northingShift = l * m_cos - f * m_sin;
}

bool CGeogViewState::CentreOnCursor(const POINT& pixel)
{
    tagXY grid;
    if (!GetEngAndNngFromXY(pixel, grid))
        return false;
    m_centre = grid;
    return true;
}

bool CGeogViewState::StartMouse(const POINT& pixel, bool shift, bool control)
{
    tagXY grid;
    if (!GetEngAndNngFromXY(pixel, grid))
        return false;
    // Reached only after the pixel converted, so a failed press leaves the earlier mouse state
    // whole.
    m_press = grid;
    m_mouse.easting = grid.x;
    m_mouse.northing = grid.y;
    m_mouse.lastX = pixel.x;
    m_mouse.lastY = pixel.y;
    // Shift wins when both keys are held. Either key prevents the drag and only changes the
    // cursor.
    if (shift) {
        m_mouse.drag = false;
        m_mouse.cursor = CURSOR_ARROW;
    } else if (control) {
        m_mouse.drag = false;
        m_mouse.cursor = CURSOR_CROSS;
    } else {
        m_mouse.drag = true;
        m_mouse.cursor = CURSOR_HAND;
    }
    return true;
}

void CGeogViewState::StopMouse()
{
    m_mouse.drag = false;
    m_mouse.cursor = CURSOR_ARROW;
}

bool CGeogViewState::MoveMouse(const POINT& pixel)
{
    tagXY grid;
    const bool converted = GetEngAndNngFromXY(pixel, grid);
    // Outside the window the position becomes (0, 0), because the conversion zeroes its outputs.
    m_mouse.easting = grid.x;
    m_mouse.northing = grid.y;
    if (!converted || !m_mouse.drag || !(m_scaleFactor > 0.0))
        return false;
    // The centre moves against the mouse so that the map follows it: at 0.5 pixels per metre, 10
    // pixels to the right give f = -20, and the centre goes 20 m to the left on the screen.
    const double f = (m_mouse.lastX - pixel.x) / m_scaleFactor;
    const double l = (pixel.y - m_mouse.lastY) / m_scaleFactor;
    // Each move is measured from the previous one. While the mouse is outside, these values stand
    // still, so on its return the whole distance is applied at once.
    m_mouse.lastX = pixel.x;
    m_mouse.lastY = pixel.y;
    return ShiftCentreScreen(m_sin * l + m_cos * f, m_cos * l - m_sin * f);
}

void CGeogViewState::UpdateCentre(const tagXY& tracked)
{
    // A centre of exactly (0, 0) means "not set yet", as CentreScreen leaves it; this comes before
    // the mode is looked at, so it works with tracking off too.
    if (m_centre.x == 0.0 && m_centre.y == 0.0)
        m_centre = tracked;
    switch (m_trackMode) {
    case TRACK_CENTRED:
        m_centre = tracked;
        return;
    case TRACK_RECENTRE:
    case TRACK_AHEAD: {
        const POINT p = Pxy(tracked);
        // A point still in the window leaves the centre alone in both modes. The right and bottom
        // edges count as outside here.
        if (p.x >= m_client.left && p.x < m_client.right && p.y >= m_client.top && p.y < m_client.bottom)
            return;
        if (m_trackMode == TRACK_RECENTRE) {
            m_centre = tracked;
            return;
        }
        if (m_scaleFactor == 0.0)
            return;
        // Where the point stands on the screen from the centre (metres, x right, y up); the
        // axis whose edge it crossed puts it a third of the window from the centre on the
        // other side, so the rest of the window lies ahead of it. Edges are tested and the
        // offset built on the screen, and only then turned into grid, so a rotated view
        // follows the same way as a north-up one.
        const double dx = tracked.x - m_centre.x;
        const double dy = tracked.y - m_centre.y;
        double sx = dx, sy = dy;
        if (!m_northUp) {
            sx = m_cos * dx - m_sin * dy;
            sy = m_sin * dx + m_cos * dy;
        }
        // A third of the window in metres. With 900 pixels at 1 pixel per metre, a point leaving
        // on the right gets sx = -300: it lands 300 m left of the centre and has 750 m ahead of it
        // up to the right edge.
        const double gw = (static_cast<double>(m_client.right) - m_client.left) / 3.0 / m_scaleFactor;
        const double gh = (static_cast<double>(m_client.bottom) - m_client.top) / 3.0 / m_scaleFactor;
        if (p.x >= m_client.right)
            sx = -gw;
        else if (p.x < m_client.left)
            sx = gw;
        // Tested apart from the x axis, so a point leaving through a corner is moved on both; an
        // axis not crossed keeps its present offset.
        if (p.y < m_client.top)
            sy = -gh;
        else if (p.y >= m_client.bottom)
            sy = gh;
        const tagXY offset = ScreenToGridShift(sx, sy);
        m_centre = {tracked.x - offset.x, tracked.y - offset.y};
        return;
    }
    // TRACK_NONE ends here, as does a number outside the enum, which ReadSettings takes over from
    // the file as it is.
    default:
        return;
    }
}

// ---- Clipping and hit tests -------------------------------------------------------------

bool CGeogViewState::ClipLine(double e1, double n1, double e2, double n2, RECT& pixels) const
{
    if (ClipGridSegment(e1, n1, e2, n2, m_minEasting, m_minNorthing, m_maxEasting, m_maxNorthing) != 0)
        return false;
    const POINT a = Pxy(e1, n1);
    const POINT b = Pxy(e2, n2);
    // Both ends on one pixel leave nothing to draw, so IsPointOnLine cannot hit such a segment
    // either.
    if (a == b)
        return false;
    // The rectangle only carries two points: left may exceed right and top may exceed bottom, so
    // it must not be treated as a normalised rectangle.
    pixels = {a.x, a.y, b.x, b.y};
    return true;
}

// Tests against the part of the line within the limits, in pixels, so the tolerance means the same
// on the screen at every scale.
bool CGeogViewState::IsPointOnLine(const POINT& pixel, const tagXY& start, const tagXY& end, int tolerance) const
{
    RECT r;
    if (!ClipLine(start.x, start.y, end.x, end.y, r))
        return false;
    return IsPointNearSegment(pixel, POINT{r.left, r.top}, POINT{r.right, r.bottom}, tolerance);
}

// Works in grid coordinates: one pixel is converted instead of the whole polygon. Fewer than three
// points enclose no area and never match.
bool CGeogViewState::IsPointInPoly(const POINT& pixel, const CXYArray& polygon) const
{
    if (polygon.size() < 3)
        return false;
    tagXY grid;
    // A pixel off the view has no grid position to test (it is not the grid origin).
    if (!GetEngAndNngFromXY(pixel, grid))
        return false;
    return IsPointInXYArray(grid, polygon);
}

}  // namespace corvane
