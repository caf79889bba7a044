#pragma once
// The library's routes: a route point record, the point array, the symbol and corridor
// settings and the route that joins them with its name, display and computation properties
// and its own ellipsoid.
//
// The host, this library and the geographic-view library are built from this one header and
// hand routes to each other by pointer, so the order and width of every member below is an
// interface between modules: append, never reorder.
//
// Positions are radians, longitude first; distances and widths metres; leg bearings degrees.
// A value not yet computed is 0: every reader starts a point from an all-zero record.
//
// Files: a route lives in a point file "<title>.RTA" and a properties file "<title>.INI" in
// the routes folder (RouteFile.cpp), or is read from an RTZ exchange file that the library
// never writes (RtzFile.cpp). Leg, turn and corridor values are derived (RouteGeometry.cpp).

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "geodesy/Spheroid.h"
#include "libs/tessaly/Export.h"

class CConfigFile;
namespace routes {
class ByteReader;
}

namespace tessaly {

// One route point. Copying copies every field, both texts included.
struct TESSALY_EXPORT RouteDef {
    double Longitude = 0.0;  // radians
    double Latitude = 0.0;   // radians
    std::string Name;
    double LegDistance = 0.0;  // metres, from this point to the next
    double Reserved1 = 0.0;    // reserved doubles are carried and copied, never set here
    double Reserved2 = 0.0;
    double LegBearing = 0.0;      // initial bearing of the leg to the next point, degrees
    double LegBearingSin = 0.0;   // of the bearing in radians
    double LegBearingCos = 0.0;
    double ReverseBearing = 0.0;  // from the next point back to this one, degrees
    double DistanceFromStart = 0.0;  // metres along the route to this point
    double KP = 0.0;                 // kilometre post, kilometres
    double KPPerMetre = 0.0;         // kilometre-post increase per metre along the leg
    double TurnRadius = 0.0;         // metres, the point's own; 0 turns on the route's default
    double TurnCentreLongitude = 0.0;
    double TurnCentreLatitude = 0.0;
    double TurnStartLongitude = 0.0;  // where the turn leaves the incoming leg
    double TurnStartLatitude = 0.0;
    double TurnEndLongitude = 0.0;    // where the turn joins the outgoing leg
    double TurnEndLatitude = 0.0;
    double Reserved3 = 0.0;
    double Reserved4 = 0.0;
    double TurnStartBearing = 0.0;  // centre to turn start, radians in [0, 2 pi)
    double TurnEndBearing = 0.0;    // centre to turn end, radians, not reduced
    double TurnLegAngle = 0.0;      // angle between the legs at the point, 0..pi
    double TurnAngle = 0.0;         // course change: pi - TurnLegAngle
    double TurnArcLength = 0.0;     // metres
    std::int32_t TurnDirection = 0;  // +1 starboard, -1 port
    double PortXTD = 0.0;            // cross-track limits, metres
    double StarboardXTD = 0.0;
    double PortCorridorLongitude = 0.0;  // corridor edges at the point
    double PortCorridorLatitude = 0.0;
    double Reserved5 = 0.0;
    double Reserved6 = 0.0;
    double StarboardCorridorLongitude = 0.0;
    double StarboardCorridorLatitude = 0.0;
    double Reserved7 = 0.0;
    double Reserved8 = 0.0;
    // Passage plan, filled by the route pages.
    double LegStartTime = 0.0;   // seconds since the program epoch
    double LegEndTime = 0.0;
    double CourseToSteer = 0.0;  // degrees true
    std::string TidalDiamond;
    double TidalSet = 0.0;    // degrees true
    double TidalDrift = 0.0;  // knots
    double TidalGain = 0.0;   // percent
};

// The growable point array. An index outside 0..count - 1 throws std::invalid_argument.
class TESSALY_EXPORT CRouteArray {
public:
    CRouteArray();
    virtual ~CRouteArray();
    CRouteArray(const CRouteArray&);
    CRouteArray& operator=(const CRouteArray&);

