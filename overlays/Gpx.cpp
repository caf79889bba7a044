#include "overlays/Gpx.h"

#include <expat.h>
#include <pugixml.hpp>

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "foundation/FileReadLimit.h"
#include "foundation/FileHelpers.h"
#include "foundation/GpxCoordinates.h"
#include "foundation/NumberText.h"
#include "foundation/Utf8Text.h"
#include "foundation/XmlLine.h"
#include "foundation/SettingsSaves.h"

namespace {

constexpr double kDegToRad = 0.017453292519943;
constexpr double kRadToDeg = 57.2957795131;
// How far beyond +-90 or +-180 degrees a coordinate may lie and still be read (as the limit):
// the rounding of other writers' conversions.
constexpr double kLimitTolerance = 1e-9;
constexpr const char* kSettingsOwner = "GPX DATA";

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The element's name without its namespace prefix.
std::string_view LocalName(const pugi::xml_node& node)
{
    std::string_view name = node.name();
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool Is(const pugi::xml_node& node, std::string_view name)
{
    return node.type() == pugi::node_element && EqualsNoCase(LocalName(node), name);
}

pugi::xml_attribute FindAttribute(const pugi::xml_node& node, std::string_view name)
{
    for (pugi::xml_attribute a : node.attributes())
        if (std::string_view(a.name()) == name)
            return a;
    return {};
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A whole decimal number, blanks around it allowed; false for anything else or not finite.
bool ParseNumber(std::string_view text, double& value)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// The element's text, as the program keeps texts (Windows-1252).
std::string Text(const pugi::xml_node& node)
{
    return Utf8ToCp1252(Trimmed(node.child_value()));
}

constexpr std::uint64_t kMostGpxBytes = CGPX::kMostFileBytes;
constexpr const FileKind& kGpxFile = CGPX::kFileKind;

// The line of the file at `offset`, counted in the file itself a block at a time (the parse
// has written into its copy).
int LineInFile(const std::string& path, std::size_t offset)
{
    const ReadingFile file = OpenFileWithin(path, kMostGpxBytes, kGpxFile);
    if (!file)
        return 0;
    int line = 1;
    char block[65536];
    std::size_t at = 0, got = 0;
    while (at < offset && (got = std::fread(block, 1, sizeof block, file.get())) > 0) {
        const std::size_t counted = std::min(got, offset - at);
        line += static_cast<int>(std::count(block, block + counted, '\n'));
        at += counted;
    }
    return line;
}

class GpxReader {
public:
    GpxReader(CGPX& gpx, const std::string& path) : gpx_(gpx), path_(path) {}

    bool Read(const pugi::xml_node& root, std::string& error, std::string& warning)
    {
        for (pugi::xml_node child : root.children()) {
            if (Is(child, "metadata")) {
                for (pugi::xml_node m : child.children())
                    if (Is(m, "bounds"))
                        ReadBounds(m);
            } else if (Is(child, "bounds")) {  // GPX 1.0 keeps it at the top
                ReadBounds(child);
            } else if (Is(child, "wpt")) {
                if (!ReadWaypoint(child))
                    break;
            } else if (Is(child, "rte")) {
                if (!ReadRoute(child))
                    break;
            } else if (Is(child, "trk")) {
                if (!ReadTrack(child))
                    break;
            }
        }
        error = error_;
        warning = Warning();
        return error_.empty();
    }

private:
    // The buffer was parsed in place and changed: the line is counted in the file itself.
    int LineOf(const pugi::xml_node& node) const
    {
        const std::ptrdiff_t offset = node.offset_debug();
        return offset < 0 ? 0 : LineInFile(path_, static_cast<std::size_t>(offset));
    }

    // A point without a readable position is left out, and so is an optional field that cannot
    // be read (the point keeps the rest): the rest of the file is the user's all the same. Both
    // are counted and reported once, with the first of each.
    bool DropPoint(const pugi::xml_node& node, const std::string& what)
    {
        if (droppedPoints_++ == 0)
            firstDroppedPoint_ = "line " + std::to_string(LineOf(node)) + ": " + what;
        return false;
    }

    void DropField(const pugi::xml_node& node, const std::string& what)
    {
        if (droppedFields_++ == 0)
            firstDroppedField_ = "line " + std::to_string(LineOf(node)) + ": " + what;
    }

    std::string Warning() const
    {
        std::string text;
        if (droppedPoints_ > 0)
            text += std::to_string(droppedPoints_) + (droppedPoints_ == 1 ? " point" : " points") +
                    " without a readable position left out (first at " + firstDroppedPoint_ + ")";
        if (droppedFields_ > 0)
            text += std::string(text.empty() ? "" : "; ") + std::to_string(droppedFields_) +
                    (droppedFields_ == 1 ? " field" : " fields") + " that could not be read left out (first at " +
                    firstDroppedField_ + ")";
        return text.empty() ? text : path_ + ": " + text + ".";
    }

    // A coordinate within the limit, or beyond it by no more than the rounding of a writer.
    static bool ReadCoordinate(const pugi::xml_attribute& a, double limit, double& degrees)
    {
        if (!ParseNumber(a.value(), degrees) || std::fabs(degrees) > limit + kLimitTolerance)
            return false;
        degrees = std::clamp(degrees, -limit, limit);
        return true;
    }

    bool ReadPosition(const pugi::xml_node& node, double& lon, double& lat)
    {
        const pugi::xml_attribute latAttr = FindAttribute(node, "lat");
        const pugi::xml_attribute lonAttr = FindAttribute(node, "lon");
        const std::string tag(node.name());
        if (!latAttr || !lonAttr)
            return DropPoint(node, "<" + tag + "> has no lat or lon attribute");
        double la = 0, lo = 0;
        if (!ReadCoordinate(latAttr, 90, la))
            return DropPoint(node, "<" + tag + "> latitude \"" + std::string(latAttr.value()).substr(0, 40) +
                                       "\" is not a latitude");
        if (!ReadCoordinate(lonAttr, 180, lo))
            return DropPoint(node, "<" + tag + "> longitude \"" + std::string(lonAttr.value()).substr(0, 40) +
                                       "\" is not a longitude");
        lat = la * kDegToRad;
        lon = lo * kDegToRad;
        return true;
    }

    void ReadBounds(const pugi::xml_node& node)
    {
        double v[4];
        const char* names[4] = {"minlon", "minlat", "maxlon", "maxlat"};
        for (int i = 0; i < 4; ++i) {
            const pugi::xml_attribute a = FindAttribute(node, names[i]);
            if (!a || !ReadCoordinate(a, i % 2 == 0 ? 180 : 90, v[i]))
                return;  // incomplete bounds are no bounds; they hold no data of the user's
        }
        for (int i = 0; i < 4; ++i)
            gpx_.bounds[i] = v[i] * kDegToRad;
    }

    static void ReadExtensions(const pugi::xml_node& node, std::uint32_t& colour)
    {
        for (pugi::xml_node e = node.first_child(); e; e = e.next_sibling()) {
            if (e.type() != pugi::node_element)
                continue;
            if (EqualsNoCase(LocalName(e), "DisplayColor"))
                ParseGarminColour(Trimmed(e.child_value()), colour);
            else
                ReadExtensions(e, colour);
        }
    }

    bool ReadWaypoint(const pugi::xml_node& node)
    {
        GpxWaypointDef w;
        if (!ReadPosition(node, w.longitude, w.latitude))
            return true;
        for (pugi::xml_node c : node.children()) {
            if (Is(c, "name")) {
                w.name = Text(c);
            } else if (Is(c, "ele")) {
                if (!ParseNumber(c.child_value(), w.elevation)) {
                    w.elevation = 0;
                    DropField(c, "elevation \"" + std::string(c.child_value()).substr(0, 40) + "\" is not a number");
                }
            } else if (Is(c, "sym")) {
                w.symbol = Text(c);
            } else if (Is(c, "desc")) {
                w.description = Text(c);
            } else if (Is(c, "extensions")) {
                ReadExtensions(c, w.colour);
            }
        }
        gpx_.waypoints.push_back(std::move(w));
        gpx_.showWaypoints = true;
        return true;
    }

    bool ReadRoute(const pugi::xml_node& node)
    {
        auto route = std::make_unique<GpxRouteDef>();
        for (pugi::xml_node c : node.children()) {
            if (Is(c, "name")) {
                route->name = Text(c);
            } else if (Is(c, "extensions")) {
                ReadExtensions(c, route->colour);
            } else if (Is(c, "rtept")) {
                GpxRtePtDef p;
                if (!ReadPosition(c, p.longitude, p.latitude))
                    continue;
                for (pugi::xml_node d : c.children()) {
                    if (Is(d, "name"))
                        p.name = Text(d);
                    else if (Is(d, "sym"))
                        p.symbol = Text(d);
                }
                route->points.push_back(std::move(p));
            }
        }
        route->show = true;
        gpx_.routes.push_back(std::move(route));
        return true;
    }

    bool ReadTrackPoint(const pugi::xml_node& node, GpxTrackDef& track)
    {
        GpxTrkPtDef p;
        if (!ReadPosition(node, p.longitude, p.latitude))
            return true;
        for (pugi::xml_node d : node.children()) {
            if (Is(d, "time") && !ParseGpxTime(Trimmed(d.child_value()), p.time)) {
                p.time = 0;
                DropField(d, "time \"" + std::string(d.child_value()).substr(0, 40) + "\" is not a GPX time");
            }
        }
        track.points.push_back(p);
        return true;
    }

    bool ReadTrack(const pugi::xml_node& node)
    {
        auto track = std::make_unique<GpxTrackDef>();
        for (pugi::xml_node c : node.children()) {
            if (Is(c, "name")) {
                track->name = Text(c);
            } else if (Is(c, "extensions")) {
                ReadExtensions(c, track->colour);
            } else if (Is(c, "trkseg")) {
                const auto children = static_cast<std::size_t>(std::distance(c.begin(), c.end()));
                track->points.reserve(track->points.size() + children);
                for (pugi::xml_node p : c.children())
                    if (Is(p, "trkpt") && !ReadTrackPoint(p, *track))
                        return false;
            } else if (Is(c, "trkpt")) {  // a point outside any segment: kept, not lost
                if (!ReadTrackPoint(c, *track))
                    return false;
            }
        }
        ComputeTrackLegs(*track, gpx_.ellipsoid);
        track->show = true;
        gpx_.tracks.push_back(std::move(track));
        return true;
    }

    CGPX& gpx_;
    const std::string& path_;
    std::string error_;
    int droppedPoints_ = 0;
    int droppedFields_ = 0;
    std::string firstDroppedPoint_;
    std::string firstDroppedField_;
};

// Memory for a file's bytes, for the parse to work in place: its pages are all made in one
// step, not one at a time as the read first touches each (a file of tens of megabytes is
// thousands of pages), and are not cleared again before the file is read into them.
class FileBlock {
public:
    FileBlock() = default;
    FileBlock(const FileBlock&) = delete;
    FileBlock& operator=(const FileBlock&) = delete;
    ~FileBlock() { Release(); }

    char* data() const { return data_; }
    std::size_t capacity() const { return capacity_; }

    // Room for `capacity` bytes, the first `keep` of the present block kept; false when the
    // memory cannot be had.
    bool Resize(std::size_t capacity, std::size_t keep)
    {
        void* memory = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE,
                              -1, 0);
        if (memory == MAP_FAILED)
            return false;
        std::copy_n(data_, std::min(keep, capacity_), static_cast<char*>(memory));
        Release();
        data_ = static_cast<char*>(memory);
        capacity_ = capacity;
        return true;
    }

private:
    void Release()
    {
        if (data_)
            ::munmap(data_, capacity_);
        data_ = nullptr;
        capacity_ = 0;
    }
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
};

// The file's bytes in one block of one byte more than its size, so that a file that does not
// grow while it is read is read into it whole; one that grows is followed to its end, as far
// as the limit.
WholeRead ReadFileBlock(const std::string& path, FileBlock& block, std::size_t& size)
{
    WholeRead opened = WholeRead::Missing;
    const ReadingFile file = OpenFileWithin(path, kMostGpxBytes, kGpxFile, &opened);
    if (!file)
        return opened;
    std::size_t capacity = 65536;
    struct stat info {};
    if (::fstat(::fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        capacity = static_cast<std::size_t>(info.st_size) + 1;
    size = 0;
    if (!block.Resize(capacity, 0))
        return WholeRead::Failed;
    for (;;) {
        if (size > kMostGpxBytes) {
            WithinReadLimit(path, kFileSizeUnknown, kMostGpxBytes, kGpxFile);
            return WholeRead::Refused;
        }
        if (size == block.capacity() && !block.Resize(2 * size, size))
            return WholeRead::Failed;
        const std::size_t n = std::fread(block.data() + size, 1, block.capacity() - size, file.get());
        if (n == 0)
            break;
        size += n;
    }
    return std::ferror(file.get()) ? WholeRead::Failed : WholeRead::Read;
}

// The element's name (as expat gives it) without its namespace prefix.
std::string_view LocalName(std::string_view name)
{
    const auto colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool Is(const char* name, std::string_view wanted)
{
    return EqualsNoCase(LocalName(name), wanted);
}

// The value of the first attribute of that name (expat's list: name, value, ..., null).
const char* FindAttribute(const char** attributes, std::string_view name)
{
    for (const char** a = attributes; a && a[0]; a += 2)
        if (std::string_view(a[0]) == name)
            return a[1];
    return nullptr;
}

// An element's text read as it streamed past, as the program keeps texts (Windows-1252).
std::string TextOf(std::string_view raw)
{
    return Utf8ToCp1252(Trimmed(raw));
}

// What a file holds, read into a holder of its own: the overlay takes it only once the whole
// file has been read, so that a file refused on the way leaves the overlay as it was.
struct GpxContent {
    double bounds[4] = {0, 0, 0, 0};
    bool hasBounds = false;
    std::vector<GpxWaypointDef> waypoints;
    std::vector<std::unique_ptr<GpxRouteDef>> routes;
    std::vector<std::unique_ptr<GpxTrackDef>> tracks;
};

// The file is read as it streams past, a block at a time: nothing of it is held but the piece
// being read and what its elements give, so that a file within its limit takes about what its
// points take (a track point kept is 80 bytes for the hundred or so of its lines). What an
// element's text is, as the overlay has always read it: the first piece of text or CDATA
// directly in the element (a piece ends at markup: a child element, a comment, a processing
// instruction, the start or end of a CDATA section), pieces of white space alone skipped.
class GpxStreamReader {
public:
    GpxStreamReader(GpxContent& content, const std::string& path, const CSpheroid& ellipsoid)
        : content_(content), path_(path), ellipsoid_(ellipsoid)
    {
    }

    enum class Result { kRead, kNotXml, kRefused, kFailed };

    // The file read from `file` (opened within the limit): kRead, with `error` empty or saying
    // why the file is not GPX; kNotXml for a file that is not well-formed XML or declares
    // entities; kRefused when it grew past the limit while read (the refusal said); kFailed for
    // a read error.
    Result Read(std::FILE* file, std::string& error, std::string& warning)
    {
        const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> owned(XML_ParserCreate(nullptr),
                                                                                 &XML_ParserFree);
        XML_Parser parser = owned.get();
        if (!parser)
            return Result::kFailed;
        parser_ = parser;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &GpxStreamReader::OnStart, &GpxStreamReader::OnEnd);
        XML_SetCharacterDataHandler(parser, &GpxStreamReader::OnText);
        XML_SetCdataSectionHandler(parser, &GpxStreamReader::OnCdataStart, &GpxStreamReader::OnCdataEnd);
        XML_SetCommentHandler(parser, &GpxStreamReader::OnComment);
        XML_SetProcessingInstructionHandler(parser, &GpxStreamReader::OnInstruction);
        // Entities a file declares are never expanded: such a file is not read.
        XML_SetEntityDeclHandler(parser, &GpxStreamReader::OnEntityDeclaration);
        std::uint64_t read = 0;
        for (;;) {
            void* buffer = XML_GetBuffer(parser, kBlock);
            if (!buffer)
                return Result::kFailed;
            const std::size_t n = std::fread(buffer, 1, kBlock, file);
            if (std::ferror(file))
                return Result::kFailed;
            read += n;
            if (read > kMostGpxBytes) {
                WithinReadLimit(path_, kFileSizeUnknown, kMostGpxBytes, kGpxFile);
                return Result::kRefused;
            }
            const bool last = n == 0;
            if (XML_ParseBuffer(parser, static_cast<int>(n), last) != XML_STATUS_OK) {
                if (!notGpx_)
                    return Result::kNotXml;
                break;
            }
            if (last)
                break;
        }
        error = error_;
        warning = Warning();
        return Result::kRead;
    }

private:
    static constexpr int kBlock = 1 << 16;

    // What an element is to the reader, by what it stands in.
    enum class Role : std::uint8_t {
        kIgnored, kRoot, kMetadata, kWaypoint, kRoute, kRoutePoint, kTrack, kSegment, kTrackPoint, kExtensions, kText
    };
    // The element texts read, by where they stand.
    enum class Field : std::uint8_t {
        kWaypointName, kElevation, kWaypointSymbol, kDescription, kRouteName, kPointName, kPointSymbol, kTrackName,
        kTime, kColour
    };

    static GpxStreamReader& Of(void* data) { return *static_cast<GpxStreamReader*>(data); }
    static void OnStart(void* data, const char* name, const char** attributes) { Of(data).Start(name, attributes); }
    static void OnEnd(void* data, const char*) { Of(data).End(); }
    static void OnText(void* data, const char* text, int length) { Of(data).AddText(text, length); }
    static void OnCdataStart(void* data) { Of(data).Markup(true); }
    static void OnCdataEnd(void* data) { Of(data).Markup(false); }
    static void OnComment(void* data, const char*) { Of(data).Markup(false); }
    static void OnInstruction(void* data, const char*, const char*) { Of(data).Markup(false); }
    static void OnEntityDeclaration(void* data, const char*, int, const char*, int, const char*, const char*,
                                    const char*, const char*)
    {
        XML_StopParser(Of(data).parser_, XML_FALSE);
    }

    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser_)); }

    void Start(const char* name, const char** attributes)
    {
        Markup(false);
        const Role parent = roles_.empty() ? Role::kIgnored : roles_.back();
        Role role = Role::kIgnored;
        if (roles_.empty()) {
            if (!Is(name, "gpx")) {
                error_ = path_ + ": not a GPX file";
                notGpx_ = true;
                XML_StopParser(parser_, XML_FALSE);
                return;
            }
            role = Role::kRoot;
        } else {
            role = RoleOf(parent, name, attributes);
        }
        roles_.push_back(role);
    }

    Role RoleOf(Role parent, const char* name, const char** attributes)
    {
        switch (parent) {
        case Role::kRoot:
            if (Is(name, "metadata"))
                return Role::kMetadata;
            if (Is(name, "bounds")) {  // GPX 1.0 keeps it at the top
                ReadBounds(attributes);
            } else if (Is(name, "wpt")) {
                waypoint_ = GpxWaypointDef();
                if (ReadPosition(name, attributes, waypoint_.longitude, waypoint_.latitude))
                    return Role::kWaypoint;
            } else if (Is(name, "rte")) {
                route_ = std::make_unique<GpxRouteDef>();
                return Role::kRoute;
            } else if (Is(name, "trk")) {
                track_ = std::make_unique<GpxTrackDef>();
                return Role::kTrack;
            }
            return Role::kIgnored;
        case Role::kMetadata:
            if (Is(name, "bounds"))
                ReadBounds(attributes);
            return Role::kIgnored;
        case Role::kWaypoint:
            if (Is(name, "name"))
                return Capture(Field::kWaypointName);
            if (Is(name, "ele"))
                return Capture(Field::kElevation);
            if (Is(name, "sym"))
                return Capture(Field::kWaypointSymbol);
            if (Is(name, "desc"))
                return Capture(Field::kDescription);
            if (Is(name, "extensions"))
                return Extensions(waypoint_.colour);
            return Role::kIgnored;
        case Role::kRoute:
            if (Is(name, "name"))
                return Capture(Field::kRouteName);
            if (Is(name, "extensions"))
                return Extensions(route_->colour);
            if (Is(name, "rtept")) {
                point_ = GpxRtePtDef();
                if (ReadPosition(name, attributes, point_.longitude, point_.latitude))
                    return Role::kRoutePoint;
            }
            return Role::kIgnored;
        case Role::kRoutePoint:
            if (Is(name, "name"))
                return Capture(Field::kPointName);
            if (Is(name, "sym"))
                return Capture(Field::kPointSymbol);
            return Role::kIgnored;
        case Role::kTrack:
            if (Is(name, "name"))
                return Capture(Field::kTrackName);
            if (Is(name, "extensions"))
                return Extensions(track_->colour);
            if (Is(name, "trkseg"))
                return Role::kSegment;
            return TrackPoint(name, attributes);  // a point outside any segment: kept, not lost
        case Role::kSegment:
            return TrackPoint(name, attributes);
        case Role::kTrackPoint:
            return Is(name, "time") ? Capture(Field::kTime) : Role::kIgnored;
        case Role::kExtensions:
            // The colour wherever it stands in the extensions.
            return Is(name, "DisplayColor") ? Capture(Field::kColour) : Role::kExtensions;
        case Role::kIgnored:
        case Role::kText:
            return Role::kIgnored;
        }
        return Role::kIgnored;
    }

    Role TrackPoint(const char* name, const char** attributes)
    {
        if (!Is(name, "trkpt"))
            return Role::kIgnored;
        trackPoint_ = GpxTrkPtDef();
        return ReadPosition(name, attributes, trackPoint_.longitude, trackPoint_.latitude) ? Role::kTrackPoint
                                                                                          : Role::kIgnored;
    }

    Role Extensions(std::uint32_t& colour)
    {
        colour_ = &colour;
        return Role::kExtensions;
    }

    Role Capture(Field field)
    {
        field_ = field;
        fieldLine_ = Line();
        text_.clear();
        piece_.clear();
        textFound_ = false;
        inCdata_ = false;
        textDepth_ = roles_.size() + 1;
        return Role::kText;
    }

    void AddText(const char* text, int length)
    {
        if (textDepth_ == roles_.size() && !textFound_)
            piece_.append(text, static_cast<std::size_t>(length));
    }

    // Markup ends the piece of text before it: the element's text when it is the first piece
    // that is not white space alone (a CDATA section counts whatever it holds).
    void Markup(bool cdataStarts)
    {
        if (textDepth_ != 0 && !textFound_) {
            if (inCdata_ || piece_.find_first_not_of(" \t\r\n") != std::string::npos) {
                text_ = std::move(piece_);
                textFound_ = true;
            }
            piece_.clear();
        }
        inCdata_ = cdataStarts && textDepth_ == roles_.size();
    }

    void End()
    {
        if (roles_.empty())
            return;
        const Role role = roles_.back();
        if (role == Role::kText && textDepth_ == roles_.size()) {
            Markup(false);
            Finish(field_, text_);
            textDepth_ = 0;
        }
        roles_.pop_back();
        switch (role) {
        case Role::kWaypoint:
            content_.waypoints.push_back(std::move(waypoint_));
            break;
        case Role::kRoutePoint:
            route_->points.push_back(std::move(point_));
            break;
        case Role::kRoute:
            route_->show = true;
            content_.routes.push_back(std::move(route_));
            break;
        case Role::kTrackPoint:
            track_->points.push_back(trackPoint_);
            break;
        case Role::kTrack:
            ComputeTrackLegs(*track_, ellipsoid_);
            track_->show = true;
            content_.tracks.push_back(std::move(track_));
            break;
        default:
            break;
        }
    }

    void Finish(Field field, const std::string& raw)
    {
        switch (field) {
        case Field::kWaypointName: waypoint_.name = TextOf(raw); break;
        case Field::kElevation:
            if (!ParseNumber(raw, waypoint_.elevation)) {
                waypoint_.elevation = 0;
                DropField("elevation \"" + raw.substr(0, 40) + "\" is not a number");
            }
            break;
        case Field::kWaypointSymbol: waypoint_.symbol = TextOf(raw); break;
        case Field::kDescription: waypoint_.description = TextOf(raw); break;
        case Field::kRouteName: route_->name = TextOf(raw); break;
        case Field::kPointName: point_.name = TextOf(raw); break;
        case Field::kPointSymbol: point_.symbol = TextOf(raw); break;
        case Field::kTrackName: track_->name = TextOf(raw); break;
        case Field::kTime:
            if (!ParseGpxTime(Trimmed(raw), trackPoint_.time)) {
                trackPoint_.time = 0;
                DropField("time \"" + raw.substr(0, 40) + "\" is not a GPX time");
            }
            break;
        case Field::kColour:
            if (colour_)
                ParseGarminColour(Trimmed(raw), *colour_);
            break;
        }
    }

    // A point without a readable position is left out, and so is an optional field that cannot
    // be read (the point keeps the rest): the rest of the file is the user's all the same. Both
    // are counted and reported once, with the first of each.
    bool DropPoint(const std::string& what)
    {
        if (droppedPoints_++ == 0)
            firstDroppedPoint_ = "line " + std::to_string(Line()) + ": " + what;
        return false;
    }

    void DropField(const std::string& what)
    {
        if (droppedFields_++ == 0)
            firstDroppedField_ = "line " + std::to_string(fieldLine_) + ": " + what;
    }

    std::string Warning() const
    {
        std::string text;
        if (droppedPoints_ > 0)
            text += std::to_string(droppedPoints_) + (droppedPoints_ == 1 ? " point" : " points") +
                    " without a readable position left out (first at " + firstDroppedPoint_ + ")";
        if (droppedFields_ > 0)
            text += std::string(text.empty() ? "" : "; ") + std::to_string(droppedFields_) +
                    (droppedFields_ == 1 ? " field" : " fields") + " that could not be read left out (first at " +
                    firstDroppedField_ + ")";
        return text.empty() ? text : path_ + ": " + text + ".";
    }

    // A coordinate within the limit, or beyond it by no more than the rounding of a writer.
    static bool ReadCoordinate(const char* value, double limit, double& degrees)
    {
        if (!ParseNumber(value, degrees) || std::fabs(degrees) > limit + kLimitTolerance)
            return false;
        degrees = std::clamp(degrees, -limit, limit);
        return true;
    }

    bool ReadPosition(const char* name, const char** attributes, double& lon, double& lat)
    {
        const char* latText = FindAttribute(attributes, "lat");
        const char* lonText = FindAttribute(attributes, "lon");
        const std::string tag(name);
        if (!latText || !lonText)
            return DropPoint("<" + tag + "> has no lat or lon attribute");
        double la = 0, lo = 0;
        if (!ReadCoordinate(latText, 90, la))
            return DropPoint("<" + tag + "> latitude \"" + std::string(latText).substr(0, 40) +
                             "\" is not a latitude");
        if (!ReadCoordinate(lonText, 180, lo))
            return DropPoint("<" + tag + "> longitude \"" + std::string(lonText).substr(0, 40) +
                             "\" is not a longitude");
        lat = la * kDegToRad;
        lon = lo * kDegToRad;
        return true;
    }

    void ReadBounds(const char** attributes)
    {
        double v[4];
        const char* names[4] = {"minlon", "minlat", "maxlon", "maxlat"};
        for (int i = 0; i < 4; ++i) {
            const char* value = FindAttribute(attributes, names[i]);
            if (!value || !ReadCoordinate(value, i % 2 == 0 ? 180 : 90, v[i]))
                return;  // incomplete bounds are no bounds; they hold no data of the user's
        }
        for (int i = 0; i < 4; ++i)
            content_.bounds[i] = v[i] * kDegToRad;
        content_.hasBounds = true;
    }

    GpxContent& content_;
    const std::string& path_;
    const CSpheroid& ellipsoid_;
    XML_Parser parser_ = nullptr;
    std::vector<Role> roles_;
    GpxWaypointDef waypoint_;
    std::unique_ptr<GpxRouteDef> route_;
    GpxRtePtDef point_;
    std::unique_ptr<GpxTrackDef> track_;
    GpxTrkPtDef trackPoint_;
    std::uint32_t* colour_ = nullptr;
    // The element whose text is read: its field, its line, its depth (0 none), the text found
    // and the piece being read.
    Field field_ = Field::kWaypointName;
    int fieldLine_ = 0;
    std::size_t textDepth_ = 0;
    std::string text_, piece_;
    bool textFound_ = false;
    bool inCdata_ = false;
    std::string error_;
    bool notGpx_ = false;
    int droppedPoints_ = 0;
    int droppedFields_ = 0;
    std::string firstDroppedPoint_;
    std::string firstDroppedField_;
};

std::string DisplaySettingsPath(const std::string& gpxPath)
{
    std::string folder, title, extension;
    SplitFilePath(gpxPath, folder, title, extension);
    return folder + title + ".INI";
}

// A route or track name as a settings key: the lines are matched by position, but a name must
// not break its line or move the "=" the value is read after.
std::string KeyOf(std::string name)
{
    for (char& c : name)
        if (c == '=' || c == '\r' || c == '\n')
            c = ' ';
    return name;
}

// A latitude (limit 90) or longitude (limit 180) attribute.
std::string AngleAttribute(const char* name, double radians, double limit)
{
    return std::string(name) + "=\"" + (limit < 180 ? FormatGpxLatitude(radians) : FormatGpxLongitude(radians)) +
           "\"";
}

}  // namespace

