#pragma once
// The state of the geographic view without its window: the fixed table of display scales,
// the transformation between grid metres (easting, northing) and window pixels with its
// rotation, the visible limits, the colour scheme, the settings file, and the zoom, pan, drag
// and tracking arithmetic. The widget (qt/GeogView.h) derives from it and adds painting and
// input; everything here is plain C++ so that it tests headless.
//
// Pixels are window pixels (x right, y down); grid values are metres; angles are ints in
// degrees unless named otherwise; colours are Windows colour values (0x00BBGGRR).

#include <cstdint>
#include <string>

#include "foundation/WindowPoint.h"
#include "foundation/XY.h"
#include "libs/corvane/Export.h"

namespace corvane {

enum TICK_MODES : int { TICK_NONE = 0, TICK_DOTS = 1, TICK_TICKS = 2, TICK_LINES = 3 };

enum TRACK_MODE : int { TRACK_NONE = 0, TRACK_CENTRED = 1, TRACK_RECENTRE = 2, TRACK_AHEAD = 3 };

// What the host tracks; stored and saved for the host, given no meaning by the view.
enum TRACKING_OBJECT : int { TRACK_OBJECT_NONE = 0, TRACK_OBJECT_VESSEL = 1 };

// Added to the scale index: negative zooms in, positive out.
enum ZOOM_DIRECTIONS : int { ZOOM_IN = -1, ZOOM_NONE = 0, ZOOM_OUT = 1 };

enum PANNING_DIRECTIONS : int {
    PAN_LEFT = 1,
    PAN_UP = 2,
    PAN_RIGHT = 3,
    PAN_DOWN = 4,
    PAN_UP_LEFT = 5,
    PAN_UP_RIGHT = 6,
    PAN_DOWN_LEFT = 7,
    PAN_DOWN_RIGHT = 8,
};

// Which cursor the view shows.
enum MOUSE_CURSOR : int { CURSOR_ARROW = 0, CURSOR_HAND = 1, CURSOR_CROSS = 2 };

// A grid rectangle: minimum easting, minimum northing, maximum easting, maximum northing.
struct tagDRect {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
};

struct MOUSE {
    bool drag = false;  // a drag with the left button is in progress
    double easting = 0.0;
    double northing = 0.0;
    int lastX = 0;  // last pixel of the drag
    int lastY = 0;
    int cursor = CURSOR_ARROW;
};

class CORVANE_EXPORT CGeogViewState {
public:
    // Day colours, no rotation, scale factor 0, then the settings "GeogPlot".
    CGeogViewState();
    virtual ~CGeogViewState();

    static const double m_NavScales[31];  // scale denominators by scale index
    static const double m_ScaleStep[31];  // grid spacing and pan step in metres by scale index
    static int GetNoScales() { return 30; }

    // ---- Settings -----------------------------------------------------------------------
    // Reads the settings file of that name (positional, 13 lines), then writes it back
    // complete. A file that does not open gives the defaults of a first start.
    void ReadSettings(const std::string& name);
    void WriteSettings() const;
    const std::string& GetSettingsName() const { return m_settingsName; }

    // ---- Scale, limits and conversions --------------------------------------------------
    unsigned GetScaleIndex() const { return m_scaleIndex; }
    // Accepted for 1 to 29 when it differs from the current index.
    void SetScaleIndex(unsigned index);
    double GetScaleFactor() const { return m_scaleFactor; }
    // Screen pixels per metre of a device of horzRes pixels across horzSizeMm millimetres
    // (1 when the size is below 1 mm).
    static double DevicePixelsPerMetre(int horzRes, int horzSizeMm);
    // The scale factor k of a paint on that device at the current scale index.
    void ComputeScaleFactor(double devicePixelsPerMetre);
    void ComputeLimits(RECT client);
    RECT GetClientRect() const { return m_client; }

    void Pxy(double easting, double northing, long* x, long* y) const;
    POINT Pxy(const tagXY& point) const;
    POINT Pxy(double easting, double northing) const;
    // True when the point lies OUTSIDE the visible limits (nothing written); otherwise the
    // pixel is written when x is not null and the result is false ("visible").
    bool ClipPxy(double easting, double northing, long* x, long* y) const;
    bool IsPointOnScreen(double easting, double northing) const;
    bool IsPointOnScreen(const tagXY& point) const { return IsPointOnScreen(point.x, point.y); }
    // Pixel to grid; false (outputs 0) outside the client rectangle or before the first paint.
    bool GetEngAndNngFromXY(long x, long y, double* easting, double* northing) const;
    bool GetEngAndNngFromXY(const POINT& pixel, tagXY& grid) const;

    tagXY GetCentreScreen() const { return m_centre; }
    void GetCentreScreen(double* easting, double* northing) const;
    bool SetCentreScreen(double easting, double northing);
    bool SetCentreScreen(const tagXY& centre) { return SetCentreScreen(centre.x, centre.y); }
    bool ShiftCentreScreen(double eastingShift, double northingShift);
    // Centre (0, 0): the next UpdateCentre centres on the tracked point.
    void CentreScreen() { m_centre = {0.0, 0.0}; }
    tagDRect GetExtents() const { return m_extents; }
    void SetExtents(const tagDRect& extents) { m_extents = extents; }
    tagDRect GetVisibleLimits() const { return {m_minEasting, m_minNorthing, m_maxEasting, m_maxNorthing}; }
    MOUSE GetMouse() const { return m_mouse; }