    // Reading is inline, so a host and the geographic view read routes without calling in.
    int GetSize() const { return static_cast<int>(m_points.size()); }
    const RouteDef& GetAt(int index) const
    {
        CheckIndex(index, m_points.size());
        return m_points[static_cast<std::size_t>(index)];
    }
    RouteDef& ElementAt(int index)
    {
        CheckIndex(index, m_points.size());
        return m_points[static_cast<std::size_t>(index)];
    }
    void SetAt(int index, const RouteDef& point);
    int Add(const RouteDef& point);
    void InsertAt(int index, const RouteDef& point);  // index 0..count
    void RemoveAt(int index);
    // Destroys every point and frees the storage.
    void RemoveAll();

protected:
    static void CheckIndex(int index, std::size_t count)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= count)
            throw std::invalid_argument("route point index out of range");
    }

    std::vector<RouteDef> m_points;
};

// Symbol settings of a route (and the start of every waypoint).
class TESSALY_EXPORT CSymbol {
public:
    // Lines "Symbol Type" to "Label Position" of a properties file, in that order. The reader
    // puts a label mode outside 0..7 and a label position outside 0..5 back to 0.
    void WriteSettings(CConfigFile& file) const;
    void ReadSettings(CConfigFile& file);

    std::int32_t m_symbolType = 7;
    std::int32_t m_untouched = 0;  // left as it is by this library
    std::int16_t m_symbol = 9;
    std::int32_t m_size = 1;
    std::uint32_t m_colour = 0x00FFFF;  // Windows colour value (0x00BBGGRR)
    std::int32_t m_labelMode = 0;       // 0..7
    std::int32_t m_labelPosition = 0;   // 0..5
};

// Corridor settings of a route.
class TESSALY_EXPORT CCorridor {
public:
    // Lines "Display Corridor" to "Corridor Fill" of a properties file, in that order.
    void WriteSettings(CConfigFile& file) const;
    void ReadSettings(CConfigFile& file);

    bool m_displayCorridor = false;
    std::uint32_t m_corridorColour = 0;
    double m_portCorridorWidth = 0.0;       // metres
    double m_starboardCorridorWidth = 0.0;  // metres
    std::int16_t m_corridorFill = 0;        // -1 solid, -2 none, else a hatch style
};

class TESSALY_EXPORT CRoute : public CRouteArray, public CSymbol, public CCorridor {
public:
    CRoute();
    ~CRoute() override;
    CRoute(const CRoute& other);
    CRoute& operator=(const CRoute& other);

    // Name, description and every display and computation property to its default; the
    // points, the path and the active waypoint stay.
    void SetDefaultProperties();

    // ---- Geometry (RouteGeometry.cpp) ----
    // ComputeLegs, ComputeTurns, the total length, ComputeCorridors, in this order.
    void Recalculate();
    void ComputeLegs();
    void ComputeTurns();
    void ComputeTotalLength();
    void ComputeCorridors();
    // The leg fields of `leg` for the leg from one position to the other (lon, lat radians).
    void ComputeLegGeometry(double fromLon, double fromLat, double toLon, double toLat, RouteDef& leg) const;

    // Names each point with an empty name or one starting "Wpt" (any case) "Wpt <n>".
    void RenameDefaultPoints();
    // The same on names trimmed of blanks, as "Wpt<n>", then writes the route's files.
    void RenameDefaultPointsAndSave();

