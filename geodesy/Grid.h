#pragma once
// One grid: a map projection with its parameters, the two labels the user knows it by, and
// the reference ellipsoid it is computed on (lent by the owner, never owned).
//
// Every conversion between latitude/longitude and easting/northing goes through a grid. The
// projection families are listed in GridFamily below; each family's formulas live in a file
// of their own (TransverseMercator.cpp, LambertConic.cpp, ...) and are reached through one
// table that maps (family, variant) to a forward and an inverse formula (ProjectionTable.cpp).
//
// Angles are radians (latitude north, longitude east positive), distances metres. The grid
// point (0, 0) and the position (0, 0) both mean "no position".
//
// The fields keep the order and widths of the grid record the datum-selection dialogs edit in
// place; the derived constants are valid after the last ComputeConstants (every setter but
// SetVariant, SetLabels and SetObliqueConstants calls it).

#include <cstdint>
#include <string>

class CSpheroid;

// Projection families (the value of m_Family).
enum GridFamily : int {
    kFamilyUtm = 0,                 // UTM zones (transverse Mercator)
    kFamilyNationalGrid = 1,        // national transverse Mercator grids
    kFamilyGaussKruger = 2,         // DHDN and Gauss-Krüger zones
    kFamilyLo = 3,                  // South African "Lo" system: transverse Mercator, axes negated
    kFamilyStatePlane83TM = 4,      // NAD 83 State Plane transverse Mercator zones
    kFamilyMercator = 5,
    kFamilyLambert = 6,             // variants 0 (one parallel, series), 1 (t form), 2 (isometric)
    kFamilyCassini = 7,
    kFamilyGuam = 8,
    kFamilyStereographic = 9,       // variants 0, 1 oblique, 2 polar
    kFamilyPolyconic = 10,
    kFamilyObliqueMercator = 11,    // Hotine, rectified (R.S.O.)
    kFamilyStatePlane27 = 12,       // variants 0 TM, 1 Lambert 1927, 2 TM 1927, 3 oblique Mercator
    kFamilyNgo = 13,                // UTM zones 31-35 with the Norwegian NGO 1948 axes
    kFamilySystem34 = 14,           // Danish System 34
    kFamilyUserFile = 15,           // user grid file ".PRJ"
};

// A position with the values of its latitude every forward formula needs.
struct GeogPoint {
    double lat = 0, lon = 0;
    double sinLat = 0, cosLat = 0, tanLat = 0;
    double rho = 0;  // meridian radius of curvature
    double nu = 0;   // radius of curvature in the prime vertical
};

// What a forward formula gives. Families that do not compute the convergence or the point
// scale report 0; the polar stereographic leaves the scale unwritten (scaleWritten false).
struct GridResult {
    double easting = 0, northing = 0;
    double convergence = 0, scale = 0;
    bool scaleWritten = true;
    bool ok = true;       // false when the formula could not give a grid point
    int axisIndex = -1;   // the NGO axis the point fell on (family 13)
    bool wantsScale = true;  // false when the caller takes no scale: a costly one may be skipped
};

// What an inverse formula gives. The convergence and scale are written as far as the
// family's inverse computes them (ProjectionTable.cpp).
struct GeogResult {
    double lat = 0, lon = 0;
    double convergence = 0, scale = 0;
    bool ok = true;  // false when the formula could not give a position
    bool wantsScale = true;  // false when the caller takes no scale: a costly one may be skipped
};

class CGrid {
public:
    CGrid();  // UTM zone 31 north, no ellipsoid
    ~CGrid() = default;
    CGrid(const CGrid&) = default;
    CGrid& operator=(const CGrid&) = default;

    // ---- Definition ---------------------------------------------------------------------