CGPX::CGPX()
{
    CConfigFile config;
    if (!config.OpenForRead(kSettingsOwner))
        return;
    path = config.ReadText();
    trackColour = config.ReadUInt(0xFF0000);
    showDots = config.ReadBool(true);
}

CGPX::~CGPX()
{
    RemoveAll();
}

void CGPX::RemoveAll()
{
    std::fill(std::begin(bounds), std::end(bounds), 0.0);
    waypoints.clear();
    routes.clear();
    tracks.clear();
    showWaypoints = false;
}

void CGPX::RemoveOverlay()
{
    RemoveAll();
    CConfigFile config;
    config.Remove(kSettingsOwner);
}

bool CGPX::SaveSettings() const
{
    CConfigFile config;
    if (!config.OpenForWrite(kSettingsOwner))
        return false;
    config.WriteText("File Path", path);
    config.WriteUInt("Track Colour", trackColour);
    config.WriteBool("Show Dots", showDots);
    return config.Close();
}

bool CGPX::HasData() const
{
    if (!waypoints.empty())
        return true;
    if (!routes.empty())
        return std::any_of(routes.begin(), routes.end(), [](const auto& r) { return !r->points.empty(); });
    return std::any_of(tracks.begin(), tracks.end(), [](const auto& t) { return !t->points.empty(); });
}

