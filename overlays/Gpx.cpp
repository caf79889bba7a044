#include "overlays/Gpx.h"

#include <expat.h>

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/DateTime.h"
#include "foundation/FileCountLimit.h"
#include "foundation/FileReadLimit.h"
#include "foundation/FileHelpers.h"
#include "foundation/GpxCoordinates.h"
#include "foundation/NumberText.h"
#include "foundation/Utf8Text.h"
#include "foundation/XmlBounds.h"
#include "foundation/XmlLine.h"
#include "foundation/SettingsSaves.h"
#include "overlays/ExpatEvents.h"
#include "overlays/XmlReading.h"
#include "platform/Files.h"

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

constexpr std::uint64_t kMostGpxBytes = CGPX::kMostFileBytes;
constexpr const FileKind& kGpxFile = CGPX::kFileKind;

// A track's points as they are read, in blocks of memory of their own that go back to the
// system each as soon as it is copied into the track: a growing array would hold its old and
// new copies at once (a million points of 80 bytes in an array of 1,048,576 growing to
// 2,097,152: 168 MB at the copy), and the points read into an array of their exact number at
// the track's end take what they keep and one block more. The blocks grow from a small first
// one, each twice the one before up to 2.6 MB, and the first is kept from track to track: a
// track of a few points costs what its points cost, however many tracks the file holds.
class TrackPointBlocks {
public:
    TrackPointBlocks() = default;
    TrackPointBlocks(const TrackPointBlocks&) = delete;
    TrackPointBlocks& operator=(const TrackPointBlocks&) = delete;
    ~TrackPointBlocks()
    {
        Clear();
        if (!blocks_.empty())
            ::munmap(blocks_.front().points, blocks_.front().capacity * sizeof(GpxTrkPtDef));
    }

    // False when the memory cannot be had.
    bool Add(const GpxTrkPtDef& point)
    {
        if (blocks_.empty() || used_ == blocks_.back().capacity) {
            const std::size_t capacity =
                blocks_.empty() ? kFirstBlockPoints : std::min(2 * blocks_.back().capacity, kMostBlockPoints);
            void* memory = ::mmap(nullptr, capacity * sizeof(GpxTrkPtDef), PROT_READ | PROT_WRITE,
                                  MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (memory == MAP_FAILED)
                return false;
            try {
                blocks_.push_back({static_cast<GpxTrkPtDef*>(memory), capacity});
            } catch (...) {
                ::munmap(memory, capacity * sizeof(GpxTrkPtDef));
                throw;
            }
            if (blocks_.size() > 1)
                before_ += used_;
            used_ = 0;
        }
        blocks_.back().points[used_++] = point;
        return true;
    }

    std::size_t size() const { return before_ + used_; }

    // Appends the points to `points` and lets every block but the first go.
    void MoveTo(std::vector<GpxTrkPtDef>& points)
    {
        points.reserve(points.size() + size());
        std::size_t left = size();
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            Block& block = blocks_[b];
            const std::size_t count = std::min(left, block.capacity);
            points.insert(points.end(), block.points, block.points + count);
            left -= count;
            if (b > 0) {  // given back as soon as copied
                ::munmap(block.points, block.capacity * sizeof(GpxTrkPtDef));
                block.capacity = 0;
            }
        }
        Clear();
    }

    // Forgets the points; the first block stays for the next track.
    void Clear()
    {
        for (std::size_t b = 1; b < blocks_.size(); ++b)
            if (blocks_[b].capacity > 0)
                ::munmap(blocks_[b].points, blocks_[b].capacity * sizeof(GpxTrkPtDef));
        if (blocks_.size() > 1)
            blocks_.resize(1);
        before_ = 0;
        used_ = 0;
    }

private:
    struct Block {
        GpxTrkPtDef* points;
        std::size_t capacity;
    };
    static constexpr std::size_t kFirstBlockPoints = 4096 / sizeof(GpxTrkPtDef) * 4;  // four pages
    static constexpr std::size_t kMostBlockPoints = 1 << 15;
    static_assert(std::is_trivially_copyable_v<GpxTrkPtDef>);
    std::vector<Block> blocks_;
    std::size_t before_ = 0;  // points in the blocks before the last
    std::size_t used_ = 0;    // points in the last
};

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
    return XmlTextAsHeld(Trimmed(raw));
}

