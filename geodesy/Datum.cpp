/*
 * Converts positions between two reference systems, each an ellipsoid with a grid on it. The from
 * side belongs to the datum object, while the to side is the caller's grid and its ellipsoid,
 * reached through pointers and changed in place when a transformation is selected. A selection
 * sets the ellipsoids and parameters first and reselects the grids afterwards, because the grids
 * are computed on those ellipsoids. Conversions then go directly through the seven-parameter
 * formula or through a pair of filled points, depending on the type. A background loader fills the
 * NTv2 data held by the same object.
 */
#include "geodesy/Datum.h"

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"


namespace {

constexpr const char* kDatumSettings = "Datum";
constexpr const char* kFromSuffix = "(From)";
constexpr unsigned kInternationalSpheroid = 20;

// Clears the geocentric coordinates first, so a point without an ellipsoid reads zero and keeps
// nothing from an earlier use.
void GeocentricOn(const CSpheroid* spheroid, DatumPointDef& p)
{
    p.x = p.y = p.z = 0;
    if (spheroid)
        GeogToGeocentric(*spheroid, p.lat, p.lon, p.height, p.x, p.y, p.z);
}

// Makes the grid hold the labels of `stored` again when something moved it off them.
void RefindGrid(CGrid& grid, const CGrid& stored)
{
    if (grid.m_GridLabel != stored.m_GridLabel || grid.m_ZoneLabel != stored.m_ZoneLabel)
        (void)grid.FindGrid(stored.m_GridLabel.c_str(), stored.m_ZoneLabel.c_str(), stored.m_Family,
                            stored.m_Variant);
}

// Type 0: the to ellipsoid becomes the from ellipsoid (the two systems share the datum).
void CopySpheroid(const CSpheroid& from, CSpheroid& to)
{
    to.m_name = from.m_name;
    to.m_remark = from.m_remark;
    to.SetAxisAndFlattening(from.m_a, from.m_invF);
    to.m_epsgCode = from.m_epsgCode;
}

}  // namespace

// The order is longitude, height, latitude; as all three are doubles, a swap compiles without
// complaint. Without a grid just these three fields are set, and the plane and geocentric ones
// keep their former values.
void FillPointFromGeog(DatumPointDef& p, CGrid* grid, double lon, double height, double lat)
{
    p.lon = lon;
    p.lat = lat;
    p.height = height;
    if (!grid)
        return;
    grid->GeogToGrid(lat, lon, &p.easting, &p.northing, &p.convergence, &p.scale);
    GeocentricOn(grid->GetSpheroid(), p);
}

// The counterpart for plane coordinates, taken as northing, height, easting. The geocentric values
// rest on the latitude and longitude that GridToGeog has just written, so that call must come
// first.
void FillPointFromGrid(DatumPointDef& p, CGrid* grid, double northing, double height, double easting)
{
    p.easting = easting;
    p.northing = northing;
    p.height = height;
    if (!grid)
        return;
    grid->GridToGeog(easting, northing, &p.lat, &p.lon, &p.convergence, &p.scale);
    GeocentricOn(grid->GetSpheroid(), p);
}

CDatum::CDatum()
{
    // Each grid keeps a pointer to the ellipsoid member beside it, and the national grid needs its
    // own attached before it is selected.
    m_FromGrid.SetSpheroid(&m_FromSpheroid);
    m_NationalGrid.SetSpheroid(&m_NationalSpheroid);
    m_NationalGrid.SelectGrid(1, kFamilyNationalGrid, 0);
    ClearTransformation();
}

CDatum::~CDatum()
{
    // First, while everything the loader writes into still exists.
    m_pNTv2Thread.reset();
}

// The ellipsoid pointer changes only when the new grid brings one: SetGrid(nullptr) drops the grid
// but keeps the earlier ellipsoid, which must then still exist. An ellipsoid attached to the grid
// later is not picked up until SetGrid is called again.
void CDatum::SetGrid(CGrid* grid)
{
    m_pToGrid = grid;
    if (grid && grid->GetSpheroid())
        m_pToSpheroid = grid->GetSpheroid();
}