bool CGPX::Read(const std::string& filePath)
{
    error_.clear();
    warning_.clear();
    WholeRead opened = WholeRead::Missing;
    GpxContent content;
    std::string error, warning;
    GpxStreamReader::Result streamed = GpxStreamReader::Result::kFailed;
    {
        const ReadingFile file = OpenFileWithin(filePath, kMostGpxBytes, kGpxFile, &opened);
        // A refusal has named the file and said that nothing of it is loaded: what the overlay
        // shows stays, and there is nothing more to say.
        if (!file && opened == WholeRead::Refused)
            return false;
        if (!file) {
            RemoveAll();
            error_ = filePath + ": the file cannot be opened";
            return false;
        }
        streamed = GpxStreamReader(content, filePath, ellipsoid).Read(file.get(), error, warning);
    }
    switch (streamed) {
    case GpxStreamReader::Result::kRefused: return false;
    case GpxStreamReader::Result::kFailed:
        RemoveAll();
        error_ = filePath + ": the file cannot be read";
        return false;
    case GpxStreamReader::Result::kNotXml:
        // Bytes of Windows-1252 where UTF-8 is declared (files of programs that did not convert),
        // a bare "&", entities declared, an encoding the streaming reader lacks, or a file that
        // is not XML at all: read whole, as such files have always been read, and refused as
        // they were when they cannot be.
        content = GpxContent();
        return ReadWhole(filePath);
    case GpxStreamReader::Result::kRead: break;
    }
    RemoveAll();
    if (!error.empty()) {
        error_ = error;
        return false;
    }
    warning_ = warning;
    if (content.hasBounds)
        std::copy(std::begin(content.bounds), std::end(content.bounds), std::begin(bounds));
    waypoints = std::move(content.waypoints);
    showWaypoints = !waypoints.empty();
    routes = std::move(content.routes);
    tracks = std::move(content.tracks);
    path = filePath;
    SayIfSettingsNotSaved(SaveSettings(), "GPX overlay settings");
    ReadDisplaySettings(filePath);
    return true;
}

