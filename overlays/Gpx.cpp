#include "overlays/Gpx.h"

#include <expat.h>

#include <sys/mman.h>

#include <algorithm>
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
    return Utf8ToCp1252(Trimmed(raw));
}

// The bytes of a text the lenient reading gave as UTF-8, each byte of the file having been read
// as the character of its own number (ISO 8859-1).
std::string BytesOfLatin1(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            bytes.push_back(static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F)));
            ++i;
        } else {
            bytes.push_back(static_cast<char>(c));
        }
    }
    return bytes;
}

// The length of the reference XML defines at the start of `text` ("&amp;", "&#38;", "&#x26;"),
// 0 when it begins none, and npos when the text ends before that can be told.
std::size_t ReferenceLength(std::string_view text)
{
    constexpr std::size_t kLongest = 12;  // "&#x0010FFFF;"
    const auto semicolon = text.find(';');
    if (semicolon == std::string_view::npos || semicolon > kLongest)
        return semicolon == std::string_view::npos && text.size() <= kLongest ? std::string_view::npos : 0;
    const std::string_view body = text.substr(1, semicolon - 1);
    for (const std::string_view name : {"amp", "lt", "gt", "quot", "apos"})
        if (body == name)
            return semicolon + 1;
    if (body.size() >= 2 && body[0] == '#') {
        const bool hex = body[1] == 'x';
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](char c) {
                return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                           : std::isdigit(static_cast<unsigned char>(c)) != 0;
            }))
            return semicolon + 1;
    }
    return 0;
}

// Whether a "<" followed by `c` begins markup: a tag's name, an end tag, a comment, a section,
// a declaration or a processing instruction.
bool BeginsMarkup(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return std::isalpha(u) || u >= 0x80 || c == '_' || c == ':' || c == '/' || c == '!' || c == '?';
}

