#pragma once
// The geographic view: a window that draws the host's vector data in grid coordinates of the
// attached datum (shape files, grid, buoys, routes, trail, soundings), double-buffered, and
// answers the mouse, the keys and the view commands. Its state and arithmetic are those of
// CGeogViewState; this class adds painting and input.
//
// The view owns none of the data it draws: the host lends every object by pointer and keeps
// it alive while the view exists. State changes do not redraw; the host calls update() (or
// the pane's Update) afterwards.

#include <QFont>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/XY.h"
#include "instruments/Target.h"
#include "libs/corvane/Dxf.h"
#include "libs/corvane/Export.h"
#include "libs/corvane/GeogViewState.h"
#include "libs/corvane/Measures.h"
#include "libs/corvane/qt/Soundings.h"

class CBuoys;
class CDatum;
class CShape;
class CShapeFileList;
class CWaypointList;
class CBoundaryList;
class QPainter;

namespace tessaly {
class CRoute;
class CRouteList;
}  // namespace tessaly

namespace corvane {

class CCorvaneStatusBar;

// The view's command identifiers, as the host's menus and tool bars route them.
enum GEOG_VIEW_COMMANDS : int {
    ID_GEOG_ZOOM_IN = 21012,
    ID_GEOG_ZOOM_OUT = 21013,
    ID_GEOG_PAN_RIGHT = 21014,
    ID_GEOG_PAN_UP = 21015,
    ID_GEOG_PAN_DOWN = 21016,
    ID_GEOG_PAN_LEFT = 21017,
    ID_GEOG_DAYLIGHT = 21018,
    ID_GEOG_NIGHT = 21019,
    ID_GEOG_GRID_LINES = 21020,
    ID_GEOG_GRID_TICKS = 21021,
    ID_GEOG_GRID_PIXEL = 21022,
    ID_GEOG_GOTO = 21023,
};

// Arc direction of DrawArc: 1 from the first angle to the second, -1 from the second to the
// first, always clockwise (increasing bearing).
enum CLOCK_DIRECTION : int { CLOCKWISE = 1, ANTICLOCKWISE = -1 };

class CORVANE_EXPORT CGeogView : public QWidget, public CGeogViewState {
    Q_OBJECT
public:
    explicit CGeogView(QWidget* parent = nullptr);
    ~CGeogView() override;

    // Makes the view a visible child of the parent, 200 by 200 pixels at its top-left.
    bool Create(QWidget* parent);

    // ---- Attached data (each stores the pointer only) -----------------------------------
    void SetStatusBar(CCorvaneStatusBar* bar) { m_statusBar = bar; }
    void SetDatum(CDatum* datum) { m_datum = datum; }
    void SetShapeFileList(CShapeFileList* list) { m_shapeFiles = list; }
    void SetBuoys(CBuoys* buoys) { m_buoys = buoys; }
    void SetWaypointList(CWaypointList* list) { m_waypoints = list; }
    void SetRouteList(tessaly::CRouteList* list) { m_routes = list; }
    void SetBoundaryList(CBoundaryList* list) { m_boundaries = list; }
    void SetVessel(CTarget* vessel) { m_vessel = vessel; }
    void SetTrail(CXYArray* trail) { m_trail = trail; }
    void SetSoundings(CSoundings* soundings, std::vector<SoundingsDataDef>* records)
    {
        m_soundings = soundings;
        m_soundingRecords = records;
    }

    // ---- Painting -----------------------------------------------------------------------
    // Paints every layer through an off-screen image and copies it to the painter's device at
    // the top-left corner. The painter's device gives the screen's pixels per metre.
    void OnDraw(QPainter& painter);
    void DrawShapeFiles(QPainter& painter);
    void DrawShapeFile(QPainter& painter, CShape& shape);
    void DrawGrid(QPainter& painter, RECT rect);
    void DrawBuoys(QPainter& painter);
    void DrawRoutes(QPainter& painter);
    void DrawRoute(QPainter& painter, const tessaly::CRoute& route);
    void DrawTrail(QPainter& painter);
    void DrawSoundings(QPainter& painter);
    void DrawVessel(QPainter& painter);
    // Drawing primitives in grid metres, clipped to the view; a host may call them to draw
    // over the view with its own painter.
    void DrawLine(QPainter& painter, double e1, double n1, double e2, double n2);
    void DrawLine(QPainter& painter, const tagXY& start, const tagXY& end);
    // An arc of chords (no more than one pixel off the circle) from bearing a1 to a2 (radians).
    void DrawArc(QPainter& painter, double ce, double cn, double radius, double a1, double a2,
                 CLOCK_DIRECTION direction);
    void DrawGridCircle(QPainter& painter, double ce, double cn, double radius);
    void DrawGridPolygon(QPainter& painter, const tagXY* points, int count, const tagPen& pen);
    // An outline (metres, x to the right, y forward) at the position, turned by the heading.
    void DrawOutline(QPainter& painter, const tagXY& position, double heading, const std::vector<OutlineDef>* outline,
                     const tagPen* pen);

