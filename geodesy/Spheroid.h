#pragma once
// One reference ellipsoid: its name, axes and flattening, the constants every projection and
// geodesic formula derives from them, and the navigation computations on it (geodesic and
// rhumb-line distance, bearing and position, great-circle points, cross-track).
//
// Angles are radians (latitude north, longitude east positive; bearings clockwise from true
// north in [0, 2 pi)), distances metres.
//
// A sphere is held with inverse flattening 0 ("infinite") and a == b; its derived constants are
// those of zero eccentricity, so every formula gives spherical results on it.

#include <memory>
#include <string>

namespace GeographicLib {
class Geodesic;
}
class CXYArray;

// The two sailing methods between two positions.
enum SailingMethod : int {
    GreatCircle = 0,
    RhumbLine = 1,
};

// "Great Circle", "Rhumb Line", or "Unknown" for any other value.
const char* GetSailingMethodName(int method);

class CSpheroid {
public:
    // Entries of the built-in table, and the one selected by default ("WGS 1984").
    static constexpr unsigned kTableSize = 53;
    static constexpr unsigned kDefaultEntry = 26;

    // The inverse geodesic formulas: 0 the normal-section series, 1 the exact geodesic.
    enum GeodesicMethod : int {
        NormalSection = 0,
        Exact = 1,
    };

    CSpheroid();  // entry 26, geodesic method 0
    ~CSpheroid();
    CSpheroid(const CSpheroid&);
    CSpheroid& operator=(const CSpheroid&);

    // ---- Selection ----------------------------------------------------------------------

    // Selects a built-in entry; false for an index above 52 (nothing changes).
    bool SetSpheroid(unsigned index);
    // Stores a and 1/f (a 1/f outside 290..310 becomes 297), b from them, and derives.
    void SetAxisAndFlattening(double a, double inverseFlattening);
    // Stores both axes; 1/f = a/(a - b), or 0 (a sphere) when they are equal; derives.
    void SetAxes(double a, double b);
    // Derives every constant from a and 1/f. An inverse flattening that is not positive gives
    // all zeros, except for a sphere (a == b > 0, 1/f 0 or the legacy 1), which gets e = 0.
    void ComputeConstants();

    // Reads a user ellipsoid file ".SPD" of the Global data folder, named by its title (or a
    // path whose file name gives the title). False, with entry 26 selected, when the file is
    // missing, short or holds axes that do not describe an ellipsoid.
    bool ReadSpdFile(const std::string& pathOrTitle);
    // Selects the built-in entry or user file of that name and remark ("WGS 1984" matches by
    // name alone). False when nothing matches; the axes are then zero, so a caller must look.
    [[nodiscard]] bool FindSpheroid(const std::string& name, const std::string& remark);
    // The same for the object's own name and remark, which survive a failed search.
    [[nodiscard]] bool FindSpheroid();
    // Reads the settings group "Spheroid %s" with the owner suffix ("Spheroid" without one)
    // and selects the ellipsoid it names. False when the group names an ellipsoid that cannot
    // be found: WGS 1984 is then selected. A missing group selects WGS 1984 and is true.
    bool LoadSettings(const char* ownerSuffix = nullptr);
    // Writes the same group (name, then remark), so that a choice made in the datum dialogs
    // survives a restart. False when the file could not be saved.
    [[nodiscard]] bool SaveSettings(const char* ownerSuffix = nullptr) const;

    std::string GetName() const { return m_name; }
    std::string GetRemark() const { return m_remark; }
    bool IsSameAs(const CSpheroid& other) const;
    // True when the axes describe an ellipsoid or a sphere the formulas can work on.
    bool IsValid() const;

    // ---- Radii and latitudes ------------------------------------------------------------

