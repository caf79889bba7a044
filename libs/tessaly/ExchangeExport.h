#pragma once
// The library's exports of waypoints, routes and boundaries to other systems as GPX 1.1 and
// KML 2.2 documents: the "ExportGPX" settings, what the user ticked, and the documents.
//
// The documents are built whole in memory and saved atomically, so an export that fails half
// way never leaves a cut file behind. Texts are written as they are held, escaped for XML.

#include <array>
#include <ctime>
#include <string>
#include <vector>


namespace tessaly {

class CBoundaryList;
class CRouteList;
class CWaypointList;

// The GPX symbol names offered for waypoints, route points and boundary marks.
extern const std::array<const char*, 17> kGpxSymbols;
// The name of symbol `index`; the first for an index outside the table.
const char* GpxSymbol(int index);

// The six lines of "ExportGPX", by position.
struct ExportGpxSettings {
    std::string fileName = "ExportGPX";
    int waypointSymbol = 0;
    int routeSymbol = 1;
    int boundarySymbol = 2;
    bool includeRouteNames = false;
    bool includeBoundaryNames = false;

    // Without the file the defaults above; a line missing from the file gives 0 (and an empty
    // name, which becomes "ExportGPX").
    void Read();
    // Saves the settings; a failure is said by the file's name. True when written.
    [[nodiscard]] bool Write() const;
};

// What the user ticked: the waypoints as a whole, and each route and boundary by its place in
// its list (a place beyond the vector counts as ticked).
struct ExchangeChoice {
    bool waypoints = true;
    std::vector<bool> routes;
    std::vector<bool> boundaries;

    bool RouteTicked(int index) const;
    bool BoundaryTicked(int index) const;
};

// The GPX document (CR LF lines, a bare LF after each block). `now` is the export's moment,
// written as universal time. The metadata bounds cover every position of the three lists,
// ticked or not, and are left out when there is none.
std::string BuildGpxDocument(const CWaypointList* waypoints, const CRouteList* routes,
                             const CBoundaryList* boundaries, const ExchangeChoice& choice,
                             const ExportGpxSettings& settings, std::time_t now);

// The KML document of the ticked routes (line strings) and ticked boundaries (polygons, three
// marks or more), named `title`.
std::string BuildKmlDocument(const CRouteList* routes, const CBoundaryList* boundaries,
                             const ExchangeChoice& choice, const std::string& title);

// A style id made of a name and a row number: letters, digits, '_', '-' and '.' kept, every
// other byte '_', and '_' in front when it would not start with a letter or '_'.
std::string MakeKmlStyleId(const std::string& name, const char* kind, int row);

// One KML coordinate tuple (degrees from radians; no blank inside the tuple).
std::string FormatKmlTuple(double longitude, double latitude);

// Text escaped for an XML element or attribute value.
std::string EscapeXml(const std::string& text);

struct ExchangeFileResult {
    bool written = false;
    bool refused = false;  // past the most its own import reads: said by name, nothing written
    std::string folder;  // with a trailing '/'
    std::string path;
};

// The GPX press: the "GPX" output folder, the settings saved, the document written. Reports a
// file that cannot be written ("Failed to open GPX File") or where it went. A document past
// the most the GPX import reads (CGPX::kMostFileBytes) is refused before anything is written,
// said by the file's name and figures, and nothing more is said.
ExchangeFileResult ExportGpx(const CWaypointList* waypoints, const CRouteList* routes,
                             const CBoundaryList* boundaries, const ExchangeChoice& choice,
                             const ExportGpxSettings& settings, std::time_t now);
// The KML press: "<KML folder><name>.KML" and beside it "<name>.TXT.KMZ", a KMZ archive
// holding the document; reports and refuses as the GPX press (the KML import's limit,
// kMaxKmlBytes).
ExchangeFileResult ExportKml(const CRouteList* routes, const CBoundaryList* boundaries,
                             const ExchangeChoice& choice, const ExportGpxSettings& settings);

// The output sub-folder (redirect file first, else the data drives), created, ending in '/'.
std::string GetOutputSubFolder(const char* name);

}  // namespace tessaly