    // A host's DXF drawing with its origin at the offset (grid metres), turned clockwise by
    // the rotation (degrees; not above 0 draws unrotated). The offset and rotation are
    // written into the drawing. Nothing for a null drawing or one not valid.
    void DrawDxf(QPainter& painter, CDxf* dxf);
    void DrawDxf(QPainter& painter, double rotation, CDxf* dxf);
    void DrawDxf(QPainter& painter, const tagXY& offset, double rotation, CDxf* dxf);
    // A divider with its arrow heads and label of range and bearing; nothing unless active.
    void DrawDivider(QPainter& painter, const CDivider* divider);
    // Every bearing line of the list; with `singleEndedOnly` only those of kind 1.
    void DrawEBL(QPainter& painter, const CEBLList* list, bool singleEndedOnly);
    // The digitised lines; nothing unless the set is valid and not busy.
    void DrawDig(QPainter& painter, const CDig* dig);

    // The pixels per metre of a paint device, as the view takes it from the device's size.
    static double DevicePixelsPerMetre(const QPaintDevice& device);

    // ---- Commands, keys and tracking ----------------------------------------------------
    // Runs one of the view's commands and redraws; false for an identifier it does not know.
    bool OnCommand(int id);
    // The key table for hosts that forward keys (Qt key codes); `window` is redrawn.
    void KeyPress(QWidget* window, int key);
    // Asks for a grid position and centres on it (settings written).
    void OnGoTo();
    void ZoomInOnPoint(const POINT& pixel);
    void ZoomOutOnPoint(const POINT& pixel);
    int ZoomExtents(QPainter& painter, double minEasting, double minNorthing, double maxEasting,
                    double maxNorthing);
    using CGeogViewState::ZoomExtents;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void BaseDrawDxf(QPainter& painter, const CDxf& dxf);
    void DrawEntity(QPainter& painter, const CDxf& dxf, const CDxfEntity& entity);
    // A drawing colour that equals the background drawn in its inverse.
    std::uint32_t DxfPenColour(std::uint32_t colour) const;
    // The key table; true when the key is one of the view's (End included).
    bool ApplyKey(int key);
    void ShowCursor();
    // The mouse at a pixel: status-bar read-out, then the drag.
    void Move(const POINT& pixel);
    RECT ClientRect() const;

    CCorvaneStatusBar* m_statusBar = nullptr;
    CDatum* m_datum = nullptr;
    CShapeFileList* m_shapeFiles = nullptr;
    CBuoys* m_buoys = nullptr;
    CWaypointList* m_waypoints = nullptr;
    tessaly::CRouteList* m_routes = nullptr;
    CBoundaryList* m_boundaries = nullptr;
    CTarget* m_vessel = nullptr;
    CXYArray* m_trail = nullptr;
    CSoundings* m_soundings = nullptr;
    std::vector<SoundingsDataDef>* m_soundingRecords = nullptr;
    QFont m_font;
    QFont m_verticalFont;
    // Grid positions of the shape layers, kept between paints (qt/ShapeGridCache.h).
    std::unique_ptr<class ShapeGridCache> m_shapeCache;
};

// A framed text box next to a pixel: position code 0 nothing, 1 above, 2 below, 3 left,
// 4 right, else centred, `distance` pixels away; filled with `background`, framed and written
// in `frameAndText` (Windows colour values). Tahoma 8 points; "&" shows as " and ".
CORVANE_EXPORT void DrawLabelBox(QPainter& painter, const std::string& text, int x, int y, int distance, int position,
                                 std::uint32_t background, std::uint32_t frameAndText);
// The box DrawLabelBox draws for a text of w by h pixels (right and bottom inside the frame).
RECT GeogLabelBoxRect(int x, int y, int w, int h, int distance, int position);
// One DXF text at a pixel: Verdana of `height` tenths of a point, aligned by the DXF
// justification code (0xFFFF draws nothing), turned by the rotation in degrees.
void DrawDxfText(int x, int y, const std::string& text, std::uint32_t colour, int height, int width,
                 int justification, double rotation, QPainter& painter);
// A filled arrow head with its tip at the pixel along the grid bearing (radians), turned with
// the view's forward rotation (sine, cosine).
void DrawEndArrow(int x, int y, double sn, double cs, QPainter& painter, std::uint32_t fill, double bearing);
// A point symbol of the chart's set, size 4, in the colour.
void DrawMarkSymbol(QPainter& painter, int type, int x, int y, std::uint32_t colour);
// A polygon of pixels in the pen's style, width and colour with its fill (-2 none, -1 solid,
// else a hatch style); an unfilled polygon is also drawn as an open polyline first.
bool DrawFilledPolygon(QPainter& painter, const std::vector<QPoint>& points, int penStyle, int penWidth,
                       std::uint32_t colour, int fill);

}  // namespace corvane