    // ---- Files (RouteFile.cpp, RtzFile.cpp) ----
    // A new route in the routes folder: "<routes folder><title>.RTA"; the title also names
    // the route when it has no name yet. The title is made one safe file-name component.
    void SetFileName(const std::string& title);
    // Empties the points and reads the file at the path (an empty path only clears the path)
    // by its extension, RTA or RTZ, then recalculates. True when points were read.
    bool Open(const std::string& path);
    bool ReadPointFile();
    bool ReadRTZ();
    void ReadProperties();
    void WriteProperties() const;
    // Writes the point file and the properties file. A route without points deletes its RTA
    // file; an RTZ route is never written (kWritten: nothing of it is to be written).
    SaveOutcome WriteFile() const;
    // Whether WriteFile would write the point file: false, the refusal said by the file's name,
    // kind and figures, when it would refuse it.
    [[nodiscard]] bool FileFits() const;
    // What an import stages: whether WriteFile writes a point file (an RTA route with a placed
    // point), and the point file's and the properties' contents at other paths.
    TESSALY_OWN bool HasPointFileToWrite() const;
    TESSALY_OWN SaveOutcome WritePointFileTo(const std::string& path) const;
    TESSALY_OWN SaveOutcome WritePropertiesTo(const std::string& path) const;
    // "<folder><title>.INI" ("<title>.INI" without a folder).
    std::string GetPropertiesPath() const;
    bool IsRtzRoute() const;
    // "<MyOutput folder><name>.CSV", the name made one safe file-name component: one line a
    // point, latitude and longitude in degrees with 9 decimals, CR LF. Nothing and false for a
    // route without points; false when the file could not be written.
    bool ExportPointsToCSV() const;
    std::string GetCsvPath() const;

    // ---- Members (order is an interface; see the top of this header) ----
    std::string m_filePath;
    std::string m_folder;     // with a trailing separator
    std::string m_fileTitle;  // file name without folder and extension
    std::string m_extension;  // "RTA" or "RTZ", any case
    CSpheroid m_ellipsoid;    // every leg is computed on it
    std::string m_name;
    std::string m_description;
    std::uint16_t m_flags = 0;
    std::int32_t m_computeMode = 1;  // sailing method: 0 great circle, 1 rhumb line
    std::int32_t m_hostState[3] = {-2, -1, -1};
    bool m_displayStatus = true;
    bool m_displayLegDistanceAndBearing = false;
    bool m_autoAdvanceWaypoint = true;
    std::uint32_t m_normalColour = 0xFF0000;
    std::uint32_t m_activeColour = 0x0000FF;
    std::uint16_t m_lineWidth = 2;
    bool m_useRadius = false;
    double m_defaultRadius = 0.0;  // metres
    double m_deviationTolerance = 0.0;
    std::int32_t m_startEndSymbolType = 3;
    double m_startKP = 0.0;      // stored and copied only
    double m_totalLength = 0.0;  // metres
    std::int32_t m_activeWaypoint = -1;
    std::uint8_t m_flagBytes[2] = {0, 0};  // the second is cleared with the active point

    // Clears the active point and the second flag byte.
    void ClearActiveWaypoint();

    // Reads one route record of the program's binary route database (RouteList.cpp) into
    // this route, named "<database>-<route name>" in the routes folder, and recalculates it;
    // the importing list writes the files once the corridors are known. True when the route
    // got at least one point. A record cut short moves the reader to the end of the data.
    bool ReadLegacyRoute(routes::ByteReader& file, const std::string& databaseName);
};

// Degrees to radians into a (longitude, latitude) pair, which is first set to 0, 0. False,
// leaving 0, 0, for |latitude| > 90, |longitude| > 180 or a position exactly 0, 0: every
// reader of points, marks and waypoints goes through it, so 0, 0 never enters a file's data.
TESSALY_EXPORT bool SetPositionFromDegrees(double& longitude, double& latitude, double latitudeDegrees,
                                           double longitudeDegrees);

// The factors of every file and text of this library (those of files written by earlier
// versions, kept so that their numbers round-trip unchanged).
inline constexpr double kRadiansToDegrees = 57.2957795131;
inline constexpr double kDegreesToRadians = 0.017453292519943;
inline constexpr double kMetresPerNauticalMile = 1852.0;

}  // namespace tessaly