// What the lenient reading hands the parser: the file's bytes with every "&" that begins no
// reference XML defines (a bare "&", a declared entity's "&name;") written "&amp;", so that it
// reads as the character "&" and nothing is ever expanded, and every "<" that begins no
// markup written "&lt;"; inside comments, CDATA sections and processing instructions, where
// neither is markup, nothing changes. No line end is added
// or taken, so lines are counted as in the file. Bytes at the end of a block that may begin
// markup wait for the next block.
class AmpersandEscaper {
public:
    void Pass(const char* data, std::size_t size, bool last, std::string& out)
    {
        held_.append(data, size);
        out.clear();
        std::size_t i = 0;
        while (i < held_.size()) {
            const std::string_view rest(held_.data() + i, held_.size() - i);
            if (!closing_.empty()) {
                const auto end = rest.find(closing_);
                if (end == std::string_view::npos) {
                    // The last bytes may begin the end of the section.
                    const std::size_t safe =
                        last ? rest.size() : rest.size() - std::min(rest.size(), closing_.size() - 1);
                    out.append(rest.substr(0, safe));
                    i += safe;
                    break;
                }
                out.append(rest.substr(0, end + closing_.size()));
                i += end + closing_.size();
                closing_ = {};
                continue;
            }
            const auto mark = rest.find_first_of("<&");
            if (mark == std::string_view::npos) {
                out.append(rest);
                i = held_.size();
                break;
            }
            out.append(rest.substr(0, mark));
            i += mark;
            const std::string_view at = rest.substr(mark);
            if (at.front() == '<') {
                static constexpr std::string_view kSections[][2] = {
                    {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
                bool undecided = false, opened = false;
                for (const auto& section : kSections) {
                    if (!last && at.size() < section[0].size() && section[0].substr(0, at.size()) == at) {
                        undecided = true;
                        break;
                    }
                    if (at.substr(0, section[0].size()) == section[0]) {
                        out.append(section[0]);
                        i += section[0].size();
                        closing_ = section[1];
                        opened = true;
                        break;
                    }
                }
                if (undecided)
                    break;
                if (!opened) {
                    if (at.size() < 2 && !last)
                        break;  // the next byte tells
                    // A "<" that begins no tag (a blank, a digit or "=" after it), as earlier
                    // versions' writer left it in texts ("Dries <0.5m"), is the character "<".
                    out.append(at.size() >= 2 && BeginsMarkup(at[1]) ? "<" : "&lt;");
                    ++i;
                }
                continue;
            }
            const std::size_t length = ReferenceLength(at);
            if (length == std::string_view::npos && !last)
                break;
            if (length == 0 || length == std::string_view::npos) {
                out.append("&amp;");
                ++i;
            } else {
                out.append(at.substr(0, length));
                i += length;
            }
        }
        held_.erase(0, i);
    }

private:
    std::string held_;             // bytes of the file not yet passed on
    std::string_view closing_;     // the end of the comment, section or instruction read, if any
};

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
class GpxStreamReader : private ExpatEvents<GpxStreamReader> {
    friend class ExpatEvents<GpxStreamReader>;

public:
    // `lenient`: the second reading of a file the first found not well-formed XML, as such
    // files have always been read: every byte a character of its own, so that Windows-1252
    // bytes where UTF-8 is declared (or an encoding the parser lacks) are kept as they are and
    // taken as Windows-1252 where they are not UTF-8, and an "&" that begins no reference XML
    // defines read as the character "&" (AmpersandEscaper), so that no entity is ever
    // expanded. What is still not well-formed is refused, naming the file and the line.
    GpxStreamReader(GpxContent& content, const std::string& path, const CSpheroid& ellipsoid, bool lenient)
        : content_(content), path_(path), ellipsoid_(ellipsoid), lenient_(lenient)
    {
    }

    enum class Result { kRead, kNotXml, kRefused, kShapeRefused, kFailed, kOutOfMemory };

    // The file read from `file` (opened within the limit): kRead, with `error` empty or saying
    // why the file is not GPX or is refused for its shape; kNotXml, for the first reading, for
    // a file that is not well-formed XML or declares entities; kRefused when it grew past the
    // limit while read or holds more than the counts a GPX file may (the refusal said);
    // kShapeRefused, `error` saying why, when it nests deeper or holds longer markup or more
    // attributes than a GPX file may;
    // kFailed for a read error; kOutOfMemory when the memory its content needs cannot be had.
    Result Read(std::FILE* file, std::string& error, std::string& warning)
    {
        const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> owned(
            XML_ParserCreate(lenient_ ? "ISO-8859-1" : nullptr), &XML_ParserFree);
        XML_Parser parser = owned.get();
        if (!parser)
            return Result::kOutOfMemory;
        parser_ = parser;
        ConnectEvents(parser);
        // Entities a file declares are never expanded: the first reading leaves such a file to
        // the lenient one, where no reference reaches the parser.
        if (!lenient_)
            XML_SetEntityDeclHandler(parser, &GpxStreamReader::OnEntityDeclaration);
        std::uint64_t read = 0;
        std::string block, escaped;
        AmpersandEscaper escaper;
        XmlShapeGuard guard;
        for (;;) {
            // The parser takes a piece of markup whole, reading it again from its start each
            // time more bytes come: a piece begun and not ended is handed at least as many
            // bytes again at once, so that it is read a few times, not once a block.
            const std::size_t want = std::max(kBlock, guard.OpenMarkupBytes());
            if (lenient_)
                block.resize(want);
            void* buffer = lenient_ ? block.data() : XML_GetBuffer(parser, static_cast<int>(want));
            if (!buffer)
                return Result::kOutOfMemory;
            const std::size_t n = std::fread(buffer, 1, want, file);
            if (std::ferror(file))
                return Result::kFailed;
            read += n;
            if (read > kMostGpxBytes) {
                WithinReadLimit(path_, kFileSizeUnknown, kMostGpxBytes, kGpxFile);
                return Result::kRefused;
            }
            const bool last = n == 0;
            if (lenient_)
                escaper.Pass(block.data(), n, last, escaped);
            const char* const bytes = lenient_ ? escaped.data() : static_cast<const char*>(buffer);
            const bool within = guard.Pass(bytes, lenient_ ? escaped.size() : n);
            // Past a bound, what comes before it is parsed still: a file that is not
            // well-formed up to there is the lenient reading's to judge.
            const int size = static_cast<int>(within ? (lenient_ ? escaped.size() : n) : guard.breachOffset());
            const XML_Status status = lenient_ ? XML_Parse(parser, bytes, size, last && within)
                                               : XML_ParseBuffer(parser, size, last && within);
            if (status != XML_STATUS_OK) {
                if (outOfMemory_ || XML_GetErrorCode(parser) == XML_ERROR_NO_MEMORY)
                    return Result::kOutOfMemory;
                if (refused_)
                    return Result::kRefused;
                if (notGpx_)
                    break;
                if (last && EndsCut(XML_GetErrorCode(parser)))
                    break;
                if (!lenient_)
                    return Result::kNotXml;
                error_ = path_ + ": line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                         XML_ErrorString(XML_GetErrorCode(parser));
                break;
            }
            if (!within) {
                error = "The " + std::string(kGpxFile.name) + " \"" + path_ + "\" holds " + guard.Described() +
                        " (line " + std::to_string(guard.breachLine()) + "), more than a " +
                        std::string(kGpxFile.name) + " may hold: it is damaged or is no " +
                        std::string(kGpxFile.name) + ". " + std::string(kGpxFile.effect);
                return Result::kShapeRefused;
            }
            if (last)
                break;
        }
        error = error_;
        warning = Warning();
        return Result::kRead;
    }

private:
    static constexpr std::size_t kBlock = 1 << 16;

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
                if (ReadPosition(name, attributes, waypoint_.longitude, waypoint_.latitude) && Kept(true))
                    return Role::kWaypoint;
            } else if (Is(name, "rte") && Kept(false)) {
                route_ = std::make_unique<GpxRouteDef>();
                return Role::kRoute;
            } else if (Is(name, "trk") && Kept(false)) {
                track_ = std::make_unique<GpxTrackDef>();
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

    // A file whose end comes inside elements still open: a logger that lost power, a file
    // copied while it was written. The record the end cut off (a waypoint, a route or track
    // point) is left out; the routes and tracks it stood in keep what came before it, and the
    // cut is told once, in the warning. False when the error is no such end (or the file's
    // first element was not begun).
    bool EndsCut(XML_Error code)
    {
        if (roles_.empty() || (code != XML_ERROR_UNCLOSED_TOKEN && code != XML_ERROR_NO_ELEMENTS &&
                               code != XML_ERROR_PARTIAL_CHAR && code != XML_ERROR_UNCLOSED_CDATA_SECTION))
            return false;
        cutLine_ = Line();
        cutInMarkup_ = code != XML_ERROR_NO_ELEMENTS;
        while (!roles_.empty()) {
            const Role role = roles_.back();
            if (role == Role::kRoute || role == Role::kTrack) {
                textDepth_ = 0;
                End();
                continue;
            }
            if (!cutRecord_ && role == Role::kWaypoint)
                cutRecord_ = "waypoint";
            else if (!cutRecord_ && role == Role::kRoutePoint)
                cutRecord_ = "route point";
            else if (!cutRecord_ && role == Role::kTrackPoint)
                cutRecord_ = "track point";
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
            if (!trackPoints_.Add(trackPoint_)) {
                outOfMemory_ = true;
                XML_StopParser(parser_, XML_FALSE);
            }
            break;
        case Role::kTrack:
            trackPoints_.MoveTo(track_->points);
            ComputeTrackLegs(*track_, ellipsoid_);
            track_->show = true;
            content_.tracks.push_back(std::move(track_));
            break;
        default:
            break;
        }
    }

    void Finish(Field field, const std::string& text)
    {
        const std::string raw = lenient_ ? BytesOfLatin1(text) : text;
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
        if (cutLine_ > 0) {
            // The record cut off, or the tag cut off (a record's start tag leaves no record
            // begun), or only the end tags missing.
            const std::string cut = cutRecord_ ? std::string("a ") + cutRecord_ : cutInMarkup_ ? "a tag" : "";
            text = "the file ends at line " + std::to_string(cutLine_) +
                   (cut.empty() ? " before its end tags" : " in the middle of " + cut) +
                   ", as a file does whose writer stopped while writing it: " +
                   (cutRecord_     ? "that " + std::string(cutRecord_) + " is left out and everything before it is loaded"
                    : cutInMarkup_ ? std::string("what the tag begins is left out and everything before it is loaded")
                                   : std::string("everything in it is loaded"));
        }
        if (droppedPoints_ > 0)
            text += std::string(text.empty() ? "" : "; ") + std::to_string(droppedPoints_) + (droppedPoints_ == 1 ? " point" : " points") +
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
    int cutLine_ = 0;                  // the line the file ends on, inside elements still open
    const char* cutRecord_ = nullptr;  // the record the end cut off, if any
    bool cutInMarkup_ = false;         // the end cut a tag, comment or section off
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
        // A file that is not well-formed XML (bytes of Windows-1252 where UTF-8 is declared,
        // from programs that did not convert; a bare "&" or "<"; entities declared; an encoding
        // the parser lacks) is read again as such files have always been read, leniently, and
        // as it streams past like any other: never whole, nor into a parse tree of several
        // times its size.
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
            streamed = GpxStreamReader(content, filePath, ellipsoid, lenient).Read(file.get(), error, warning);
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
                SayIfSettingsNotSaved(SaveSettings(), "GPX overlay settings");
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