bool CGPX::ReadWhole(const std::string& filePath)
{
    FileBlock block;
    std::size_t size = 0;
    const WholeRead read = ReadFileBlock(filePath, block, size);
    // The refusal has named the file and said that nothing of it is loaded: what the overlay
    // shows stays, and there is nothing more to say.
    if (read == WholeRead::Refused)
        return false;
    RemoveAll();
    switch (read) {
    case WholeRead::Read: break;
    case WholeRead::Refused: return false;
    case WholeRead::Missing: error_ = filePath + ": the file cannot be opened"; return false;
    case WholeRead::Failed: error_ = filePath + ": the file cannot be read"; return false;
    }
    pugi::xml_document doc;
    // Parsed in place (no copy of a large file), an element's text kept in the element rather
    // than in a node of its own (a track point is three nodes, not five; texts read the same).
    // No DOCTYPE processing: entities a file declares are never expanded.
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(
        block.data(), size, (pugi::parse_default & ~pugi::parse_doctype) | pugi::parse_embed_pcdata);
    if (!parsed) {
        const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0));
        error_ = filePath + ": line " + std::to_string(LineInFile(filePath, offset)) + ": " + parsed.description();
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (!Is(root, "gpx")) {
        error_ = filePath + ": not a GPX file";
        return false;
    }
    GpxReader reader(*this, filePath);
    if (!reader.Read(root, error_, warning_)) {
        RemoveAll();
        return false;
    }
    path = filePath;
    SayIfSettingsNotSaved(SaveSettings(), "GPX overlay settings");
    ReadDisplaySettings(filePath);
    return true;
}