// Resets names and parameters, with the affine scales at 1 and its other terms at 0. The type,
// direction and table index are left as they are.
void CDatum::ClearTransformation()
{
    m_Spare.clear();
    m_FromDatum.clear();
    m_ToDatum.clear();
    m_Description.clear();
    m_Helmert = {};
    m_Shift = {};
    m_Affine.e0 = m_Affine.n0 = m_Affine.rotation = 0;
    m_Affine.scale1 = m_Affine.scale2 = 1;
    m_Affine.a11 = m_Affine.a12 = m_Affine.a21 = m_Affine.a22 = 0;
    ClearNadconArea(m_Nadcon1);
    ClearNadconArea(m_Nadcon2);
}

void CDatum::SetHelmert(double dX, double dY, double dZ, double rX, double rY, double rZ, double scale,
                        int convention)
{
    m_Helmert = {};
    m_Helmert.dX = dX, m_Helmert.dY = dY, m_Helmert.dZ = dZ;
    m_Helmert.rX = rX, m_Helmert.rY = rY, m_Helmert.rZ = rZ;
    m_Helmert.scale = scale;
    m_Helmert.convention = convention;
}

// With withParameters false the row supplies just ellipsoids and names, and m_Helmert keeps the
// values of the previous selection.
void CDatum::ApplyRow(const HelmertRow& row, bool withParameters)
{
    m_FromSpheroid.SetSpheroid(row.fromSpheroid);
    m_FromDatum = row.fromDatum;
    m_ToDatum = row.toDatum;
    m_Description = row.description;
    if (m_pToSpheroid)
        m_pToSpheroid->SetSpheroid(row.toSpheroid);
    if (withParameters)
        SetHelmert(row.dX, row.dY, row.dZ, row.rX, row.rY, row.rZ, row.scale, row.convention);
}

// The index counts within the list of files found at this moment, so it can mean another file once
// files are added or removed. LoadSettings therefore finds a user file by its stored title.
bool CDatum::SelectUserFile(int type, unsigned index)
{
    const char* extension = type == UserDatumModel ? kDmfExtension : type == UserShift ? kGsfExtension : kGrdExtension;
    const auto titles = UserTransformationFiles(extension);
    if (index >= titles.size())
        return false;
    const std::string& title = titles[index];
    const bool read = type == UserDatumModel ? LoadDmfFile(title) : type == UserShift ? LoadGsfFile(title) : LoadGrdFile(title);
    return read;
}

// The type, direction and index are stored before they are checked, so they hold the requested
// values even when the result is false.
bool CDatum::SelectDatum(int type, unsigned index, int direction)
{
    m_DatumType = type;
    m_Direction = direction;
    m_TableIndex = index;
    FreeNadconGrids(m_Nadcon1);
    FreeNadconGrids(m_Nadcon2);

    auto fromTable = [&](std::span<const HelmertRow> rows, bool withParameters) {
        if (index >= rows.size())
            return false;
        ApplyRow(rows[index], withParameters);
        return true;
    };
    bool applied = false;
    switch (type) {
    case GeographicalsOnly:
        ApplyRow(GeographicalsOnlyRow(), false);
        if (m_pToSpheroid)
            m_pToSpheroid->SetSpheroid(CSpheroid::kDefaultEntry);
        m_ToDatum.clear();
        // False although the ellipsoids have been set: there is no transformation to apply, and
        // GeogToGrid and GridToGeog refuse this type too.
        return false;
    case GridToGrid:
        if (index != 0)
            return false;
        m_FromDatum = m_FromSpheroid.GetName();
        m_Description = "Grid To Grid";
        if (m_pToSpheroid) {
            CopySpheroid(m_FromSpheroid, *m_pToSpheroid);
            m_ToDatum = m_pToSpheroid->GetName();
        }
        // Both sides now have the same ellipsoid, so zero shifts, rotations and scale describe no
        // change of datum.
        SetHelmert(0, 0, 0, 0, 0, 0, 0, 0);
        applied = true;
        break;
    case HelmertTable: applied = fromTable(HelmertTableRows(), true); break;
    case Ostn:
        if (index != 0)
            return false;
        m_FromDatum = OstnRow().fromDatum;
        m_ToDatum = OstnRow().toDatum;
        m_Description = OstnRow().description;
        if (m_pToGrid)
            m_pToGrid->SelectGrid(0, kFamilyNationalGrid, 0);
        // Done here because the return below bypasses the shared reversal after the switch.
        if (direction == -1)
            ReverseDirection();
        return true;  // the national grid stays as selected
    case Norway: applied = fromTable(NorwayRows(), true); break;
    case Nadcon:
        applied = fromTable(NadconRows(), false);
        m_Description.clear();  // the transformation writes the area into it
        break;
    case CanadaNtv2: applied = index == 0 && fromTable(std::span(&CanadaNtv2Row(), 1), false); break;
    case DatumToDatum: applied = fromTable(DatumToDatumRows(), true); break;
    case UserDatumModel:
    case UserShift:
    case UserGridToGrid: applied = SelectUserFile(type, index); break;
    default: return false;
    }
    if (!applied)
        return false;
    // For GridToGrid and Nadcon the sides are not exchanged here; the direction is just remembered
    // in m_Direction.
    if (direction == -1 && type != GridToGrid && type != Nadcon)
        ReverseDirection();
    // The grids follow the ellipsoids just set.
    m_FromGrid.Reselect();
    if (m_pToGrid)
        m_pToGrid->Reselect();
    return true;
}