    double GetW(double sinLat) const;                           // sqrt(1 - e² sin² phi), 0 when not real
    double ScaleByInverseW(double sinLat, double value) const;  // value / W, 0 when W is 0
    double GetPrimeVerticalRadius(double sinLat) const;         // N
    double GetMeridianRadius(double sinLat) const;              // rho
    // Meridian arc from the equator, a (A0 phi - A2 sin 2phi + A4 sin 4phi - A6 sin 6phi).
    // The series is exact to about 0.1 mm per radian of latitude on the Earth's ellipsoids.
    double GetMeridianArc(double lat) const;
    // Latitude whose meridian arc equals the length, iterated from the start value to 0.001";
    // 0 when it does not converge within 100 rounds.
    double GetLatitudeFromMeridianArc(double start, double arc) const;
    // Latitude from an isometric latitude, to 0.001"; 0 when it does not converge.
    double GetLatitudeFromIsometric(double isometric) const;
    // Geographic from geocentric coordinates, iterated from Bowring's estimate (from the
    // latitude passed in when the ellipsoid has no eccentricity).
    // False for an ellipsoid without axes or a point on the axis (X = Y = 0; latitude 0).
    // Agrees with the exact conversion to 1e-11 rad and 0.1 mm in height at any longitude.
    bool GeocentricToGeog(double x, double y, double z, double& lat, double& lon, double& height) const;

    // ---- Geodesics (the ellipsoid's geodesic method chooses the formula) ----------------

    // Distance, initial bearing and reverse bearing (from the end back to the start) of the
    // geodesic. Each output may be null. False for an unknown method or an ellipsoid without
    // axes. Accuracy: method 1 within 15 nm of the exact geodesic; method 0 see InverseMethod0.
    bool GetGreatCircleCourse(double lat1, double lon1, double lat2, double lon2, double* distance,
                              double* bearing, double* reverseBearing) const;
    // Longitude first. Method 0 (great circle) or 1 (rhumb line); false for any other method,
    // the outputs then untouched.
    bool GetCourse(double lon1, double lat1, double lon2, double lat2, double* distance, double* bearing,
                   double* reverseBearing, int sailingMethod) const;
    // Position reached along the geodesic (the direct problem). False for an ellipsoid
    // without axes. Method 1 within 15 nm; method 0 a power series in the distance up to
    // 130 km (measured 1.7 mm at 50 km, 3 cm at 130 km), the exact geodesic beyond that and
    // from a start within 64 m of a pole.
    bool GetGreatCirclePosition(double lat1, double lon1, double distance, double bearing, double* lat2,
                                double* lon2) const;
    // Start, intermediate points and end of the geodesic as (x longitude, y latitude):
    // ceil(d / 60 NM) points between the ends, evenly spaced. Returns the number of points;
    // 0 for identical positions.
    int GetGreatCirclePoints(double lon1, double lat1, double lon2, double lat2, CXYArray& points) const;

    // Normal-section series for lines up to about 2,500 km (22.5° at the centre), the exact
    // geodesic for longer ones. Against the exact geodesic (WGS 84, measured on 20,000 random
    // lines per length and in the tests): the distance within 0.1 mm up to 130 km, 0.6 mm up
    // to 1,000 km and 4 mm up to 2,500 km; the bearings within 0.03" up to 130 km, 3" at
    // 1,000 km and 0.003° at 2,000 km. (The series alone would be 0.4 m off at 5,500 km,
    // 9 m at 10,000 km and 55 km, with the heading reversed, close to the antipode.)
    bool InverseMethod0(double lat1, double lon1, double lat2, double lon2, double* distance, double* bearing,
                        double* reverseBearing) const;
    // Karney's algorithm (GeographicLib), within 15 nm of the exact geodesic for |f| < 1/100.
    bool InverseMethod1(double lat1, double lon1, double lat2, double lon2, double* distance, double* bearing,
                        double* reverseBearing) const;

    // ---- Rhumb lines --------------------------------------------------------------------

