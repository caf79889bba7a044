#pragma once
// GPX files: the GPX overlay of the main window (waypoints and routes it copies into the
// databases, tracks it keeps and the chart view draws) and the writer of GPX exports.
//
// Reading takes GPX 1.0 and 1.1 as XML, whatever the layout of the lines: one-line elements,
// namespace prefixes and attributes in either quote style. Files of lenient writers are read as
// they always were (XmlReading.h): Windows-1252 bytes where UTF-8 is declared, a bare "&", a
// "<" that begins no tag ("Dries <0.5m", "Rocks <Keep clear"), tags inside a name or
// description ("Buoy <R>", "Wreck <b>danger</b>"), declared entities (never expanded), NUL
// bytes or more after the end of the `gpx` element; every text is the characters the file
// holds, whatever its encoding, and at most 64 KiB (a longer one is cut there and the warning
// says it, with the first such text and its line). Where a file cannot be read
// past some point (its end cut off by a logger that lost power, the NUL bytes a memory card
// keeps after that, bytes of another kind in its middle), everything before the record it
// stands in is read, that record is left out, and the warning says it once with its line. A
// file that gives nothing before such a point, or whose first element is not `gpx`, is refused
// with a message naming the file and the line, and the overlay is left empty. A file of more
// records than kMostRecords or kMostWaypoints, or of a shape past the XML bounds (XmlBounds.h),
// is refused by name and the overlay keeps what it held; so is one whose content needs more
// memory than can be had. Within a readable file, a point whose position is missing or out of range is left
// out, and an optional field that cannot be read (an empty elevation, a time without seconds)
// is dropped while its point stays; both are counted in one warning.
//
// Writing appends one step after the other (header, metadata, waypoints, routes, footer) and
// the file reaches the disk, atomically, with the footer. Texts are written as UTF-8, escaped.

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "foundation/XmlFile.h"
#include "geodesy/Spheroid.h"

struct GpxWaypointDef {
    std::string name;
    double longitude = 0;  // radians
    double latitude = 0;   // radians
    double elevation = 0;  // metres, 0 when absent
    std::string description;
    std::string symbol;
    std::uint32_t colour = 0xFF0000;
};

struct GpxRtePtDef {
    std::string name;
    double longitude = 0;  // radians
    double latitude = 0;   // radians
    std::string symbol;
};

struct GpxRouteDef {
    std::string name;
    std::uint32_t colour = 0x00FF00;
    bool show = false;
    std::vector<GpxRtePtDef> points;
};

// One track point: position and time from the file, the rest computed once the track is read.
struct GpxTrkPtDef {
    double longitude = 0;          // radians
    double latitude = 0;           // radians
    double time = 0;               // program clock seconds (local time); 0 = no time
    double legDistance = 0;        // metres to the next point
    double legBearing = 0;         // degrees true to the next point
    double legTime = 0;            // seconds to the next point
    double legSpeed = 0;           // metres per second to the next point
    double distanceFromStart = 0;  // metres
    double timeFromStart = 0;      // seconds
    double averageSpeed = 0;       // metres per second since the first point
};

struct GpxTrackDef {
    std::string name;
    std::uint32_t colour = 0x00FF00;
    bool show = false;
    std::vector<GpxTrkPtDef> points;  // every segment of the track, in file order
};

class CGPX : public CXML {
public:
    // A track log kept by a logger or a plotter: a point takes some 120 bytes, and a million
    // points (eleven days logged every second, a season every half minute) are 120 MB. Read as
    // it streams past, the file takes what its points keep (80 bytes a track point); so does
    // one that is not well-formed XML, read a second time leniently as such files always were.
    static constexpr std::uint64_t kMostFileBytes = std::uint64_t{128} << 20;
    // What a file may hold beside its bytes. A waypoint kept takes 128 bytes, a route, track or
    // point some 90, and the shortest records a file may hold take some 22 bytes each: within
    // its byte limit such a file would take eight times its size. Two million records (the
    // longest track log within the byte limit holds 1.3 million points) take at most 200 MB;
    // half a million waypoints are more than a waypoint database keeps.
    static constexpr std::uint64_t kMostRecords = std::uint64_t{1} << 21;
    static constexpr std::uint64_t kMostWaypoints = std::uint64_t{1} << 19;
    // Routes and tracks without a point ("<rte/>", a track of empty segments) show nothing and
    // take 90 bytes each, and more in the route database, for as few as six bytes of the file:
    // the first of them are kept as any other (GPSBabel writes an empty track now and then),
    // the rest left out, said once.
    static constexpr std::size_t kMostEmptyRoutesAndTracks = 1024;
    static constexpr FileKind kFileKind{"GPX file",
                                        "Nothing of it is loaded: the overlay and the databases keep what they held, "
                                        "and the file is left as it is."};
    // The writer keeps to the same limit: an export the reader would refuse is not written.
    static constexpr std::string_view kPastLimitAdvice =
        "The program's GPX import would refuse it: export fewer waypoints, routes or boundaries at a time.";