// Restores the ellipsoids and grids first and the transformation after them, since selecting it
// may replace the ellipsoids and reselect the grids.
void CDatum::LoadSettings()
{
    (void)m_FromSpheroid.LoadSettings(kFromSuffix);
    (void)m_FromGrid.LoadSettings(kFromSuffix);
    if (m_pToSpheroid)
        (void)m_pToSpheroid->LoadSettings();
    if (m_pToGrid)
        (void)m_pToGrid->LoadSettings();

    // These stand when there is no settings file: the default row of the Helmert table, forwards.
    int type = HelmertTable, direction = 1;
    unsigned index = kDefaultHelmertRow;
    std::string title;
    CConfigFile file;
    if (file.OpenForRead(kDatumSettings)) {
        // The reads name no key, so their order must match the writes in SaveDatumSettings: type,
        // direction, index, title.
        type = file.ReadInt(HelmertTable);
        direction = file.ReadInt(1);
        index = file.ReadUInt(kDefaultHelmertRow);
        title = file.ReadText();
    }
    // The cases below that bypass SelectDatum would otherwise lose the stored index.
    m_TableIndex = index;
    switch (type) {
    case GridToGrid:
        m_DatumType = type;
        m_Direction = direction;
        if (m_pToSpheroid)
            CopySpheroid(m_FromSpheroid, *m_pToSpheroid);
        break;
    case UserDatumModel: LoadDmfFile(title); break;
    case UserShift: LoadGsfFile(title); break;
    case UserGridToGrid: LoadGrdFile(title); break;
    default: {
        // The grids stored are those of the exchanged sides already; the exchange inside the
        // selection must not swap them a second time.
        const CGrid fromGrid = m_FromGrid;
        const CGrid toGrid = m_pToGrid ? *m_pToGrid : CGrid();
        SelectDatum(type, index, direction);
        if (direction == -1) {
            RefindGrid(m_FromGrid, fromGrid);
            if (m_pToGrid)
                RefindGrid(*m_pToGrid, toGrid);
        }
        break;
    }
    }
    // Once the NTv2 data is held, loading the settings again does not start another read of the
    // file.
    if (m_NTv2.IsEmpty())
        StartNtv2Loader();
}

void CDatum::StartNtv2Loader()
{
    // A loader still running is stopped and joined before the new one starts.
    m_pNTv2Thread.reset();
    const std::string path = m_ntv2Path.empty() ? CNTv2::DefaultFilePath() : m_ntv2Path;
    // The loader gets references to two members and writes to them from its own thread, so neither
    // may go away before it is joined.
    m_pNTv2Thread = std::make_unique<CNTv2Thread>(m_NTv2, m_NTv2Loading, path);
}

void CDatum::WaitForNtv2Loader()
{
    if (m_pNTv2Thread)
        m_pNTv2Thread->Wait();
}