    // ---- Orientation --------------------------------------------------------------------
    void SetNorthUp(bool northUp);
    bool GetNorthUp() const { return m_northUp; }
    void SetBowUp();
    void SetSternUp();
    bool GetBowUp() const;
    void SetAngleOffset(int offset);
    int GetAngleOffset() const { return m_angleOffset; }
    void SetOrientationAngle(int angle);
    void SetOrientationAngle(int angle, int offset);
    int GetOrientationAngle() const { return m_orientation; }
    // The End key: switches north-up off (rotation from the stored angle and offset) or on.
    void ToggleNorthUp();
    double GetForwardSine() const { return m_sin; }
    double GetForwardCosine() const { return m_cos; }

    // ---- Colours ------------------------------------------------------------------------
    void SetDaylightMode();
    void SetNightMode(bool night);
    bool GetNightMode() const { return m_nightMode; }
    void SetMonocrome(bool on);
    bool GetMonocrome() const { return m_monochrome; }
    void SetSingleColour(bool on, std::uint32_t colour);
    bool GetSingleColourFlag() const { return m_singleColourFlag; }
    std::uint32_t GetSingleColour() const { return m_singleColour; }
    std::uint32_t GetPenColour(std::uint32_t colour) const;
    std::uint32_t GetBackgroundColour() const { return m_background; }
    std::uint32_t GetForegroundColour() const { return m_foreground; }
    std::uint32_t GetTrailColour() const { return m_trailColour; }

    // ---- Plain state --------------------------------------------------------------------
    TICK_MODES GetTickMode() const { return m_tickMode; }
    void SetTickMode(TICK_MODES mode) { m_tickMode = mode; }
    TRACK_MODE GetTrackMode() const { return m_trackMode; }
    void SetTrackMode(TRACK_MODE mode) { m_trackMode = mode; }
    TRACKING_OBJECT GetTrackObject() const { return m_trackObject; }
    void SetTrackObject(TRACKING_OBJECT object) { m_trackObject = object; }
    int GetTrackFile() const { return m_trackFile; }
    void SetTrackFile(int file) { m_trackFile = file; }
    int GetTrackIndex() const { return m_trackIndex; }
    void SetTrackIndex(int index) { m_trackIndex = index; }
    bool GetShowNorthArrow() const { return m_showNorthArrow; }
    void SetShowNorthArrow(bool show) { m_showNorthArrow = show; }

    // ---- Zoom, pan, drag and tracking ---------------------------------------------------
    void Zoom(ZOOM_DIRECTIONS direction);
    void ZoomIn();
    void ZoomOut();
    // Centres on the rectangle and picks the largest scale at which all of it fits in the
    // client rectangle of the last paint; returns the scale index (30 when none fits).
    int ZoomExtents(double devicePixelsPerMetre, double minEasting, double minNorthing, double maxEasting,
                    double maxNorthing);
    void PanScreen(PANNING_DIRECTIONS direction);
    // A screen shift (x right, y up, metres) as a grid shift.
    tagXY ScreenToGridShift(double x, double y) const;
    void PixelShift(long x, long y, double* eastingShift, double* northingShift) const;
    void ComputeShift(long x, long y, double* eastingShift, double* northingShift) const;
    bool CentreOnCursor(const POINT& pixel);
    // Left button pressed at the pixel with the Shift and Control states; false when the pixel
    // does not convert (nothing changes).
    bool StartMouse(const POINT& pixel, bool shift, bool control);
    void StopMouse();
    // The mouse at the pixel: the grid position under it, and the drag. True when the centre
    // moved (the view must be redrawn).
    bool MoveMouse(const POINT& pixel);
    // Follows a tracked grid position by the track mode.
    void UpdateCentre(const tagXY& tracked);

    // ---- Clipping and hit tests ---------------------------------------------------------
    // The segment clipped to the visible limits as two pixels (left, top = start; right,
    // bottom = end); false when nothing is to be drawn.
    bool ClipLine(double e1, double n1, double e2, double n2, RECT& pixels) const;
    bool IsPointOnLine(const POINT& pixel, const tagXY& start, const tagXY& end, int tolerance) const;
    // False as well for a pixel outside the view.
    bool IsPointInPoly(const POINT& pixel, const CXYArray& polygon) const;

protected:
    // Sets the three colours of the current mode (and the monochrome background).
    void ApplyModeColours();
    // Sets the forward and inverse pairs of the rotation from the angle and the offset.
    void ComputeRotation(int angle);

    bool m_nightMode = false;
    std::string m_settingsName;
    tagXY m_centre;
    RECT m_client;
    bool m_singleColourFlag = false;
    std::uint32_t m_singleColour = 0;
    bool m_monochrome = false;
    std::uint32_t m_background = 0xFFFFFF;
    std::uint32_t m_savedBackground = 0xFFFFFF;
    std::uint32_t m_foreground = 0x008000;
    std::uint32_t m_trailColour = 0x000000;
    TICK_MODES m_tickMode = TICK_TICKS;
    unsigned m_scaleIndex = 15;
    bool m_northUp = true;
    int m_orientation = 0;
    int m_angleOffset = 0;
    bool m_showNorthArrow = true;
    TRACK_MODE m_trackMode = TRACK_NONE;
    TRACKING_OBJECT m_trackObject = TRACK_OBJECT_VESSEL;
    int m_trackFile = 0;
    int m_trackIndex = 0;
    tagXY m_press;
    MOUSE m_mouse;
    double m_minEasting = 0.0, m_maxEasting = 0.0, m_minNorthing = 0.0, m_maxNorthing = 0.0;
    tagDRect m_extents;
    double m_sin = 0.0, m_cos = 1.0;        // forward rotation
    double m_sinInv = 0.0, m_cosInv = 1.0;  // inverse rotation
    double m_scaleFactor = 0.0;             // pixels per grid metre
    long m_centreX = 0, m_centreY = 0;      // centre pixel
};

}  // namespace corvane