bool CGPX::SaveDisplaySettings(const std::string& gpxPath) const
{
    const std::string settingsPath = DisplaySettingsPath(gpxPath);
    // The name beside the GPX file may belong to another program's settings: only a file this
    // program wrote (or none) is replaced.
    std::string existing;
    const WholeRead read = ReadWholeFileWithin(settingsPath, CConfigFile::kMostSettingsBytes, kSettingsFile, existing);
    if (read == WholeRead::Refused || (read == WholeRead::Read && !existing.empty() && existing.rfind("Waypoints", 0) != 0))
        return false;
    CConfigFile config;
    if (!config.OpenPathForWrite(settingsPath))
        return false;
    config.WriteBool("Waypoints", showWaypoints);
    for (const auto& r : routes)
        config.WriteBool(KeyOf(r->name), r->show);
    for (const auto& t : tracks)
        config.WriteBool(KeyOf(t->name), t->show);
    return config.Close();
}

void CGPX::ReadDisplaySettings(const std::string& gpxPath)
{
    CConfigFile config;
    if (!config.OpenPathForRead(DisplaySettingsPath(gpxPath)))
        return;
    std::string first;
    const std::size_t start = config.GetPosition();
    if (!config.ReadString(first) || first.rfind("Waypoints", 0) != 0)
        return;  // not this program's display settings
    config.Seek(start);
    showWaypoints = config.ReadBool(true);
    for (auto& r : routes)
        r->show = config.ReadBool(false);
    for (auto& t : tracks)
        t->show = config.ReadBool(false);
}