// False when the file cannot be opened or when closing it reports a failure, so a caller can tell
// that the settings were not kept.
bool CDatum::SaveDatumSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kDatumSettings))
        return false;
    file.WriteInt("Datum Type", m_DatumType);
    file.WriteInt("Direction", m_Direction);
    file.WriteUInt("Table Index", m_TableIndex);
    file.WriteText("File Title", m_FileTitle);
    return file.Close();
}

void CDatum::GeogToGeocentric(double& x, double& y, double& z, double lat, double lon, double height) const
{
    ::GeogToGeocentric(m_FromSpheroid, lat, lon, height, x, y, z);
}

// Direction 1 goes from the from side to the to side, -1 back. The seven-parameter types need no
// grid and go directly to HelmertGeog; the others go through Transform. On failure the outputs are
// set to 0.
bool CDatum::TransformGeog(double lat, double lon, double height, double& outLat, double& outLon,
                           double* outHeight, int direction)
{
    if (m_DatumType == HelmertTable || m_DatumType == DatumToDatum || m_DatumType == UserDatumModel) {
        double h = 0;
        const bool ok = (direction == 1 || m_pToSpheroid) && HelmertGeog(lat, lon, height, outLat, outLon, h, direction);
        if (!ok)
            outLat = outLon = h = 0;
        if (outHeight)
            *outHeight = h;
        return ok;
    }
    DatumPointDef from, to;
    bool ok = false;
    if (direction == 1) {
        FillPointFromGeog(from, m_pToGrid ? &m_FromGrid : nullptr, lon, height, lat);
        // Without a to grid the fill above was given no grid and left the geocentric fields alone,
        // so they are computed here from the ellipsoid.
        GeocentricOn(&m_FromSpheroid, from);
        ok = Transform(from, to, 1);
    } else if (m_pToSpheroid) {
        FillPointFromGeog(to, m_pToGrid, lon, height, lat);
        GeocentricOn(m_pToSpheroid, to);
        // In reverse the roles change: the to point is the input and Transform writes its answer
        // into the from point.
        ok = Transform(from, to, -1);
    }
    const DatumPointDef& out = direction == 1 ? to : from;
    outLat = ok ? out.lat : 0;
    outLon = ok ? out.lon : 0;
    if (outHeight)
        *outHeight = ok ? out.height : 0;
    return ok;
}

// Shifts the datum first and projects second. The point holds the easting in x and the northing in
// y, and is cleared on failure.
bool CDatum::GeogToGrid(tagXY& point, double lat, double lon)
{
    point = {};
    if (m_DatumType == GeographicalsOnly || !m_pToGrid)
        return false;
    // OSTN15 converts directly between ETRS89 and the national grid, so the to grid's own
    // projection is not used.
    if (m_DatumType == Ostn)
        return m_OSTN15.Etrs89ToGrid(lat, lon, point.x, point.y);
    double toLat = 0, toLon = 0;
    if (!TransformGeog(lat, lon, 0, toLat, toLon, nullptr, 1))
        return false;
    if (!m_pToGrid->GeogToGrid(toLat, toLon, &point.x, &point.y)) {
        point = {};
        return false;
    }
    return true;
}

// Runs the steps of GeogToGrid backwards: unproject on the to grid, then shift the datum back. The
// point now holds the longitude in x and the latitude in y.
bool CDatum::GridToGeog(tagXY& point, double easting, double northing)
{
    point = {};
    if (m_DatumType == GeographicalsOnly || !m_pToGrid)
        return false;
    if (m_DatumType == Ostn)
        return m_OSTN15.GridToEtrs89(easting, northing, point.y, point.x);
    double lat = 0, lon = 0;
    if (!m_pToGrid->GridToGeog(easting, northing, &lat, &lon))
        return false;
    return TransformGeog(lat, lon, 0, point.y, point.x, nullptr, -1);
}

// Takes the longitude first, whereas the member it calls takes the latitude first. The success
// flag is dropped, so a failed conversion comes back as a cleared point.
tagXY GetGridFromGeog(double lon, double lat, CDatum* datum)
{
    tagXY point;
    if (datum)
        datum->GeogToGrid(point, lat, lon);
    return point;
}

tagXY GetGeogFromGrid(double easting, double northing, CDatum* datum)
{
    tagXY point;
    if (datum)
        datum->GridToGeog(point, easting, northing);
    return point;
}
