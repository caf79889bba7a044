#pragma once
// The datum: how a WGS 84 position from the instruments becomes a position in the user's grid
// and back. A "from" system (ellipsoid and grid held here) and a "to" system (the display
// grid and its ellipsoid, lent by the owner) are joined by a transformation chosen from the
// built-in catalogue or from a user file; the datum type selects the method from a table.
//
// The main frame owns one datum for the whole run and lends it to everything that converts
// positions; the datum dialogs edit it in place, so the fields keep their order.
//
// Angles are radians (latitude north, longitude east positive), distances metres.
//
// Threads: everything runs on the user-interface thread except the NTv2 loader, which fills
// the NTv2 grids while m_NTv2Loading is set. Canadian NTv2 conversions wait for it; the
// datum stops and joins it before it goes.

#include "geodesy/DatumCatalogue.h"
#include "geodesy/DatumTransforms.h"
#include "geodesy/Grid.h"
#include "geodesy/Nadcon.h"
#include "geodesy/Ntv2.h"
#include "geodesy/Ntv2Thread.h"
#include "geodesy/Ostn15.h"
#include "geodesy/Spheroid.h"

#include "foundation/XY.h"

#include <atomic>
#include <ctime>
#include <memory>
#include <string>

// The position record a transformation works on.
struct DatumPointDef {
    double easting = 0, northing = 0;
    double lon = 0, lat = 0;
    double x = 0, y = 0, z = 0;  // geocentric
    double height = 0;           // ellipsoidal
    double convergence = 0, scale = 0;  // the further values of the grid's forward projection
    double spare = 0;                   // copied with the record, never set
};

// Stores longitude, latitude and height; with a grid, its forward projection fills easting,
// northing, convergence and scale, and the geocentric coordinates come from the grid's
// ellipsoid (all 0 when it has none or its e² is not positive).
void FillPointFromGeog(DatumPointDef& p, CGrid* grid, double lon, double height, double lat);
// Stores easting, northing and height; with a grid, its inverse projection fills latitude,
// longitude and the further values, then the geocentric coordinates as above.
void FillPointFromGrid(DatumPointDef& p, CGrid* grid, double northing, double height, double easting);

class CDatum {
public:
    CDatum();
    // Stops and joins the NTv2 loader before anything it writes into goes.
    ~CDatum();
    CDatum(const CDatum&) = delete;  // the from grid points at this datum's own ellipsoid
    CDatum& operator=(const CDatum&) = delete;

    // ---- Selection ------------------------------------------------------------------------

    // Makes the grid the to grid; its ellipsoid, when it has one, becomes the to ellipsoid.
    void SetGrid(CGrid* grid);
    // Attaches an ellipsoid without a grid (a datum used for latitude and longitude only).
    void SetToSpheroid(CSpheroid* spheroid) { m_pToSpheroid = spheroid; }
    int GetDatumType() const { return m_DatumType; }
    // Applies a catalogue entry. True when an entry of types 0 to 9 was applied; type -1
    // applies its entry and gives false; an index outside the type's table gives false with
    // type, direction and index stored and the parameters as they were.
    bool SelectDatum(int type, unsigned index, int direction);
    void ClearTransformation();
    void SetHelmert(double dX, double dY, double dZ, double rX, double rY, double rZ, double scale,
                    int convention);
    // Reads the from and to ellipsoids and grids and the "Datum" group, applies the datum and
    // starts the NTv2 loader when its grids are empty. A missing "Datum" group gives Helmert
    // row 2 ("UKOOA Recommended").
    void LoadSettings();
    // Writes the "Datum" group (type, direction, table index, file title) in the order
    // LoadSettings reads it. False when the file could not be saved.
    [[nodiscard]] bool SaveDatumSettings() const;

    // ---- Conversions ----------------------------------------------------------------------

    // Geocentric coordinates on the from ellipsoid; all 0 when its e² is not positive.
    void GeogToGeocentric(double& x, double& y, double& z, double lat, double lon, double height) const;
    // A position between the two systems: direction +1 from the from side (WGS 84) to the to
    // side, any other from the to side back. False, with the outputs 0, when the
    // transformation has no result there (outside a grid-shift file, no to ellipsoid).
    bool TransformGeog(double lat, double lon, double height, double& outLat, double& outLon, double* outHeight,
                       int direction);
    // WGS 84 latitude and longitude to easting and northing of the to grid, for every datum
    // type: the transformation, then the to grid. False with (0, 0), which means "no
    // position", for type -1, without a to grid, or where the transformation fails.
    bool GeogToGrid(tagXY& point, double lat, double lon);
    // Easting and northing of the to grid to WGS 84 (x longitude, y latitude); the same rules.
    bool GridToGeog(tagXY& point, double easting, double northing);

    // ---- Transformations (DatumTransformation.cpp) ---------------------------------------