// ---- Writer ---------------------------------------------------------------------------------

bool CGPX::Writing(const std::string& filePath) const
{
    return IsOpen() && filePath == path;
}

void CGPX::WriteStartTag(std::string_view text)
{
    ++level;
    WriteString(std::string(static_cast<std::size_t>(std::max(level, 0)) * 2, ' '));
    WriteString(text);
    WriteString("\r\n");
    ++level;
}

bool CGPX::WriteHeader(const std::string& filePath)
{
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    std::error_code ec;
    if (filePath.empty() || (!folder.empty() && !std::filesystem::is_directory(folder, ec)))
        return false;
    if (!OpenForWrite(filePath, kMostFileBytes, kFileKind, kPastLimitAdvice))
        return false;
    WriteString("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n");
    WriteString("<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\" creator=\"Trelvik Technology\">\r\n\n");
    level = 0;
    return true;
}

void CGPX::WriteTime()
{
    const std::time_t now = fixedTimeForTests ? *fixedTimeForTests : std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%4d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    WriteElement("<time>", text);
}

bool CGPX::WriteMetadata(const std::string& filePath, double minLon, double minLat, double maxLon, double maxLat)
{
    if (!Writing(filePath))
        return false;
    WriteStartTag("<metadata>");
    WriteTime();
    // Bounds of an export without a single position stay at their starting extremes: they
    // are no bounds and are left out rather than written as numbers no reader accepts.
    const bool haveBounds = minLon <= maxLon && minLat <= maxLat && std::isfinite(minLon * kRadToDeg) &&
                            std::isfinite(maxLon * kRadToDeg) && std::isfinite(minLat * kRadToDeg) &&
                            std::isfinite(maxLat * kRadToDeg);
    if (haveBounds) {
        WriteString(std::string(static_cast<std::size_t>(level) * 2, ' '));
        WriteString("<bounds " + AngleAttribute("maxlat", maxLat, 90) + " " + AngleAttribute("maxlon", maxLon, 180) +
                    " " + AngleAttribute("minlat", minLat, 90) + " " + AngleAttribute("minlon", minLon, 180) +
                    "/>\r\n");
    }
    WriteEndTag("metadata");
    WriteString("\n");
    return true;
}