// The elements of GPX the lenient reading tells apart: those holding a text a user or device
// wrote, and those its records are made of.
constexpr std::string_view kGpxTexts[] = {"name", "cmt",      "desc", "src",  "sym",         "type",
                                          "text", "keywords", "ele",  "time", "DisplayColor"};
constexpr std::string_view kGpxRecords[] = {"gpx", "metadata", "wpt", "rte", "rtept", "trk", "trkseg", "trkpt", "extensions"};
constexpr XmlFormat kGpxFormat{kGpxTexts, kGpxRecords};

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
// points take (a track point kept is 80 bytes for the hundred or so of its lines). An
// element's text is all the text directly in it, whatever pieces it comes in: plain text,
// character references and CDATA sections read as one ("Depth <![CDATA[<5m]]> at LW" is
// "Depth <5m at LW"); comments and processing instructions are skipped. Blanks around it are
// left out.
class GpxStreamReader : private ExpatEvents<GpxStreamReader> {
    friend class ExpatEvents<GpxStreamReader>;

public:
    // `reading`: the strict reading of the file, or the lenient second reading of a file the
    // first found not well-formed XML (XmlReading.h); either gives the file's texts in UTF-8.
    GpxStreamReader(GpxContent& content, const std::string& path, const CSpheroid& ellipsoid, XmlReadingPass& reading)
        : content_(content), path_(path), ellipsoid_(ellipsoid), reading_(reading), lenient_(reading.lenient())
    {
    }

    enum class Result { kRead, kNotXml, kRefused, kShapeRefused, kFailed, kOutOfMemory };

    // The file read from `file` (opened within the limit): kRead, with `error` empty or saying
    // why the file is not GPX; kNotXml, for the strict reading, for a file that is not
    // well-formed XML or declares entities; kRefused when it grew past the limit while read or
    // holds more than the counts a GPX file may (the refusal said); kShapeRefused, `error`
    // saying why, when it nests deeper or holds longer markup or more attributes than a GPX
    // file may; kFailed for a read error; kOutOfMemory when the memory its content needs cannot
    // be had. The lenient reading keeps what came before a damage it cannot read past, and
    // the warning says it, as it says the texts cut at their bound.
    Result Read(std::FILE* file, std::string& error, std::string& warning)
    {
        parser_ = reading_.parser();
        if (!parser_)
            return Result::kOutOfMemory;
        ConnectEvents(reading_);
        std::uint64_t read = 0;
        std::string block;
        for (bool going = true; going;) {
            block.resize(reading_.WantBytes(kBlock));
            const std::size_t n = std::fread(block.data(), 1, block.size(), file);
            if (std::ferror(file))
                return Result::kFailed;
            read += n;
            if (read > kMostGpxBytes) {
                WithinReadLimit(path_, kFileSizeUnknown, kMostGpxBytes, kGpxFile);
                return Result::kRefused;
            }
            const bool last = n == 0;
            switch (reading_.Feed(block.data(), n, last)) {
            case XmlReadingPass::Step::kGoing: break;
            case XmlReadingPass::Step::kEnded: going = false; break;
            case XmlReadingPass::Step::kNoMemory: return Result::kOutOfMemory;
            case XmlReadingPass::Step::kStopped:
                if (outOfMemory_)
                    return Result::kOutOfMemory;
                if (refused_)
                    return Result::kRefused;
                going = false;  // not a GPX file: error_ says so
                break;
            case XmlReadingPass::Step::kPastShape:
                error = ShapeRefusal("holds " + reading_.guard().Described(), reading_.guard().breachLine());
                return Result::kShapeRefused;
            case XmlReadingPass::Step::kNotWellFormed:
                if (!lenient_)
                    return Result::kNotXml;
                if (!StopAtDamage(last, file, read))
                    return Result::kFailed;
                going = false;
                break;
            }
        }
        // A file read to its damage that gave nothing is refused by the damage.
        if (damage_ && error_.empty() && content_.waypoints.empty() && content_.routes.empty() &&
            content_.tracks.empty())
            error_ = path_ + ": line " + std::to_string(damage_.line) + ": " + damage_.reason;
        error = error_;
        warning = Warning();
        return Result::kRead;
    }

private:
    static constexpr std::size_t kBlock = 1 << 16;