    // Attaches the ellipsoid (not owned; may be null) and derives the constants.
    void SetSpheroid(CSpheroid* spheroid);
    CSpheroid* GetSpheroid() const { return m_pSpheroid; }
    // Latitude and longitude of origin in degrees, false origin in metres, scale factor.
    void SetOrigin(double latDeg, double lonDeg, double falseEasting, double falseNorthing, double scaleFactor);
    void SetOriginRadians(double lat, double lon, double falseEasting, double falseNorthing, double scaleFactor);
    // Degrees. With variant 0 only the first is used, as the latitude of origin.
    void SetStandardParallels(double firstDeg, double secondDeg);
    // The State Plane 1927 projection-table constants of a zone (StatePlane1927.cpp).
    void SetLambert1927Constants(double c, double l, double r0Term, double rbTerm, double scale, double sinLat0,
                                 double minutes, double seconds, double series1, double series2, double series3);
    void SetTransverseMercator1927Constants(double falseEastingFeet, double centralMeridianSec, double minutes,
                                            double seconds, double scale, double zoneCoefficient);
    // Skew of the oblique Mercator and the offsets of its rectified coordinates (K2, K3 for
    // the inverse, K4, K5 for the forward); nothing is recomputed.
    void SetObliqueConstants(double sinSkew, double cosSkew, double k2, double k3, double k4, double k5);
    // A null label empties it.
    void SetLabels(const char* gridLabel, const char* zoneLabel);
    int SetVariant(int variant)
    {
        m_Variant = variant;
        return variant;
    }

    // Derives the latitude-of-origin values and the family constants from the parameters.
    // A caller that changes a parameter field directly must call it afterwards.
    void ComputeConstants();
    // The Lambert constants (family 6); also to be called after a standard parallel changed.
    void InitConicConstants();

    // ---- Conversions --------------------------------------------------------------------

    // Grid to latitude/longitude. lat and lon must be given, the other outputs may be null.
    // The grid point (0, 0), a grid without ellipsoid or a scale factor 0 give latitude and
    // longitude 0, convergence 0 and scale k0. False when no position came out.
    bool GridToGeog(double easting, double northing, double* lat, double* lon, double* convergence = nullptr,
                    double* scale = nullptr, double* sinLat = nullptr, double* cosLat = nullptr,
                    double* rho = nullptr, double* nu = nullptr);
    // Latitude/longitude to grid; any output may be null. The position (0, 0) gives the grid
    // point (0, 0). False when no grid point came out.
    bool GeogToGrid(double lat, double lon, double* easting, double* northing, double* convergence = nullptr,
                    double* scale = nullptr);
    // The forward formula of the grid's family for a prepared position; false when the family
    // converts nothing or its formula failed (result untouched then).
    bool GeogToGridByFamily(const GeogPoint& point, GridResult& result);

    // ---- Catalogue and files ------------------------------------------------------------

    // The built-in catalogue (GridCatalogue.cpp): true when the row exists. Number, family
    // and variant are stored first, so a refused call leaves them changed.
    bool SelectGrid(unsigned number, unsigned family, int variant);
    // Reads a user grid file "<Global folder><title>.PRJ". False, with neutral parameters
    // (origins 0, scale 1), when the file is missing, short or names an unknown ellipsoid.
    bool ReadPrjFile(const char* name);
    // The family a user grid file holds; 15 when there is no name or no readable file.
    static int GetPrjFileType(const char* name);
    // "UTM Grid Zone 31 (3° E)" with the degree sign as the byte 0xB0.
    static std::string GetUtmZoneName(int zone);

    // Makes the grid match stored labels (GridSearch.cpp); see there.
    bool FindGrid(const char* gridLabel, const char* zoneLabel, int family, int variant);
    // Re-selects a catalogue grid for the ellipsoid now attached.
    void Reselect();
    // Reads the settings group "Projection %s" (or "Projection") and finds the grid it names.
    bool LoadSettings(const char* ownerSuffix = nullptr);
    // Writes the same group (grid label, zone label, family, variant). False when not saved.
    [[nodiscard]] bool SaveSettings(const char* ownerSuffix = nullptr) const;

    // ---- Family formulas (one file each) -----------------------------------------------