    // Fills the output record from the input record by datum type: direction +1 from `from`
    // to `to`, -1 back. False when the method had no result (or the type is unknown, which
    // leaves the output untouched).
    bool Transform(DatumPointDef& from, DatumPointDef& to, int direction);
    void HelmertTransform(double& outX, double& outY, double& outZ, int direction, double x, double y,
                          double z) const;
    bool HelmertShift(DatumPointDef& from, DatumPointDef& to, int direction);
    // Exchanges the two sides (names, ellipsoids, grids, signs of the parameters); nothing
    // happens without a to ellipsoid.
    void ReverseDirection();
    // Reads a user transformation file of the Global data folder into the block. False, with
    // the fallback ellipsoids (WGS 1984 and the International), when the file cannot be
    // opened, is short, or names an ellipsoid that cannot be found.
    // The file is found ignoring letter case (the folder listing that offers it does too). Why
    // the last read failed is kept for the caller to show (GetFileError).
    bool ReadDatumFile(const std::string& titleOrPath, const char* extension, void* block, std::size_t size);
    // Why the last user transformation file could not be used; empty after one that could.
    const std::string& GetFileError() const { return m_fileError; }
    // True when the last user transformation file was refused for its size: the refusal, naming
    // the file and its kind, has been said, and the caller says nothing more of it.
    bool FileRefused() const { return m_fileRefused; }
    bool LoadDmfFile(const std::string& title);
    bool LoadGsfFile(const std::string& title);
    bool LoadGrdFile(const std::string& title);

    // The moment the rates of a time-dependent Helmert block are taken to when its fixed
    // epoch is not used; today unless a test sets it. A decimal year.
    double HelmertEpochNow() const;
    void SetHelmertEpochForTests(double decimalYear) { m_epochForTests = decimalYear; }
    // Where the NTv2 loader reads from; MyData's "NTV2" folder unless set.
    void SetNtv2FileForTests(const std::string& path) { m_ntv2Path = path; }
    // Waits for the NTv2 loader, when one runs.
    void WaitForNtv2Loader();
    // The folder NADCON files are read from; MyData's "Nadcon" unless set.
    void SetNadconFolder(const std::string& folder) { m_nadconFolder = folder; }

    // ---- Fields (this order is the datum's shared layout) --------------------------------

    CSpheroid m_FromSpheroid;                     // settings suffix "(From)"
    CGrid m_FromGrid;                             // its ellipsoid is m_FromSpheroid
    CSpheroid* m_pToSpheroid = nullptr;           // not owned
    CGrid* m_pToGrid = nullptr;                   // not owned
    std::unique_ptr<CNTv2Thread> m_pNTv2Thread;   // the loader last started
    COSTN15 m_OSTN15;
    CNTv2 m_NTv2;
    int m_DatumType = GridToGrid;                 // -1 to 9
    int m_Direction = 1;                          // -1 when the catalogue entry's sides were exchanged
    unsigned m_TableIndex = 0;                    // row of the type's table, or ordinal of the user file
    std::string m_FileTitle;                      // of the user transformation file
    std::string m_Spare;
    std::string m_FromDatum, m_ToDatum;           // e.g. "WGS 1984", "E.D. 50"
    std::string m_Description;                    // for NADCON the area
    HelmertBlock m_Helmert;
    ShiftBlock m_Shift;
    AffineBlock m_Affine;
    NadconAreaDef m_Nadcon1;                      // NAD27 areas
    NadconAreaDef m_Nadcon2;                      // HPGN areas
    CSpheroid m_NationalSpheroid;
    CGrid m_NationalGrid;                         // "OSGRS80 Grid"
    std::atomic<bool> m_NTv2Loading{false};

private:
    bool TransformNothing(DatumPointDef& from, DatumPointDef& to, int direction);
    bool TransformCopy(DatumPointDef& from, DatumPointDef& to, int direction);
    bool TransformOstn(DatumPointDef& from, DatumPointDef& to, int direction);
    bool TransformNorway(DatumPointDef& from, DatumPointDef& to, int direction);
    bool TransformNadcon(DatumPointDef& from, DatumPointDef& to, int direction);
    bool TransformNtv2(DatumPointDef& from, DatumPointDef& to, int direction);
    bool TransformShift(DatumPointDef& from, DatumPointDef& to, int direction);
    bool TransformAffine(DatumPointDef& from, DatumPointDef& to, int direction);
    bool HelmertShiftWith(const HelmertBlock& block, DatumPointDef& from, DatumPointDef& to, int direction);
    // TransformGeog for the seven-parameter types: the geocentric step alone, without the
    // grid values a full record carries; the same result as Transform.
    bool HelmertGeog(double lat, double lon, double height, double& outLat, double& outLon, double& outHeight,
                     int direction) const;
    // The epoch the block's rates are taken to: needed only by a time-dependent block.
    double EpochFor(const HelmertBlock& block) const;
    void ApplyRow(const HelmertRow& row, bool withParameters);
    bool SelectUserFile(int type, unsigned index);
    void StartNtv2Loader();

    double m_epochForTests = 0;
    std::string m_ntv2Path;
    std::string m_nadconFolder;
    std::string m_fileError;
    bool m_fileRefused = false;
};

// The by-value forms every subsystem uses to show and enter grid positions: easting and
// northing (x, y) of a WGS 84 position, and back (x longitude, y latitude). (0, 0) where
// there is no position.
tagXY GetGridFromGeog(double lon, double lat, CDatum* datum);
tagXY GetGeogFromGrid(double easting, double northing, CDatum* datum);