    // Reads the "GPX DATA" settings (file path, track colour, show dots).
    CGPX();
    ~CGPX() override;

    void RemoveAll();
    // RemoveAll, and forgets the overlay's file in the settings.
    void RemoveOverlay();
    [[nodiscard]] bool SaveSettings() const;
    // At least one waypoint; else, when routes exist, a route with a point; else a track with
    // a point.
    bool HasData() const;

    // Replaces the content with the file's. False when the file cannot be opened or read as
    // GPX; GetError then says why, naming the file and, where it applies, the line. A file past
    // kMostFileBytes is refused unread and the content kept: the refusal has said so by the
    // file's name, and GetError is empty, so that the user is not told twice. With `remember`
    // the file read becomes the overlay's in the settings; a reader for another owner (the
    // library's imports) passes false and writes nothing.
    bool Read(const std::string& filePath, bool remember = true);
    const std::string& GetError() const { return error_; }
    // After a successful read: empty, or the one message that tells how many points and fields
    // the file held that could not be read and were left out, naming the file and the first
    // line of each.
    const std::string& GetWarning() const { return warning_; }

    // Which routes and tracks are shown, kept beside the GPX file as "<title>.INI".
    [[nodiscard]] bool SaveDisplaySettings(const std::string& gpxPath) const;
    void ReadDisplaySettings(const std::string& gpxPath);

    // ---- Writer steps, in this order, all with the same path --------------------------------
    [[nodiscard]] bool WriteHeader(const std::string& filePath);
    // Bounds in radians; bounds that hold no position (no object was exported) are left out.
    [[nodiscard]] bool WriteMetadata(const std::string& filePath, double minLon, double minLat, double maxLon, double maxLat);
    [[nodiscard]] bool WriteWaypoint(const std::string& filePath, std::string_view name, double lon, double lat,
                       std::optional<double> elevation, std::string_view symbol, std::string_view description);
    [[nodiscard]] bool WriteRouteStart(const std::string& filePath, std::string_view name);
    [[nodiscard]] bool WriteRoutePoint(const std::string& filePath, std::string_view name, double lon, double lat,
                         std::string_view symbol);
    [[nodiscard]] bool WriteRouteEnd(const std::string& filePath);
    // Ends the file and saves it; true when it was saved in place. A file past kMostFileBytes
    // is refused (Refused() then tells; the refusal is said by its name and figures) and
    // nothing of it is written.
    [[nodiscard]] bool WriteFooter(const std::string& filePath);
    // The metadata time: universal time now, or the fixed time a test sets.
    void WriteTime();

    double bounds[4] = {0, 0, 0, 0};  // min lon, min lat, max lon, max lat (radians)
    std::vector<GpxWaypointDef> waypoints;
    bool showWaypoints = false;
    std::vector<std::unique_ptr<GpxRouteDef>> routes;
    std::vector<std::unique_ptr<GpxTrackDef>> tracks;
    CSpheroid ellipsoid;  // WGS 84, for the track legs
    std::uint32_t trackColour = 0xFF0000;
    bool showDots = true;

    std::optional<std::time_t> fixedTimeForTests;

private:
    bool Writing(const std::string& filePath) const;
    void WriteStartTag(std::string_view text);

    std::string error_;
    std::string warning_;
};

// The legs, distances, times and speeds of a track's points (fields 4 to 10).
void ComputeTrackLegs(GpxTrackDef& track, const CSpheroid& ellipsoid);

// A GPX time ("2024-03-01T10:20:30Z", with optional fractions of a second and a zone "Z" or
// "+hh:mm"/"-hh:mm") as program clock seconds. A time with a zone is turned into this
// machine's local time; one without is taken as local. A month or day outside the calendar
// gives the time of day on 1 January of the year. False, nothing set, for text that is not a
// time.
bool ParseGpxTime(std::string_view text, double& seconds);

// The Windows colour of a Garmin display colour name (any letter case); false for a name not
// in the table, and "Transparent", which leave the colour as it was.
bool ParseGarminColour(std::string_view name, std::uint32_t& colour);