    void TransverseMercatorFromGeog(const GeogPoint& p, GridResult& r) const;
    void TransverseMercatorToGeog(double e, double n, GeogResult& r) const;
    void MercatorFromGeog(const GeogPoint& p, GridResult& r) const;
    void MercatorToGeog(double e, double n, GeogResult& r) const;
    void LambertSeriesFromGeog(const GeogPoint& p, GridResult& r) const;
    void LambertSeriesToGeog(double e, double n, GeogResult& r) const;
    void LambertConicFromGeog(const GeogPoint& p, GridResult& r) const;
    void LambertConicToGeog(double e, double n, GeogResult& r) const;
    void Lambert2SPFromGeog(const GeogPoint& p, GridResult& r) const;
    void Lambert2SPToGeog(double e, double n, GeogResult& r) const;
    void CassiniFromGeog(const GeogPoint& p, GridResult& r) const;
    void QatarModifiedToGeog(double e, double n, GeogResult& r) const;
    void GuamFromGeog(const GeogPoint& p, GridResult& r) const;
    void GuamToGeog(double e, double n, GeogResult& r) const;
    void LevantObliqueFromGeog(const GeogPoint& p, GridResult& r) const;
    void LevantObliqueToGeog(double e, double n, GeogResult& r) const;
    void PolyconicFromGeog(const GeogPoint& p, GridResult& r) const;
    void PolyconicToGeog(double e, double n, GeogResult& r) const;
    void ObliqueMercatorFromGeog(const GeogPoint& p, GridResult& r) const;
    void ObliqueMercatorToGeog(double e, double n, GeogResult& r) const;
    void Lambert1927FromGeog(const GeogPoint& p, GridResult& r) const;
    void Lambert1927ToGeog(double e, double n, GeogResult& r) const;
    void TransverseMercator1927FromGeog(const GeogPoint& p, GridResult& r) const;
    void TransverseMercator1927ToGeog(double e, double n, GeogResult& r) const;
    // Family 13: UTM of the zone, then the NGO axis (NgoAxes.cpp); the axis reached is
    // returned in the result and becomes the grid's axis and zone label.
    void NgoFromGeog(const GeogPoint& p, GridResult& r) const;
    void NgoToGeog(double e, double n, GeogResult& r) const;
    void System34FromGeog(const GeogPoint& p, GridResult& r) const;
    void System34ToGeog(double e, double n, GeogResult& r) const;

    // Families 13 and 14 keep two 32-bit integers in the place of the first constant: the
    // NGO axis (or System 34 region) and the UTM zone the polynomials work on.
    int AxisIndex() const;
    void SetAxisIndex(int index);
    int UtmZone13() const;
    void SetUtmZone13(int zone);

    // ---- Fields (this order is the grid's shared layout) -------------------------------

    std::string m_FileTitle;      // base name of the user grid file last read
    int32_t m_Number = 0;         // catalogue row
    std::string m_GridLabel;      // e.g. "Ordnance Survey"
    std::string m_ZoneLabel;      // e.g. "North of Equator", "NAD 83", "Code  101"
    int32_t m_Family = 0;         // GridFamily
    int32_t m_Variant = 0;
    double m_LatOrigin = 0;       // radians
    double m_LonOrigin = 0;       // radians, east positive
    double m_FalseEasting = 0;    // metres
    double m_FalseNorthing = 0;   // metres
    double m_ScaleFactor = 0;     // some families overwrite it with a derived value
    double m_Parallel1 = 0;       // radians
    double m_Parallel2 = 0;       // radians
    uint8_t m_IsCatalogueGrid = 0;
    CSpheroid* m_pSpheroid = nullptr;
    double m_K[17] = {};          // family constants
    double m_InvScaleError = 1;   // 1 / |k0 - 1|, 1 when k0 is 1
    int32_t m_UtmZone = 0;        // UTM zone of family 0
    double m_SinLat0 = 0, m_CosLat0 = 0, m_TanLat0 = 0;
    double m_Nu0 = 0, m_Rho0 = 0;
    double m_M0 = 0;              // meridian arc to the latitude of origin
    double m_Q0 = 0;              // isometric latitude of the latitude of origin

    // Not part of the shared layout: a 1927 State Plane zone without projection-table
    // constants, computed as the exact projection of its family from its parameters.
    bool m_ExactStatePlane27 = false;
    // Not part of the shared layout: the factor by which the exact conic forms enlarge the
    // ellipsoid's axes. The 1927 Michigan zones are defined on Clarke 1866 enlarged by
    // 1.0000382 to the state's mean height; 1 for every other grid.
    double m_EllipsoidScale = 1;

private:
    bool HasWorkingSpheroid() const;
    // The (family, variant) whose formulas convert this grid.
    int FormulaFamily() const;
    int FormulaVariant() const;
    void ComputeFamilyConstants();
    void InitStereographicConstants();
    void InitObliqueMercatorConstants();
    void InitStatePlane1927Constants();
    void Clear();
};