bool CGPX::WriteWaypoint(const std::string& filePath, std::string_view name, double lon, double lat,
                         std::optional<double> elevation, std::string_view symbol, std::string_view description)
{
    if (!Writing(filePath))
        return false;
    WriteStartTag("<wpt " + AngleAttribute("lat", lat, 90) + " " + AngleAttribute("lon", lon, 180) + ">");
    // In the order of the GPX schema, which strict readers enforce.
    if (elevation)
        WriteElement("<ele>", FormatFixedDecimals(*elevation, 3));
    WriteElement("<name>", Cp1252ToUtf8(name));
    WriteElement("<desc>", Cp1252ToUtf8(description));
    WriteElement("<sym>", Cp1252ToUtf8(symbol));
    WriteEndTag("wpt");
    WriteString("\n");
    return true;
}

bool CGPX::WriteRouteStart(const std::string& filePath, std::string_view name)
{
    if (!Writing(filePath))
        return false;
    WriteStartTag("<rte>");
    WriteElement("<name>", Cp1252ToUtf8(name));
    return true;
}

bool CGPX::WriteRoutePoint(const std::string& filePath, std::string_view name, double lon, double lat,
                           std::string_view symbol)
{
    if (!Writing(filePath))
        return false;
    WriteStartTag("<rtept " + AngleAttribute("lat", lat, 90) + " " + AngleAttribute("lon", lon, 180) + ">");
    WriteElement("<name>", Cp1252ToUtf8(name));
    WriteElement("<sym>", Cp1252ToUtf8(symbol));
    WriteEndTag("rtept");
    return true;
}

