#pragma once
// KMZ overlays: the points, lines and polygons of KMZ archives (zip archives of KML files)
// shown on the chart. `CKML` holds what one archive carries; `CKMLFileList` one `CKML` for each
// archive listed in the settings "KMZ Files".
//
// Archives come from outside. Their entries are read in memory, never written to disk, so no
// entry name can place a file anywhere; only the KML files at the archive's top level are
// read, each as XML (whatever its line layout). A document that is not well-formed XML is read
// leniently, as files of earlier versions' exports and of common writers have always been read
// (XmlReading.h: texts as they were held, "&", "<" and tags in names unescaped, NUL bytes
// after the end);
// where it cannot be read past some point (cut off, damaged), what comes before the placemark
// it stands in is shown and the point is said with its line. An entry past the archive inflate
// limit, a document whose root is not `kml`, and a coordinate that is not a position on the
// earth are passed over; what else the archive holds is still shown. Entries refused by the
// archive reader, documents read only as far as they can be, and an archive not shown at all
// (not a zip archive, a plain KML file, nothing to show, and why) are said in `refusals`, for
// the program to say once.
//
// Each document is read as it inflates, by a streaming parser, never as a tree: what a
// document may ask of the reader is bounded (foundation/XmlBounds.h: nesting, element count,
// the length of a tag), and so is what the documents of one archive keep together (twice the
// bytes they may hold). A document past a bound is refused by its name and the bound, and so is
// one whose reading needs memory that cannot be had: no such failure ends the program. A text
// longer than its bound (a name, a style URL) is cut there, and `refusals` says so with the
// first such text and its line.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FileList.h"
#include "foundation/FileReadLimit.h"
#include "foundation/XY.h"

// No KML document comes near this, nor the documents of one archive together: an archive's
// entries are read against it as one budget (a larger entry is refused before inflating), and
// a larger plain KML file is refused before it is read.
inline constexpr std::uint64_t kMaxKmlBytes = std::uint64_t{64} << 20;

struct KMLStyleDef {
    std::string id;                       // letter case kept
    std::int32_t lineWidth = 1;           // pixels
    std::uint32_t lineColour = 0xFF0000;  // Windows colour value, red in the low byte
    std::uint32_t polygonColour = 0x008000;
};

struct KMLPointDef {
    std::string name;      // lower case
    std::string styleUrl;  // lower case
    double longitude = 0;  // radians
    double latitude = 0;   // radians
};

// A line string or one ring of a polygon; x longitude, y latitude, radians.
struct KMLLineDef {
    std::string name;
    std::string styleUrl;
    std::vector<tagXY> points;
};
using KMLPolygonDef = KMLLineDef;

class CKML {
public:
    // The style of a placemark without one of its own: width 3, blue line, red fill.
    static KMLStyleDef DefaultStyle() { return {"", 3, 0xFF0000, 0x0000FF}; }

    // Empties the object and reads the archive; true when it holds a point, line or polygon.
    // A file that is not a zip archive (a plain KML file included) gives false.
    bool Read(const std::string& archivePath);
    // Adds what one KML document holds, as far as it can be read (where it stops said in
    // `refusals`); false (nothing added) when it is no XML or its root is not `kml`, or it is
    // past a bound (said in `refusals`, `pastBound` set).
    bool ReadDocument(std::string_view text);
    // Empties the object and reads a plain KML file as it streams from the disk (held to
    // kMaxKmlBytes, refused by the one reader as a file of `kind` past it); true when it holds a
    // point, line or polygon. A file past a bound is refused in `refusals` (a whole message
    // naming the file), with `pastBound` set; a file that shows nothing says why there, and one
    // read only as far as it can be says where it stops.
    bool ReadDocumentFile(const std::string& filePath, const FileKind& kind);
    void RemoveAll();
    bool HasObjects() const { return !points.empty() || !lines.empty() || !polygons.empty(); }

    // The style whose id equals the URL without its leading '#' (letter case ignored), the
    // first of that id in file order; DefaultStyle() when there is none.
    KMLStyleDef GetStyle(std::string_view url) const;

    std::string path;
    // After Read: the entries the archive lists that were refused (past the archive's budget,
    // sharing another entry's data, damaged), said in one text that names the archive and
    // each entry; the entries read only as far as they can be, and where each stops; or why
    // the archive is not shown at all (not a zip archive, a plain KML file, no point, line or
    // polygon, an entry that is no KML document). Empty when the archive is shown whole.
    std::string refusals;
    // After a read: a document was refused for a bound of what it may ask, or for memory that
    // could not be had (said in `refusals`).
    bool pastBound = false;
    std::vector<KMLStyleDef> styles;
    std::vector<KMLPointDef> points;
    std::vector<KMLLineDef> lines;
    std::vector<KMLPolygonDef> polygons;

private:
    bool ReadArchive(const std::string& archivePath);
};

// How many records the readings of this process have moved from an array to a larger one as
// it grew for the next document's records (for tests and benchmarks).
std::uint64_t KmlRecordsRelaid();

class CKMLFileList : public std::vector<std::unique_ptr<CKML>> {
public:
    // Empty; the file list takes "*.KMZ" and loads "KMZ Files". No archive is read yet.
    CKMLFileList();

    // Deletes every archive's objects; when there were any, `changed` becomes true.
    void RemoveAll();
    // Loads "KMZ Files" again and reads each listed archive in order, keeping those that hold
    // objects. True (and `changed`) when at least one was kept.
    bool Reload();
    // The refusals of the archives the last Reload read (CKML::refusals, one text for each
    // archive with any), handed over once. ReadKmlOverlays (outside/overlays) reads and says them.
    std::vector<std::string> TakeRefusals() { return std::exchange(refusals_, {}); }

    CFileList files;
    bool changed = false;

private:
    std::vector<std::string> refusals_;
};

// The program's one list of KMZ overlays, made on first use (not yet read: `Reload` reads the
// archives, at start-up and after the list changes).
CKMLFileList& GetKmlFileList();