    // Distance and course of the rhumb line; meridional parts to e^6, within 0.3 mm per
    // 1000 km of the exact loxodrome, also close to east-west, and within 1 mm with an end
    // beside a pole; with an end on a pole, the meridian arc. Always true.
    bool GetRhumbLineCourse(double lat1, double lon1, double lat2, double lon2, double* distance,
                            double* course) const;
    // Position reached along the rhumb line. False (outputs untouched) when the line would
    // pass a pole, or on an ellipsoid without axes.
    bool GetRhumbLinePosition(double lat1, double lon1, double distance, double course, double* lat2,
                              double* lon2) const;

    // ---- Legs ---------------------------------------------------------------------------

    // Along-track, cross-track (positive right of the leg) and distance to go of a position
    // from a leg, longitude first; direction 1 measures from the leg's start, any other
    // value from its end. 1 beyond the end, -1 before the start, 0 abreast. The position
    // (0, 0) means none: all outputs 0, result 0. Works across the 180° meridian.
    int GetCrossTrack(double lonP, double latP, double lonS, double latS, double lonE, double latE, int direction,
                      double* alongTrack, double* crossTrack, double* distanceToGo, int sailingMethod) const;

    // ---- Fields (this order is the ellipsoid's shared layout) ---------------------------

    std::string m_fileTitle;  // title of the user file last read; empty for table entries
    std::string m_name;       // e.g. "WGS 1984"
    std::string m_remark;     // tells apart entries of the same name, e.g. "OSGB"
    double m_a = 0;           // semi-major axis, metres
    double m_b = 0;           // semi-minor axis, metres
    double m_invF = 0;        // inverse flattening; 0 for a sphere
    std::string m_spare;      // constructed empty, written by nothing
    unsigned m_tableIndex = 0;
    unsigned m_epsgCode = 0;  // EPSG ellipsoid code; 0 for a user ellipsoid
    double m_e2 = 0;          // first eccentricity squared
    double m_e = 0;
    double m_eHalf = 0;
    double m_polarConstant = 0;  // sqrt((1+e)^(1+e) (1-e)^(1-e))
    double m_n = 0;              // (1 - sqrt(1-e²)) / (1 + sqrt(1-e²))
    double m_oneMinusE2 = 0;
    double m_ep2 = 0;  // second eccentricity squared
    double m_onePlusEp2 = 0;
    double m_A0 = 0, m_A2 = 0, m_A4 = 0, m_A6 = 0;  // meridian arc series
    double m_aA0 = 0;                               // meridian arc per radian of latitude
    double m_A0Sum = 0;                             // A0 - 2A2 + 4A4 - 6A6
    double m_nAgain = 0;                            // same value as m_n
    double m_F2 = 0, m_F4 = 0, m_F6 = 0, m_F8 = 0;  // footpoint-latitude series
    int m_geodesicMethod = NormalSection;

private:
    bool GeodesicDirectMethod0(double lat1, double lon1, double distance, double bearing, double* lat2,
                               double* lon2) const;
    // The exact geodesic of these axes, shared by copies and by every ellipsoid of the same
    // axes; built afresh when a caller changed the axes without deriving the constants.
    std::shared_ptr<const GeographicLib::Geodesic> ExactGeodesic() const;
    // Meridional parts (minutes of equatorial arc) and their differences, formed so that
    // nearby latitudes lose no digits.
    double MeridionalParts(double lat) const;
    double MeridionalPartsDifference(double lat1, double lat2) const;
    double MeridianArcDifference(double lat1, double lat2) const;
    // (M(lat2) - M(lat1)) / (MP(lat2) - MP(lat1)), also in the limit of equal latitudes.
    double ArcPerMeridionalPart(double lat1, double lat2) const;
    // Distance along a rhumb-line leg to the foot of the perpendicular from a position, and
    // the length of that perpendicular (positive to the right of the course).
    void RhumbLineOffset(double latS, double lonS, double course, double latP, double lonP, double& along,
                         double& cross) const;
    void ClearDerived();

    std::shared_ptr<const GeographicLib::Geodesic> m_exact;
};

// The program's own ellipsoid, WGS 1984 (entry 26, EPSG 7030), made on first use and kept
// until the program exits; the drawing of vessels and targets computes with it.
const CSpheroid& GlobalSpheroid();
