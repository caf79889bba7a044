#pragma once
// What the "Waypoint Properties" sheet does, without widgets. The sheet edits a copy of one
// waypoint; only "Ok" copies it back. The symbol size (behind the caller's pointer) and the
// three pen options of every waypoint's arrival circle are changed at once and keep their
// change when the sheet is cancelled.

#include <string>

#include "foundation/XY.h"
#include "routes/Waypoint.h"

class CDatum;

class CWaypointSheetModel {
public:
    // `full`: a waypoint of the waypoint database (label, symbol and description shown);
    // otherwise the waypoint of a route point. `symbolSize` may be null.
    CWaypointSheetModel(const CWaypoint& waypoint, bool full, CDatum* datum, SYMBOL_SIZE* symbolSize);

    // "Waypoint Properties - <name>".
    std::string Caption() const;
    bool Full() const { return full_; }
    const CWaypoint& Copy() const { return copy_; }
    CWaypoint& Copy() { return copy_; }

    // ---- General page ----
    // An active waypoint's latitude and longitude cannot be typed (its grid fields still move
    // it).
    bool PositionReadOnly() const { return copy_.active; }
    bool HasGrid() const;
    CDatum* Datum() const { return datum_; }
    void SetName(const std::string& name) { copy_.name = name; }
    void SetLabelMode(int mode) { copy_.labelMode = mode; }
    void SetSymbol(int symbol) { copy_.SetSymbol(symbol); }
    void SetLatitude(double radians) { copy_.position.y = radians; }
    void SetLongitude(double radians) { copy_.position.x = radians; }
    // False (nothing changed) without a grid.
    bool SetGrid(double easting, double northing);
    // (x easting, y northing) of the copy's position; (0, 0) without a grid.
    tagXY Grid() const;
    int SymbolSize() const { return symbolSize_ ? *symbolSize_ : 0; }
    void SetSymbolSize(int size);

    // ---- Arrival page ----
    void SetArrivalRadius(double nauticalMiles) { copy_.arrivalRadius = nauticalMiles; }
    void SetShowArrivalCircle(bool on) { copy_.showArrivalCircle = on; }
    // The pen of every arrival circle: program options, changed in place.
    static std::uint32_t ArrivalColour();
    static int ArrivalWidth();
    static int ArrivalStyle();
    static void SetArrivalColour(std::uint32_t colour);
    // 1, 2 or 4.
    static void SetArrivalWidth(int width);
    static void SetArrivalStyle(int style);
    // A pen style applies only to thin lines.
    static bool ArrivalStyleShown() { return ArrivalWidth() == 1; }

    // ---- Description page ----
    void SetDescription(const std::string& text) { copy_.description = text; }

    // "Ok": the copy overwrites the waypoint.
    void ApplyTo(CWaypoint& waypoint) const { waypoint = copy_; }

private:
    CWaypoint copy_;
    bool full_;
    CDatum* datum_;
    SYMBOL_SIZE* symbolSize_;
};