bool CGPX::WriteRouteEnd(const std::string& filePath)
{
    if (!Writing(filePath))
        return false;
    WriteEndTag("rte");
    WriteString("\n");
    return true;
}

bool CGPX::WriteFooter(const std::string& filePath)
{
    if (!Writing(filePath))
        return false;
    WriteString("</gpx>\r\n\n");
    return Close();
}

// ---- Helpers --------------------------------------------------------------------------------

void ComputeTrackLegs(GpxTrackDef& track, const CSpheroid& ellipsoid)
{
    auto& p = track.points;
    if (p.size() < 2)
        return;
    const bool timed = p[0].time != 0;
    double total = 0;
    for (std::size_t k = 1; k < p.size(); ++k) {
        double distance = 0, bearing = 0, reverse = 0;
        ellipsoid.GetGreatCircleCourse(p[k - 1].latitude, p[k - 1].longitude, p[k].latitude, p[k].longitude,
                                       &distance, &bearing, &reverse);
        p[k - 1].legDistance = distance;
        p[k - 1].legBearing = bearing * kRadToDeg;
        if (timed) {
            const double legTime = p[k].time - p[k - 1].time;
            p[k - 1].legTime = legTime;
            p[k - 1].legSpeed = legTime > 0 ? distance / legTime : 0;
        }
        total += distance;
        p[k].distanceFromStart = total;
        if (timed) {
            const double since = p[k].time - p[0].time;
            p[k].timeFromStart = since;
            p[k].averageSpeed = since > 0 ? total / since : 0;
        }
    }
}

namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

bool ParseGpxTime(std::string_view text, double& seconds)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != 't' && text[10] != ' ') ||
        !Digits(text, 11, 2, hour) || text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' ||
        !Digits(text, 17, 2, second))
        return false;
    if (hour > 24 || minute > 59 || second > 60)
        return false;
    std::size_t at = 19;
    double fraction = 0;
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        ++at;
        const std::size_t digitsStart = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            fraction += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == digitsStart)
            return false;
    }
    bool zoned = false;
    int offsetMinutes = 0;
    if (at < text.size()) {
        const char z = text[at];
        if ((z == 'Z' || z == 'z') && at + 1 == text.size()) {
            zoned = true;
        } else if (z == '+' || z == '-') {
            int oh = 0, om = 0;
            if (!Digits(text, at + 1, 2, oh))
                return false;
            std::size_t end = at + 3;
            if (end < text.size() && text[end] == ':')
                ++end;
            if (end < text.size()) {
                if (!Digits(text, end, 2, om))
                    return false;
                end += 2;
            }
            if (end != text.size() || oh > 23 || om > 59)
                return false;
            zoned = true;
            offsetMinutes = (z == '-' ? -1 : 1) * (oh * 60 + om);
        } else {
            return false;
        }
    }
    if (zoned) {
        // The instant in universal time, then this machine's calendar for it.
        std::tm utc{};
        utc.tm_year = year - 1900;
        utc.tm_mon = (month >= 1 && month <= 12) ? month - 1 : 0;
        utc.tm_mday = (month >= 1 && month <= 12 && day >= 1 && day <= 31) ? day : 1;
        utc.tm_hour = hour;
        utc.tm_min = minute;
        utc.tm_sec = second;
        const std::time_t instant = timegm(&utc) - static_cast<std::time_t>(offsetMinutes) * 60;
        std::tm local{};
        localtime_r(&instant, &local);
        year = local.tm_year + 1900;
        month = local.tm_mon + 1;
        day = local.tm_mday;
        hour = local.tm_hour;
        minute = local.tm_min;
        second = local.tm_sec;
    }
    PrepareCalendarYear(year);
    const CalendarTables& tables = CurrentCalendarTables();
    int dayOfYear = 1;
    if (month >= 1 && month <= 12 && day >= 1 && day <= tables.daysInMonth[month - 1])
        dayOfYear = tables.daysBeforeMonth[month - 1] + day;
    seconds = DayOfYearToSeconds(dayOfYear, year, MakeSecondsOfDay(hour, minute, second, 0) + fraction);
    return true;
}

bool ParseGarminColour(std::string_view name, std::uint32_t& colour)
{
    static constexpr struct {
        const char* name;
        std::uint32_t value;
    } kColours[] = {
        {"black", 0x000000},   {"white", 0xFFFFFF},  {"red", 0x0000FF},    {"blue", 0xFF0000},
        {"green", 0x00FF00},   {"magenta", 0xFF00FF}, {"cyan", 0xFFFF00},  {"yellow", 0x00FFFF},
        {"brown", 0x008080},   {"darkred", 0x000080},
    };
    for (const auto& c : kColours) {
        if (EqualsNoCase(name, c.name)) {
            colour = c.value;
            return true;
        }
    }
    return false;
}
