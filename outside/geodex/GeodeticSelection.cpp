/*
 * Supplies the numbered choices for picking a datum transformation and a grid, applies a choice to
 * the datum object, and saves the result. A type from DatumTypes selects the list Entries returns,
 * and a family from GridFamilies selects what Grids walks; family and grid number go to SelectGrid
 * in Apply just as they did in the walk. The listing functions leave the datum object alone. Apply
 * changes it in memory, and Save stores both sides and the datum's own settings.
 */
#include "outside/geodex/GeodeticSelection.h"

#include "geodesy/Datum.h"


namespace {

constexpr const char* kFromSuffix = "(From)";
// Bounds the walk in Grids, which otherwise ends at the first number SelectGrid refuses.
constexpr unsigned kMaxGridRows = 1000;  // far beyond any family of the catalogue

std::string RowText(const HelmertRow& row)
{
    std::string text = std::string(row.fromDatum) + " to " + row.toDatum;
    // The description must not be null; an empty one adds neither comma nor text.
    if (*row.description)
        text += std::string(", ") + row.description;
    return text;
}

std::vector<GeodexChoice> RowsOf(std::span<const HelmertRow> rows)
{
    std::vector<GeodexChoice> out;
    // The number is the row's place in its table, counted from 0.
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.push_back({static_cast<int>(i), RowText(rows[i])});
    return out;
}

std::vector<GeodexChoice> UserFiles(const char* extension)
{
    const auto titles = UserTransformationFiles(extension);
    std::vector<GeodexChoice> out;
    // The number is a place in this listing, not a lasting id: a changed set of files can give it
    // to another title.
    for (std::size_t i = 0; i < titles.size(); ++i)
        out.push_back({static_cast<int>(i), titles[i]});
    return out;
}

}  // namespace

std::vector<GeodexChoice> GeodeticSelection::DatumTypes()
{
    // Each choice pairs the value Entries switches on with its caption.
    return {{GeographicalsOnly, "Geographicals Only"},
            {GridToGrid, "Grid To Grid"},
            {HelmertTable, "Helmert Transformation"},
            {Ostn, "OSTN15 (British National Grid)"},
            {Norway, "Norway"},
            {Nadcon, "NADCON (United States)"},
            {CanadaNtv2, "Canada NTv2"},
            {DatumToDatum, "Datum To Datum"},
            {UserDatumModel, "User Datum Model (DMF)"},
            {UserShift, "User Shift (GSF)"},
            {UserGridToGrid, "User Grid To Grid (GRD)"}};
}

std::vector<GeodexChoice> GeodeticSelection::Entries(int type)
{
    switch (type) {
    case GeographicalsOnly: return {{0, "Geographicals Only"}};
    case GridToGrid: return {{0, "Grid To Grid"}};
    case HelmertTable: return RowsOf(HelmertTableRows());
    // A single row is wrapped as a span of length one so that it takes the same path as the
    // tables.
    case Ostn: return RowsOf(std::span(&OstnRow(), 1));
    case Norway: return RowsOf(NorwayRows());
    case Nadcon: return RowsOf(NadconRows());
    case CanadaNtv2: return RowsOf(std::span(&CanadaNtv2Row(), 1));
    case DatumToDatum: return RowsOf(DatumToDatumRows());
    case UserDatumModel: return UserFiles(kDmfExtension);
    case UserShift: return UserFiles(kGsfExtension);
    case UserGridToGrid: return UserFiles(kGrdExtension);
    // An unknown type gives an empty list, not an error.
    default: return {};
    }
}

std::vector<GeodexChoice> GeodeticSelection::GridFamilies()
{
    return {{kFamilyUtm, "UTM"},
            {kFamilyNationalGrid, "National Grids"},
            {kFamilyGaussKruger, "Gauss-Kruger"},
            {kFamilyLo, "Lo System"},
            {kFamilyStatePlane83TM, "State Plane 1983 (Transverse Mercator)"},
            {kFamilyMercator, "Mercator"},
            {kFamilyLambert, "Lambert Conformal Conic"},
            {kFamilyCassini, "Cassini"},
            {kFamilyGuam, "Guam"},
            {kFamilyStereographic, "Stereographic"},
            {kFamilyPolyconic, "Polyconic"},
            {kFamilyObliqueMercator, "Oblique Mercator"},
            {kFamilyStatePlane27, "State Plane 1927"},
            {kFamilyNgo, "NGO 1948"},
            {kFamilySystem34, "System 34"}};
}

std::vector<GeodexChoice> GeodeticSelection::Grids(int family)
{
    // Walked on a grid of our own, so that the caller's grid and ellipsoid never move.
    CSpheroid spheroid;
    // Declared after the ellipsoid whose address it is given, so it is destroyed first.
    CGrid grid;
    grid.SetSpheroid(&spheroid);
    std::vector<GeodexChoice> out;
    // UTM is walked from 1 to 60, the other families from 0 until SelectGrid refuses a number. The
    // zone label is added after a comma only when there is one.
    const unsigned first = family == kFamilyUtm ? 1 : 0;
    const unsigned last = family == kFamilyUtm ? 60 : kMaxGridRows;
    for (unsigned n = first; n <= last && grid.SelectGrid(n, static_cast<unsigned>(family), 0); ++n)
        out.push_back({static_cast<int>(n), grid.m_GridLabel + (grid.m_ZoneLabel.empty() ? "" : ", " + grid.m_ZoneLabel)});
    return out;
}

bool GeodeticSelection::Apply(int type, unsigned index, bool reversed, int gridFamily, unsigned gridNumber)
{
    // The datum first (an exchange of sides also exchanges the grids), then the grid the user
    // wants to see positions in, on the ellipsoid the datum chose for it.
    const bool selected = datum_.SelectDatum(type, index, reversed ? -1 : 1);
    // A negative family leaves the grid as the datum selection set it.
    if (datum_.m_pToGrid && gridFamily >= 0) {
        CGrid& grid = *datum_.m_pToGrid;
        CSpheroid* spheroid = grid.GetSpheroid();
        // Copied by value before SelectGrid, which may change the ellipsoid behind the pointer.
        const CSpheroid kept = spheroid ? *spheroid : CSpheroid();
        grid.SelectGrid(gridNumber, static_cast<unsigned>(gridFamily), 0);
        if (spheroid && !spheroid->IsSameAs(kept)) {
            *spheroid = kept;
            // The constants have to be worked out again for the ellipsoid just put back.
            grid.ComputeConstants();
        }
    }
    // Reports the datum selection alone; the outcome of SelectGrid is not part of it.
    return selected;
}

bool GeodeticSelection::Save() const
{
    bool saved = datum_.m_FromSpheroid.SaveSettings(kFromSuffix);
    // The call stands left of && so that it runs even after an earlier failure: one failed save
    // makes the result false but does not stop the others.
    saved = datum_.m_FromGrid.SaveSettings(kFromSuffix) && saved;
    if (datum_.m_pToSpheroid)
        saved = datum_.m_pToSpheroid->SaveSettings() && saved;
    if (datum_.m_pToGrid)
        saved = datum_.m_pToGrid->SaveSettings() && saved;
    return datum_.SaveDatumSettings() && saved;
}
