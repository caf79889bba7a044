/*
 * Backs the editing of one boundary mark. Changes go to a copy, so the mark passed in stays as it
 * was; the boundary serves to find duplicate names and to word the caption. Grid coordinates are
 * converted through the datum on the way in and out, and the copy stores a geographic position.
 */
#include "routes/BoundaryMarkSheetModel.h"

#include "geodesy/Datum.h"
#include "routes/DatumFields.h"

CBoundaryMarkSheetModel::CBoundaryMarkSheetModel(const CBoundary& boundary, const BoundaryMarkDef& mark,
                                                 CDatum* datum)
    : boundary_(boundary), copy_(mark), startingName_(mark.name), datum_(datum)
{
}

std::string CBoundaryMarkSheetModel::Caption() const
{
    return "Boundary - " + boundary_.name + "    Mark - " + startingName_;
}

CBoundaryMarkSheetModel::NameCheck CBoundaryMarkSheetModel::CheckName(const std::string& name) const
{
    if (name.empty())
        return NameCheck::Empty;
    // The starting name is let through because the boundary already holds it, on the mark being
    // edited.
    if (name != startingName_ && boundary_.HasMarkNamed(name))
        return NameCheck::Duplicate;
    return NameCheck::Ok;
}

std::string CBoundaryMarkSheetModel::NameMessage(NameCheck check)
{
    switch (check) {
    case NameCheck::Empty: return "You must specify a mark name.";
    case NameCheck::Duplicate: return "A mark with this name already exists.\nPlease specify a different name.";
    default: return {};
    }
}

bool CBoundaryMarkSheetModel::SetName(const std::string& name)
{
    if (CheckName(name) != NameCheck::Ok) {
        // Goes back to the starting name, not the last accepted one: from BM1 to Pier and then to
        // an empty name ends at BM1.
        copy_.name = startingName_;
        return false;
    }
    copy_.name = name;
    return true;
}

bool CBoundaryMarkSheetModel::HasGrid() const { return DatumShowsGrid(datum_); }

bool CBoundaryMarkSheetModel::SetGrid(double easting, double northing)
{
    if (!HasGrid())
        return false;
    copy_.position = GetGeogFromGrid(easting, northing, datum_);
    return true;
}

tagXY CBoundaryMarkSheetModel::Grid() const
{
    // The default result does not tell that there is no grid, so ask HasGrid first.
    if (!HasGrid())
        return {};
    return GetGridFromGeog(copy_.position.x, copy_.position.y, datum_);
}
