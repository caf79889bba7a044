#pragma once
// The symbol set of waypoints and route points: 32 chart symbols (0-31) drawn centred on a
// window point in five sizes (0 smallest to 4), the offset of a label beside a symbol, and
// the pickers and the symbol button of the waypoint and route pages.
//
// The kinds say what a symbol stands for: 14 a waypoint, 22 a waypoint in the bright half of
// its one-second flashing, 20 a route point, 23 a route point flashing. A symbol number
// outside 0-31 draws nothing; a size outside 0-4 draws at the nearest size.

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <memory>
#include <string>

#include "foundation/WindowPoint.h"

class QPainter;

enum BUOYS_ID : int {
    BUOYS_WAYPOINT = 14,
    BUOYS_ROUTE_POINT = 20,
    BUOYS_WAYPOINT_FLASH = 22,
    BUOYS_ROUTE_POINT_FLASH = 23,
};

class CBuoys {
public:
    CBuoys();
    ~CBuoys();

    static constexpr int kSymbolCount = 32;

    // Draws one symbol centred on the point.
    void Draw(QPainter& painter, const POINT& centre, int kind, int symbol, int size) const;
    // Pixels from a symbol's centre to its label.
    int WaypointLabelOffset(int symbol, int size) const;
    // A size in pixels scaled to the symbol size (2 is the normal size).
    int AdjustSize(int pixels, int size) const;
    // Half the width of a symbol in pixels.
    int HalfSize(int size) const;
    // The name of a symbol ("Circle", "North Cardinal", ...); empty outside 0-31.
    static std::string SymbolName(int symbol);
    // A picture of a symbol for pickers and buttons.
    QPixmap SymbolImage(int symbol, int kind = BUOYS_WAYPOINT, int size = 2) const;

private:
    // Draws the symbol's shapes (for the printer, and once per picture on screen).
    void DrawShapes(QPainter& painter, const POINT& centre, int kind, int symbol, int size) const;
    // Screens draw each symbol from a picture made once per kind, symbol, size and display
    // mode: a chart window shows thousands of route points at every redraw.
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

// The program's symbol set, owned for the whole run.
CBuoys& GetBuoys();

// The waypoint symbol picker: one entry per symbol with its picture and name.
class CWaypointComboBoxEx : public QComboBox {
public:
    explicit CWaypointComboBoxEx(QWidget* parent = nullptr, int kind = BUOYS_WAYPOINT);
    // Selects the symbol; -1 or a number outside the set selects nothing.
    void SetCurSel(int symbol);
    // The selected symbol number, -1 when none.
    int GetCurSel() const;
};

// The route-point symbol picker: the same entries drawn as route points.
class CRouteWaypointComboBoxEx : public CWaypointComboBoxEx {
public:
    explicit CRouteWaypointComboBoxEx(QWidget* parent = nullptr);
};

// The symbol button of the waypoint page: shows a symbol; picking one from its menu posts
// UM_CLICKED to the parent with the symbol number in wParam.
class CWaypointSymbolButton : public QToolButton {
public:
    explicit CWaypointSymbolButton(QWidget* parent = nullptr);
    void SetImage(int symbol);
    int GetImage() const { return symbol_; }
    // What picking symbol n from the menu does (also the test's way in).
    void Pick(int symbol);

private:
    int symbol_ = -1;
};

// The label that names a symbol.
class CWaypointSymbolLabel : public QLabel {
public:
    explicit CWaypointSymbolLabel(QWidget* parent = nullptr);
    void Set(int symbol);
    // The brush the label's background is painted with.
    QBrush CtlColor() const;
};