    // The file refused for its shape: `what` it holds ("holds elements nested more than 256
    // deep") at `line`.
    std::string ShapeRefusal(const std::string& what, std::uint64_t line) const
    {
        return "The " + std::string(kGpxFile.name) + " \"" + path_ + "\" " + what + " (line " + std::to_string(line) +
               "), more than a " + std::string(kGpxFile.name) + " may hold: it is damaged or is no " +
               std::string(kGpxFile.name) + ". " + std::string(kGpxFile.effect);
    }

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
    // Memory that cannot be had for what an element gives stops the reading as a refusal: no
    // exception goes through the parser, which is no C++.
    template <class Work>
    static void Guarded(void* data, Work&& work)
    {
        GpxStreamReader& reader = Of(data);
        if (reader.outOfMemory_ || reader.refused_)
            return;
        try {
            work(reader);
        } catch (const std::bad_alloc&) {
            reader.outOfMemory_ = true;
            XML_StopParser(reader.parser_, XML_FALSE);
        }
    }
    int Line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser_)); }

    void Start(const char* name, const char** attributes)
    {
        const Role parent = roles_.empty() ? Role::kIgnored : roles_.back();
        Role role = Role::kIgnored;
        if (roles_.empty()) {
            if (!Is(name, "gpx")) {
                error_ = path_ + ": not a GPX file";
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
                if (ReadPosition(name, attributes, waypoint_.longitude, waypoint_.latitude) && Kept(true))
                    return Role::kWaypoint;
            } else if (Is(name, "rte") && Kept(false)) {
                route_ = std::make_unique<GpxRouteDef>();
                recordLine_ = Line();
                return Role::kRoute;
            } else if (Is(name, "trk") && Kept(false)) {
                track_ = std::make_unique<GpxTrackDef>();
                recordLine_ = Line();
                trackPoints_.Clear();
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
                if (ReadPosition(name, attributes, point_.longitude, point_.latitude) && Kept(false))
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
        return ReadPosition(name, attributes, trackPoint_.longitude, trackPoint_.latitude) && Kept(false)
                   ? Role::kTrackPoint
                   : Role::kIgnored;
    }

    // Every record kept is counted as it begins: a file of more than a GPX file may hold is
    // refused by name before more of it is kept. A waypoint takes 128 bytes, a route, track or
    // point some 90, and a file of the shortest records gives one for every 22 bytes or so, so
    // that the bytes alone would let a file within its limit take eight times its size.
    bool Kept(bool waypoint)
    {
        ++records_;
        if (waypoint)
            ++waypointCount_;
        if ((waypoint && !WithinCountLimit(path_, waypointCount_, CGPX::kMostWaypoints, "waypoints", kGpxFile)) ||
            !WithinCountLimit(path_, records_, CGPX::kMostRecords, "waypoints, routes, tracks and points", kGpxFile)) {
            refused_ = true;
            XML_StopParser(parser_, XML_FALSE);
            return false;
        }
        return true;
    }

    // Where the lenient reading meets what it cannot read past: the end of a file cut off (a
    // logger that lost power, a file copied while it was written, the NUL bytes a memory card
    // keeps after it), or bytes that are no XML. The record it stands in (a waypoint, a route
    // or track point) is left out; the routes and tracks it stood in keep what came before it,
    // and the damage is told once, in the warning. False for a read error.
    bool StopAtDamage(bool last, std::FILE* file, std::uint64_t read)
    {
        const XML_Error code = reading_.error();
        if (roles_.empty()) {  // no document begun: no XML, or no GPX
            error_ = path_ + ": line " + std::to_string(reading_.errorLine()) + ": " + XML_ErrorString(code);
            return true;
        }
        damage_.line = std::max<std::uint64_t>(reading_.errorLine(), 1);
        damage_.reason = XML_ErrorString(code);
        damage_.cut = last ? EndsTheDocument(code) || reading_.RestIsPadding() : reading_.RestIsPadding();
        // What the file holds after the damage tells a cut from bytes of another kind.
        for (std::string block(kBlock, '\0'); damage_.cut && !last && read <= kMostGpxBytes;) {
            const std::size_t n = std::fread(block.data(), 1, block.size(), file);
            if (std::ferror(file))
                return false;
            read += n;
            damage_.cut = OnlyPadding(std::string_view(block.data(), n));
            last = n == 0;
        }
        damage_.inMarkup = damage_.cut && CutInMarkup(code, reading_);
        while (!roles_.empty()) {
            const Role role = roles_.back();
            if (role == Role::kRoute || role == Role::kTrack) {
                textDepth_ = 0;
                End();
                continue;
            }
            if (!damage_.record && role == Role::kWaypoint)
                damage_.record = "waypoint";
            else if (!damage_.record && role == Role::kRoutePoint)
                damage_.record = "route point";
            else if (!damage_.record && role == Role::kTrackPoint)
                damage_.record = "track point";
            roles_.pop_back();
        }
        textDepth_ = 0;
        return true;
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
        text_.Clear();
        textDepth_ = roles_.size() + 1;
        return Role::kText;
    }

    // What a text is, for the sentence that says it was cut.
    static const char* FieldNamed(Field field)
    {
        switch (field) {
        case Field::kWaypointName: return "a waypoint's name";
        case Field::kElevation: return "a waypoint's elevation";
        case Field::kWaypointSymbol: return "a waypoint's symbol";
        case Field::kDescription: return "a waypoint's description";
        case Field::kRouteName: return "a route's name";
        case Field::kPointName: return "a route point's name";
        case Field::kPointSymbol: return "a route point's symbol";
        case Field::kTrackName: return "a track's name";
        case Field::kTime: return "a track point's time";
        case Field::kColour: return "a colour";
        }
        return "a text";
    }

    // A text is kept to the bound every format's texts keep to: a longer one is cut there.
    void AddText(const char* text, int length)
    {
        if (textDepth_ == roles_.size())
            text_.Add(std::string_view(text, static_cast<std::size_t>(length)));
    }

    void End()
    {
        if (roles_.empty())
            return;
        const Role role = roles_.back();
        if (role == Role::kText && textDepth_ == roles_.size()) {
            if (text_.Cut())
                cuts_.Cut(static_cast<std::uint64_t>(fieldLine_), FieldNamed(field_));
            Finish(field_, text_.Text());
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
            if (route_->points.empty() && LeftOutEmpty(emptyRoutesLeftOut_)) {
                route_.reset();
                break;
            }
            route_->show = true;
            content_.routes.push_back(std::move(route_));
            break;
        case Role::kTrackPoint:
            if (!trackPoints_.Add(trackPoint_)) {
                outOfMemory_ = true;
                XML_StopParser(parser_, XML_FALSE);
            }
            break;
        case Role::kTrack:
            if (trackPoints_.size() == 0 && LeftOutEmpty(emptyTracksLeftOut_)) {
                track_.reset();
                break;
            }
            trackPoints_.MoveTo(track_->points);
            ComputeTrackLegs(*track_, ellipsoid_);
            track_->show = true;
            content_.tracks.push_back(std::move(track_));
            break;
        default:
            break;
        }
    }

    // A route or track without points past the first kMostEmptyRoutesAndTracks is left out
    // (true), counted in `count`, the first one's line kept for the warning.
    bool LeftOutEmpty(std::uint64_t& count)
    {
        if (++emptyKept_ <= CGPX::kMostEmptyRoutesAndTracks)
            return false;
        if (emptyRoutesLeftOut_ + emptyTracksLeftOut_ == 0)
            firstEmptyLeftOut_ = recordLine_;
        ++count;
        return true;
    }

    void Finish(Field field, const std::string& text)
    {
        const std::string& raw = text;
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
        std::string text = damage_ ? damage_.Described() : std::string();
        if (droppedPoints_ > 0)
            text += std::string(text.empty() ? "" : "; ") + std::to_string(droppedPoints_) + (droppedPoints_ == 1 ? " point" : " points") +
                    " without a readable position left out (first at " + firstDroppedPoint_ + ")";
        if (emptyRoutesLeftOut_ + emptyTracksLeftOut_ > 0) {
            const auto counted = [](std::uint64_t n, const char* one, const char* many) {
                return n == 0 ? std::string() : std::to_string(n) + (n == 1 ? one : many);
            };
            const std::string routes = counted(emptyRoutesLeftOut_, " route", " routes");
            const std::string tracks = counted(emptyTracksLeftOut_, " track", " tracks");
            text += std::string(text.empty() ? "" : "; ") + routes + (routes.empty() || tracks.empty() ? "" : " and ") +
                    tracks + " without points left out (first at line " + std::to_string(firstEmptyLeftOut_) + ")";
        }
        if (droppedFields_ > 0)
            text += std::string(text.empty() ? "" : "; ") + std::to_string(droppedFields_) +
                    (droppedFields_ == 1 ? " field" : " fields") + " that could not be read left out (first at " +
                    firstDroppedField_ + ")";
        if (cuts_)
            text += std::string(text.empty() ? "" : "; ") + cuts_.Described();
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
    XmlReadingPass& reading_;
    const bool lenient_;
    XML_Parser parser_ = nullptr;
    std::vector<Role> roles_;
    GpxWaypointDef waypoint_;
    std::unique_ptr<GpxRouteDef> route_;
    GpxRtePtDef point_;
    std::unique_ptr<GpxTrackDef> track_;
    GpxTrkPtDef trackPoint_;
    TrackPointBlocks trackPoints_;  // the points of track_ read so far
    bool outOfMemory_ = false;
    bool refused_ = false;  // a count passed its bound: the refusal said
    std::uint64_t records_ = 0;
    std::uint64_t waypointCount_ = 0;
    XmlDamage damage_;                 // where the lenient reading stopped short of the end
    XmlTextCuts cuts_;                 // the texts cut at their bound
    std::uint32_t* colour_ = nullptr;
    // The element whose text is read: its field, its line, its depth (0 none) and its text.
    Field field_ = Field::kWaypointName;
    int fieldLine_ = 0;
    std::size_t textDepth_ = 0;
    XmlElementText text_;
    std::string error_;
    int droppedPoints_ = 0;
    int droppedFields_ = 0;
    int recordLine_ = 0;                  // where the route or track read begins
    std::uint64_t emptyKept_ = 0;         // routes and tracks without points, kept or not
    std::uint64_t emptyRoutesLeftOut_ = 0;
    std::uint64_t emptyTracksLeftOut_ = 0;
    int firstEmptyLeftOut_ = 0;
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

bool CGPX::Read(const std::string& filePath, bool remember)
{
    error_.clear();
    warning_.clear();
    // The text that says the memory ran out is made in room had before: when it is said,
    // there may be none to be had.
    static constexpr std::string_view kNoMemory =
        ": there is not memory enough to read it: it holds more than this computer can keep. ";
    error_.reserve(filePath.size() + kNoMemory.size() + kFileKind.effect.size());
    try {
        GpxStreamReader::Result streamed = GpxStreamReader::Result::kFailed;
        GpxContent content;
        std::string error, warning;
        // A file that is not well-formed XML (XmlReading.h) is read again leniently, as it
        // streams past like any other: never whole, nor into a parse tree of several times its
        // size.
        for (const bool lenient : {false, true}) {
            content = GpxContent();
            error.clear();
            warning.clear();
            WholeRead opened = WholeRead::Missing;
            const ReadingFile file = OpenFileWithin(filePath, kMostGpxBytes, kGpxFile, &opened);
            // A refusal has named the file and said that nothing of it is loaded: what the
            // overlay shows stays, and there is nothing more to say.
            if (!file && opened == WholeRead::Refused)
                return false;
            if (!file) {
                RemoveAll();
                error_ = filePath + ": the file cannot be opened";
                return false;
            }
            XmlReadingPass reading(lenient, /*guarded=*/true, kGpxFormat);
            streamed = GpxStreamReader(content, filePath, ellipsoid, reading).Read(file.get(), error, warning);
            if (streamed != GpxStreamReader::Result::kNotXml)
                break;
        }
        switch (streamed) {
        case GpxStreamReader::Result::kRefused: return false;
        case GpxStreamReader::Result::kOutOfMemory: break;
        case GpxStreamReader::Result::kNotXml:  // the lenient reading gives none
        case GpxStreamReader::Result::kFailed:
            RemoveAll();
            error_ = filePath + ": the file cannot be read";
            return false;
        case GpxStreamReader::Result::kShapeRefused:  // the overlay keeps what it held
            error_ = error;
            return false;
        case GpxStreamReader::Result::kRead:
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
            if (remember)
                SayIfSettingsNotSaved("GPX overlay settings", [&] { return SaveSettings(); });
            ReadDisplaySettings(filePath);
            return true;
        }
    } catch (const std::bad_alloc&) {
        // What was read of the file has gone with the reading; the overlay keeps what it held.
    }
    error_.clear();
    error_.append(filePath).append(kNoMemory).append(kFileKind.effect);
    return false;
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
    if (filePath.empty())
        return false;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        // Noted with why for whoever says it: which folder is missing, or what stands in its way.
        platform::NoteFailedSave(filePath, platform::SaveFailureReasonAt(filePath, ENOENT));
        return false;
    }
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
