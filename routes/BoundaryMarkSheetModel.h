#pragma once
// What the boundary mark sheet does, without widgets: it edits a copy of one mark of a
// boundary (name, label mode, symbol, position, description) and only "Ok" copies it back. A
// name must not be empty nor be another mark's of the same boundary.

#include <string>

#include "foundation/XY.h"
#include "routes/Boundary.h"

class CDatum;

class CBoundaryMarkSheetModel {
public:
    enum class NameCheck { Ok, Empty, Duplicate };

    CBoundaryMarkSheetModel(const CBoundary& boundary, const BoundaryMarkDef& mark, CDatum* datum);

    // "Boundary - <boundary>    Mark - <mark>".
    std::string Caption() const;
    const CBoundary& Boundary() const { return boundary_; }
    CDatum* Datum() const { return datum_; }
    BoundaryMarkDef& Copy() { return copy_; }
    const BoundaryMarkDef& Copy() const { return copy_; }
    // The name the mark had when the sheet opened (put back after a refused name).
    const std::string& StartingName() const { return startingName_; }

    // Renaming a mark to its own name is accepted.
    NameCheck CheckName(const std::string& name) const;
    static std::string NameMessage(NameCheck check);
    // Checks and stores the name; false (the starting name stored) when refused.
    bool SetName(const std::string& name);

    bool HasGrid() const;
    void SetLatitude(double radians) { copy_.position.y = radians; }
    void SetLongitude(double radians) { copy_.position.x = radians; }
    // False (nothing changed) without a grid.
    bool SetGrid(double easting, double northing);
    tagXY Grid() const;

    // "Ok": every field of the copy goes to the mark.
    void ApplyTo(BoundaryMarkDef& mark) const { mark = copy_; }

private:
    const CBoundary& boundary_;
    BoundaryMarkDef copy_;
    std::string startingName_;
    CDatum* datum_;
};
