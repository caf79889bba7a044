#include "overlays/Kml.h"

#include <expat.h>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "foundation/FileReadLimit.h"
#include "foundation/Unzipper.h"
#include "foundation/Utf8Text.h"
#include "foundation/XmlBounds.h"
#include "foundation/XmlLine.h"
#include "overlays/ExpatEvents.h"
#include "overlays/XmlReading.h"

namespace {

constexpr FileKind kKmzArchive{"KMZ archive",
                               "Nothing of it is shown; it stays in the list of KMZ files and the file is left as "
                               "it is."};

constexpr double kRadiansPerDegree = 0.017453292519943;

// What the documents of one archive may keep together (their styles, points, lines and polygons
// with their names and positions): half as much again as they may hold, which leaves the
// reading within twice their bytes. The shortest records keep more than their bytes (a
// position of four bytes, "0,0 ", is sixteen; a point of 43 bytes in a multi-geometry, 80), so
// a document of them is refused by this, naming it, where it would otherwise take up to four
// times its bytes; placemarks as programs write them keep less than half their bytes.
constexpr std::uint64_t kMostKeptBytes = kMaxKmlBytes + kMaxKmlBytes / 2;
// A coordinate tuple longer than this is no position (three numbers of some twenty digits).
constexpr std::size_t kLongestTuple = 128;
// The blocks a document is handed to the parser in: a piece of markup that grows past its
// bound is found within a block of it, and one within its bound is scanned a few times at most.
constexpr std::size_t kParseBlock = std::size_t{256} << 10;

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

// The element's name without a namespace prefix.
bool Is(const char* name, std::string_view wanted)
{
    std::string_view local = name;
    if (const auto colon = local.find(':'); colon != std::string_view::npos)
        local.remove_prefix(colon + 1);
    return EqualsNoCase(local, wanted);
}

std::string Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool ReadNumber(std::string_view field, double& value)
{
    const std::string text = Trimmed(field);
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// "longitude,latitude[,altitude]" in degrees. The altitude is optional in KML (GDAL and most
// programs leave it out for flat data); a tuple that is no position on the earth is refused.
bool ReadTuple(std::string_view tuple, tagXY& position)
{
    std::string_view fields[3];
    std::size_t count = 0, start = 0;
    for (;;) {
        const auto comma = tuple.find(',', start);
        if (count == 3)
            return false;
        fields[count++] = tuple.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    double lon = 0, lat = 0, altitude = 0;
    if (count < 2 || !ReadNumber(fields[0], lon) || !ReadNumber(fields[1], lat) ||
        (count == 3 && !ReadNumber(fields[2], altitude)))
        return false;
    if (std::fabs(lon) > 180.0 || std::fabs(lat) > 90.0)
        return false;
    position = {lon * kRadiansPerDegree, lat * kRadiansPerDegree};
    return true;
}

// The memory a text takes beyond its object: none while it fits the string itself.
std::uint64_t HeapOf(const std::string& text)
{
    return text.capacity() > 15 ? text.capacity() + 1 + 16 : 0;
}

std::atomic<std::uint64_t>& RecordsRelaid()
{
    static std::atomic<std::uint64_t> relaid{0};
    return relaid;
}

// Records as a document is read, in blocks of memory of their own that go back to the system
// each as soon as its records are moved into the object's arrays: a growing array would hold
// its old and new copies at once, and blocks taken from the heap would stay with the process
// after they were let go. The records are moved into the object's arrays once the document has
// been read whole; an array that must grow for them grows by half again at least, so that an
// archive of many small documents moves each record a few times, not once for every document
// after it.
template <class T>
class MappedBlocks {
public:
    MappedBlocks() = default;
    MappedBlocks(const MappedBlocks&) = delete;
    MappedBlocks& operator=(const MappedBlocks&) = delete;
    ~MappedBlocks() { Clear(); }

    // False when the memory cannot be had.
    bool Add(T&& record)
    {
        if (blocks_.empty() || used_ == kPerBlock) {
            void* memory = ::mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (memory == MAP_FAILED)
                return false;
            try {
                blocks_.push_back(static_cast<T*>(memory));
            } catch (const std::bad_alloc&) {
                ::munmap(memory, kBlockBytes);
                return false;
            }
            used_ = 0;
        }
        new (blocks_.back() + used_) T(std::move(record));
        ++used_;
        return true;
    }

    std::size_t size() const { return blocks_.empty() ? 0 : (blocks_.size() - 1) * kPerBlock + used_; }
    T& operator[](std::size_t i) { return blocks_[i / kPerBlock][i % kPerBlock]; }

    // Appends the records to `records` and lets every block go; throws std::bad_alloc (nothing
    // moved) when the array cannot have room for them.
    void MoveTo(std::vector<T>& records)
    {
        const std::size_t wanted = records.size() + size();
        if (wanted > records.capacity()) {
            RecordsRelaid() += records.size();
            records.reserve(std::max(wanted, records.capacity() + records.capacity() / 2));
        }
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            const std::size_t count = b + 1 == blocks_.size() ? used_ : kPerBlock;
            for (std::size_t i = 0; i < count; ++i) {
                records.push_back(std::move(blocks_[b][i]));
                blocks_[b][i].~T();
            }
            ::munmap(blocks_[b], kBlockBytes);
        }
        blocks_.clear();
        used_ = 0;
    }

    // Lets the records from `count` on go.
    void Truncate(std::size_t count)
    {
        while (size() > count) {
            blocks_.back()[--used_].~T();
            if (used_ == 0) {
                ::munmap(blocks_.back(), kBlockBytes);
                blocks_.pop_back();
                used_ = blocks_.empty() ? 0 : kPerBlock;
            }
        }
    }

    void Clear()
    {
        for (std::size_t b = 0; b < blocks_.size(); ++b) {
            const std::size_t count = b + 1 == blocks_.size() ? used_ : kPerBlock;
            for (std::size_t i = 0; i < count; ++i)
                blocks_[b][i].~T();
            ::munmap(blocks_[b], kBlockBytes);
        }
        blocks_.clear();
        used_ = 0;
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    static constexpr std::size_t kPerBlock = kBlockBytes / sizeof(T);
    std::vector<T*> blocks_;
    std::size_t used_ = 0;
};

// The positions of the line being read, in blocks of memory of their own as MappedBlocks keeps
// records, handed over as an array of their exact number at the line's end. The first block
// stays for the next line, so that a document of short lines maps none for each.
class PositionBlocks {
public:
    PositionBlocks() = default;
    PositionBlocks(const PositionBlocks&) = delete;
    PositionBlocks& operator=(const PositionBlocks&) = delete;
    ~PositionBlocks()
    {
        for (tagXY* block : blocks_)
            ::munmap(block, kBlockBytes);
    }

    // False when the memory cannot be had.
    bool Add(const tagXY& position)
    {
        if (count_ == blocks_.size() * kPerBlock) {
            void* memory = ::mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (memory == MAP_FAILED)
                return false;
            try {
                blocks_.push_back(static_cast<tagXY*>(memory));
            } catch (const std::bad_alloc&) {
                ::munmap(memory, kBlockBytes);
                return false;
            }
        }
        blocks_[count_ / kPerBlock][count_ % kPerBlock] = position;
        ++count_;
        return true;
    }

    bool empty() const { return count_ == 0; }

    // The positions, in order; throws std::bad_alloc (nothing taken) when there is no room.
    std::vector<tagXY> Take()
    {
        std::vector<tagXY> positions;
        positions.reserve(count_);
        for (std::size_t b = 0; b < blocks_.size() && b * kPerBlock < count_; ++b) {
            const std::size_t n = std::min(kPerBlock, count_ - b * kPerBlock);
            positions.insert(positions.end(), blocks_[b], blocks_[b] + n);
        }
        Clear();
        return positions;
    }

    void Clear()
    {
        for (std::size_t b = 1; b < blocks_.size(); ++b)
            ::munmap(blocks_[b], kBlockBytes);
        if (blocks_.size() > 1)
            blocks_.resize(1);
        count_ = 0;
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    static constexpr std::size_t kPerBlock = kBlockBytes / sizeof(tagXY);
    std::vector<tagXY*> blocks_;
    std::size_t count_ = 0;
};

// The elements of KML the lenient reading tells apart: those holding a text a user wrote, and
// those its placemarks, styles and geometries are made of.
constexpr std::string_view kKmlTexts[] = {"name", "description", "Snippet", "styleUrl", "address", "text"};
constexpr std::string_view kKmlRecords[] = {
    "kml",        "Document",   "Folder",    "Placemark",    "Style",           "StyleMap",        "LineStyle",
    "PolyStyle",  "IconStyle",  "LabelStyle", "BalloonStyle", "Point",          "LineString",      "LinearRing",
    "Polygon",    "MultiGeometry", "outerBoundaryIs", "innerBoundaryIs", "coordinates", "ExtendedData", "NetworkLink",
    "GroundOverlay"};
constexpr XmlFormat kKmlFormat{kKmlTexts, kKmlRecords};

// One KML document read as it streams past: nothing of it is held but the block being parsed
// and what its elements give, in blocks of their own until the document has been read whole,
// when they join the object's arrays. Each element costs what it costs wherever it stands.
//
// What is read, as the document's tree was always read: the styles that carry an id, the
// first line style's width and colour and the first polygon style's colour; the placemarks,
// with the first name and style URL directly in them (wherever they stand among its children)
// and every point, line string and linear ring below them (but not in their styles, extended
// data and descriptions), from the first coordinates directly in each. An element's text is
// all the text directly in it, whatever pieces it comes in: plain text, character references
// and CDATA sections read as one; comments and processing instructions are skipped. Blanks
// around a name or style URL are left out.
class KmlDocumentStream : private ExpatEvents<KmlDocumentStream> {
    friend class ExpatEvents<KmlDocumentStream>;

public:
    // kNotWellFormed: the strict reading found the document not well-formed XML; it is read
    // again leniently (XmlReading.h).
    enum class Outcome { kRead, kNotKml, kRefused, kNotWellFormed };

    // `kept`: what the archive's documents keep so far, held to kMostKeptBytes. `lenient`: the
    // second reading of a document the strict one found not well-formed.
    KmlDocumentStream(CKML& kml, std::uint64_t& kept, bool lenient)
        : kml_(kml), kept_(kept), keptBefore_(kept), reading_(lenient, /*guarded=*/false, kKmlFormat)
    {
    }
    KmlDocumentStream(const KmlDocumentStream&) = delete;
    KmlDocumentStream& operator=(const KmlDocumentStream&) = delete;

    // Hands the next piece of the document to the parser (`last` with the end of it); false
    // once the document is decided (not KML, or refused) and no more is wanted. Pieces as small
    // as an archive inflates are gathered into blocks first: the parser scans a piece of markup
    // that is not yet whole again at every call, so that a tag of a megabyte handed over in
    // pieces of two kilobytes would be scanned five hundred times.
    bool Feed(std::string_view piece, bool last)
    {
        if (finished_) {
            // Past a damage the rest of the document is only looked at: NUL bytes and blanks
            // alone make it a cut.
            if (damage_.cut)
                damage_.cut = OnlyPadding(piece);
            return !decided_;
        }
        if (decided_)
            return false;
        if (!parser_ && !Create())
            return false;
        for (;;) {
            std::string_view block;
            if (pending_.empty() && piece.size() >= kParseBlock) {
                block = piece.substr(0, kParseBlock);
                piece.remove_prefix(kParseBlock);
            } else {
                const std::size_t n = std::min(piece.size(), kParseBlock - pending_.size());
                pending_.append(piece.substr(0, n));
                piece.remove_prefix(n);
                if (pending_.size() < kParseBlock && !last)
                    return true;
                block = pending_;
            }
            const bool final = last && piece.empty();
            if (!Parse(block, final))
                return false;
            pending_.clear();
            if (finished_ && !final)
                return Feed(piece, last);  // past a damage: the rest is only looked at
            if (final) {
                finished_ = true;
                return true;
            }
            if (piece.empty())
                return true;
        }
    }

    // After the document's last piece (or when its reading stopped): kRead when it was read
    // whole, as KML, within every bound; what it holds has then joined the object.
    Outcome Finish()
    {
        if (refused_)
            return Drop(Outcome::kRefused);
        if (notWellFormed_)
            return Drop(Outcome::kNotWellFormed);
        if (!finished_ || !rootSeen_ || notKml_)
            return Drop(Outcome::kNotKml);
        const std::size_t styles = kml_.styles.size(), points = kml_.points.size(), lines = kml_.lines.size(),
                          polygons = kml_.polygons.size();
        try {
            styles_.MoveTo(kml_.styles);
            points_.MoveTo(kml_.points);
            lines_.MoveTo(kml_.lines);
            polygons_.MoveTo(kml_.polygons);
        } catch (const std::bad_alloc&) {
            kml_.styles.resize(styles);
            kml_.points.resize(points);
            kml_.lines.resize(lines);
            kml_.polygons.resize(polygons);
            Refuse("needs more memory than the program can have");
            return Drop(Outcome::kRefused);
        }
        return Outcome::kRead;
    }

    // Why the document was refused, the end of a sentence naming it.
    const std::string& Reason() const { return reason_; }
    // Where the lenient reading stopped short of the document's end, if it did.
    const XmlDamage& Damage() const { return damage_; }
    // The texts cut at their bound, if any.
    const XmlTextCuts& Cuts() const { return cuts_; }
    // Why a lenient reading found no KML document: the end of a sentence naming it.
    std::string NotKmlReason() const
    {
        if (rootSeen_ && notKml_)
            return "is no KML document: its first element is <" + rootName_ + ">";
        if (damage_)
            return "is no KML document: line " + std::to_string(damage_.line) + ": " + damage_.reason;
        return "is no KML document";
    }

private:
    enum class Role : std::uint8_t {
        kWalk, kSkip, kStyle, kLineStyle, kPolyStyle, kPlacemark, kGeometryWalk, kPoint, kLine, kRing, kCoordinates,
        kText
    };
    enum class Field : std::uint8_t { kName, kStyleUrl, kWidth, kLineColour, kPolygonColour };

    // One block to the parser; false (the document decided) when it stops.
    bool Parse(std::string_view block, bool final)
    {
        const XmlReadingPass::Step step = reading_.Feed(block.data(), block.size(), final);
        switch (step) {
        case XmlReadingPass::Step::kGoing:
        case XmlReadingPass::Step::kEnded: break;
        case XmlReadingPass::Step::kPastShape:
            // The reading is not guarded (the document's bounds are counted below): a bound only
            // the parser sees, attributes declared.
            Refuse("holds " + reading_.guard().Described() + " (line " + std::to_string(reading_.guard().breachLine()) +
                   ")");
            decided_ = true;
            return false;
        case XmlReadingPass::Step::kNoMemory:
            Refuse("needs more memory than the program can have");
            decided_ = true;
            return false;
        case XmlReadingPass::Step::kStopped:
            decided_ = true;
            return false;
        case XmlReadingPass::Step::kNotWellFormed:
            if (!reading_.lenient()) {
                notWellFormed_ = true;
                decided_ = true;
                return false;
            }
            StopAtDamage(final);
            return true;
        }
        const XML_Index reported = XML_GetCurrentByteIndex(parser_);
        if (reported >= 0 && !bounds_.TokenWithin(reading_.BytesParsed() - static_cast<std::uint64_t>(reported))) {
            Refuse(bounds_.Reason());
            decided_ = true;
            return false;
        }
        return true;
    }

    bool Create()
    {
        parser_ = reading_.parser();
        if (!parser_) {
            Refuse("needs more memory than the program can have");
            decided_ = true;
            return false;
        }
        ConnectEvents(reading_);
        return true;
    }

    // Where the lenient reading meets what it cannot read past (the document cut off, bytes
    // that are no XML): the placemark it stands in is left out, with whatever of it was read,
    // and everything before it is kept. The rest of the document is only looked at.
    void StopAtDamage(bool final)
    {
        const XML_Error code = reading_.error();
        damage_.line = std::max<std::uint64_t>(reading_.errorLine(), 1);
        damage_.reason = XML_ErrorString(code);
        damage_.cut = (final && EndsTheDocument(code)) || reading_.RestIsPadding();
        damage_.inMarkup = damage_.cut && CutInMarkup(code, reading_);
        if (std::find(roles_.begin(), roles_.end(), Role::kPlacemark) != roles_.end()) {
            damage_.record = "placemark";
            points_.Truncate(placemarkPoints_);
            lines_.Truncate(placemarkLines_);
            polygons_.Truncate(placemarkPolygons_);
        }
        linePoints_.Clear();
        roles_.clear();
        textDepth_ = 0;
        finished_ = true;
    }

    static KmlDocumentStream& Of(void* data) { return *static_cast<KmlDocumentStream*>(data); }
    // The parser is C: nothing may be thrown through it. Memory that cannot be had refuses the
    // document like any other bound.
    template <class Step>
    static void Guarded(void* data, Step step)
    {
        KmlDocumentStream& self = Of(data);
        try {
            step(self);
        } catch (const std::bad_alloc&) {
            self.Stop("needs more memory than the program can have");
        }
    }
    void Refuse(const std::string& reason)
    {
        if (!refused_)
            reason_ = reason;
        refused_ = true;
    }
    void Stop(const std::string& reason)
    {
        Refuse(reason);
        XML_StopParser(parser_, XML_FALSE);
    }
    Outcome Drop(Outcome outcome)
    {
        styles_.Clear();
        points_.Clear();
        lines_.Clear();
        polygons_.Clear();
        kept_ = keptBefore_;
        return outcome;
    }
    // False (the document refused) once the archive's documents would keep more than their bound.
    bool Keep(std::uint64_t bytes)
    {
        kept_ += bytes;
        if (kept_ <= kMostKeptBytes)
            return true;
        Stop("holds more points, lines and polygons than " + std::to_string(kMostKeptBytes >> 20) +
             " MiB of memory keeps");
        return false;
    }
    template <class T>
    void Add(MappedBlocks<T>& records, T&& record, std::uint64_t bytes)
    {
        if (Keep(bytes) && !records.Add(std::move(record)))
            Stop("needs more memory than the program can have");
    }

    void Start(const char* name, const char** attributes)
    {
        if (textDepth_ != 0 && tuples_)
            EndTuple();  // an element inside the coordinates ends the tuple before it
        if (!bounds_.Enter()) {
            Stop(bounds_.Reason());
            return;
        }
        if (roles_.empty()) {
            rootSeen_ = true;
            if (!Is(name, "kml")) {
                rootName_ = std::string(name).substr(0, 40);
                notKml_ = true;
                XML_StopParser(parser_, XML_FALSE);
                return;
            }
            roles_.push_back(Role::kWalk);
            return;
        }
        roles_.push_back(RoleOf(roles_.back(), name, attributes));
    }

    Role RoleOf(Role parent, const char* name, const char** attributes)
    {
        switch (parent) {
        case Role::kWalk:
            if (Is(name, "Style") && Id(attributes)) {
                style_ = KMLStyleDef();
                style_.id = XmlTextAsHeld(Id(attributes));
                styleRead_ = lineStyleSeen_ = polyStyleSeen_ = false;
                return Role::kStyle;
            }
            if (Is(name, "Placemark")) {
                placemarkName_.clear();
                placemarkStyleUrl_.clear();
                nameSeen_ = styleUrlSeen_ = false;
                placemarkPoints_ = points_.size();
                placemarkLines_ = lines_.size();
                placemarkPolygons_ = polygons_.size();
                return Role::kPlacemark;
            }
            return Role::kWalk;
        case Role::kStyle:
            if (Is(name, "LineStyle") && !lineStyleSeen_) {
                lineStyleSeen_ = true;
                widthSeen_ = lineColourSeen_ = false;
                return Role::kLineStyle;
            }
            if (Is(name, "PolyStyle") && !polyStyleSeen_) {
                polyStyleSeen_ = true;
                polygonColourSeen_ = false;
                return Role::kPolyStyle;
            }
            return Role::kSkip;
        case Role::kLineStyle:
            if (Is(name, "width") && !widthSeen_) {
                widthSeen_ = true;
                return Capture(Field::kWidth);
            }
            if (Is(name, "color") && !lineColourSeen_) {
                lineColourSeen_ = true;
                return Capture(Field::kLineColour);
            }
            return Role::kSkip;
        case Role::kPolyStyle:
            if (Is(name, "color") && !polygonColourSeen_) {
                polygonColourSeen_ = true;
                return Capture(Field::kPolygonColour);
            }
            return Role::kSkip;
        case Role::kPlacemark:
            if (Is(name, "name") && !nameSeen_) {
                nameSeen_ = true;
                return Capture(Field::kName);
            }
            if (Is(name, "styleUrl") && !styleUrlSeen_) {
                styleUrlSeen_ = true;
                return Capture(Field::kStyleUrl);
            }
            return GeometryRole(name);
        case Role::kGeometryWalk:
            return GeometryRole(name);
        case Role::kPoint:
        case Role::kLine:
        case Role::kRing:
            if (Is(name, "coordinates") && !coordinatesSeen_) {
                coordinatesSeen_ = true;
                tuple_.clear();
                tupleTooLong_ = false;
                StartText(/*tuples=*/true);
                return Role::kCoordinates;
            }
            return Role::kSkip;
        case Role::kSkip:
        case Role::kCoordinates:
        case Role::kText:
            return Role::kSkip;
        }
        return Role::kSkip;
    }

    static const char* Id(const char** attributes)
    {
        for (const char** a = attributes; a && a[0]; a += 2)
            if (std::string_view(a[0]) == "id")
                return a[1];
        return nullptr;
    }

    Role GeometryRole(const char* name)
    {
        if (Is(name, "Style") || Is(name, "ExtendedData") || Is(name, "description"))
            return Role::kSkip;
        if (Is(name, "Point"))
            geometry_ = Role::kPoint;
        else if (Is(name, "LineString"))
            geometry_ = Role::kLine;
        else if (Is(name, "LinearRing"))
            geometry_ = Role::kRing;
        else
            return Role::kGeometryWalk;
        coordinatesSeen_ = false;
        positions_ = 0;
        linePoints_.Clear();
        return geometry_;
    }

    Role Capture(Field field)
    {
        field_ = field;
        textLine_ = XML_GetCurrentLineNumber(parser_);
        StartText(/*tuples=*/false);
        return Role::kText;
    }

    // What a text is, for the sentence that says it was cut.
    static const char* FieldNamed(Field field)
    {
        switch (field) {
        case Field::kName: return "a placemark's name";
        case Field::kStyleUrl: return "a placemark's style URL";
        case Field::kWidth: return "a line style's width";
        case Field::kLineColour: return "a line style's colour";
        case Field::kPolygonColour: return "a polygon style's colour";
        }
        return "a text";
    }

    void StartText(bool tuples)
    {
        text_.Clear();
        tuples_ = tuples;
        textDepth_ = roles_.size() + 1;
    }

    void AddText(const char* text, std::size_t length)
    {
        if (textDepth_ != roles_.size())
            return;
        if (!tuples_) {
            // A text is kept to the bound every format's texts keep to: a longer one is cut there.
            text_.Add(std::string_view(text, length));
            return;
        }
        // Coordinates are taken tuple by tuple as they stream past, whatever pieces they come in.
        for (std::size_t i = 0; i < length && !refused_; ++i) {
            const char c = text[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                EndTuple();
                continue;
            }
            if (tuple_.size() < kLongestTuple)
                tuple_.push_back(c);
            else
                tupleTooLong_ = true;
        }
    }

    void EndTuple()
    {
        if (!tuple_.empty() && !tupleTooLong_) {
            tagXY position;
            if (ReadTuple(tuple_, position))
                TakePosition(position);
        }
        tuple_.clear();
        tupleTooLong_ = false;
    }

    void TakePosition(const tagXY& position)
    {
        if (geometry_ == Role::kPoint) {
            if (positions_++ == 0)
                pointAt_ = position;
            return;
        }
        if (Keep(sizeof(tagXY)) && !linePoints_.Add(position))
            Stop("needs more memory than the program can have");
    }

    void End()
    {
        if (roles_.empty())
            return;
        bounds_.Leave();
        const Role role = roles_.back();
        if (textDepth_ == roles_.size()) {
            if (tuples_) {
                EndTuple();
            } else {
                if (text_.Cut())
                    cuts_.Cut(textLine_, FieldNamed(field_));
                if (role == Role::kText)
                    Finish(field_, text_.Text());
            }
            textDepth_ = 0;
        }
        roles_.pop_back();
        switch (role) {
        case Role::kStyle:
            // A style of icons or labels only says nothing the chart draws.
            if (styleRead_)
                Add(styles_, std::move(style_), sizeof(KMLStyleDef) + HeapOf(style_.id));
            break;
        case Role::kPoint:
            // A point without a position is left out rather than shown at 0, 0.
            if (positions_ == 1)
                Add(points_, KMLPointDef{{}, {}, pointAt_.x, pointAt_.y}, sizeof(KMLPointDef));
            break;
        case Role::kLine:
        case Role::kRing:
            if (!linePoints_.empty()) {
                KMLLineDef line{{}, {}, linePoints_.Take()};
                Add(role == Role::kLine ? lines_ : polygons_, std::move(line), sizeof(KMLLineDef) + 16);
            }
            linePoints_.Clear();
            break;
        case Role::kPlacemark:
            NamePlacemark();
            break;
        default:
            break;
        }
    }

    // Every geometry of the placemark gets its name and style URL, wherever they stood in it.
    void NamePlacemark()
    {
        if (placemarkName_.empty() && placemarkStyleUrl_.empty())
            return;
        const std::uint64_t each = HeapOf(placemarkName_) + HeapOf(placemarkStyleUrl_);
        const auto name = [&](auto& records, std::size_t from) {
            for (std::size_t i = from; i < records.size() && !refused_; ++i) {
                if (!Keep(each))
                    return;
                records[i].name = placemarkName_;
                records[i].styleUrl = placemarkStyleUrl_;
            }
        };
        name(points_, placemarkPoints_);
        name(lines_, placemarkLines_);
        name(polygons_, placemarkPolygons_);
    }

    void Finish(Field field, const std::string& text)
    {
        switch (field) {
        case Field::kName: placemarkName_ = Lower(XmlTextAsHeld(Trimmed(text))); break;
        case Field::kStyleUrl: placemarkStyleUrl_ = Lower(XmlTextAsHeld(Trimmed(text))); break;
        case Field::kWidth:
            style_.lineWidth = std::atoi(Trimmed(text).c_str());
            styleRead_ = true;
            break;
        case Field::kLineColour: styleRead_ = ParseKmlColour(text, style_.lineColour) || styleRead_; break;
        case Field::kPolygonColour: styleRead_ = ParseKmlColour(text, style_.polygonColour) || styleRead_; break;
        }
    }

    CKML& kml_;
    std::uint64_t& kept_;
    const std::uint64_t keptBefore_;
    XmlReadingPass reading_;
    XML_Parser parser_ = nullptr;
    XmlBounds bounds_;
    std::string pending_;  // pieces gathered into the next block
    bool decided_ = false, finished_ = false, rootSeen_ = false, notKml_ = false, refused_ = false,
         notWellFormed_ = false;
    std::string reason_, rootName_;
    XmlDamage damage_;
    XmlTextCuts cuts_;

    std::vector<Role> roles_;
    // The element text being read: where (textDepth_, the depth of its element), what it is for.
    std::size_t textDepth_ = 0;
    Field field_ = Field::kName;
    XmlElementText text_;
    bool tuples_ = false;
    std::uint64_t textLine_ = 0;  // where it begins
    std::string tuple_;
    bool tupleTooLong_ = false;

    KMLStyleDef style_;
    bool styleRead_ = false, lineStyleSeen_ = false, polyStyleSeen_ = false, widthSeen_ = false,
         lineColourSeen_ = false, polygonColourSeen_ = false;
    std::string placemarkName_, placemarkStyleUrl_;
    bool nameSeen_ = false, styleUrlSeen_ = false;
    std::size_t placemarkPoints_ = 0, placemarkLines_ = 0, placemarkPolygons_ = 0;
    Role geometry_ = Role::kPoint;
    bool coordinatesSeen_ = false;
    std::size_t positions_ = 0;
    tagXY pointAt_;
    PositionBlocks linePoints_;

    MappedBlocks<KMLStyleDef> styles_;
    MappedBlocks<KMLPointDef> points_;
    MappedBlocks<KMLLineDef> lines_;
    MappedBlocks<KMLPolygonDef> polygons_;
};

std::string NotEnoughMemory(const std::string& path)
{
    return "The KMZ archive \"" + path + "\" is not shown: reading it needs more memory than the program can have.";
}

}  // namespace

namespace {

using Outcome = KmlDocumentStream::Outcome;

// One document read strictly, and read again leniently when the strict reading finds it not
// well-formed XML: `source(stream, lenient)` hands the document's pieces to the stream and
// says whether it could give them all. `stream` is the reading that decided.
template <class Source>
Outcome ReadKmlDocument(CKML& kml, std::uint64_t& kept, std::unique_ptr<KmlDocumentStream>& stream, bool& whole,
                        Source&& source)
{
    Outcome outcome = Outcome::kNotWellFormed;
    for (const bool lenient : {false, true}) {
        stream = std::make_unique<KmlDocumentStream>(kml, kept, lenient);
        whole = source(*stream, lenient);
        outcome = stream->Finish();
        if (outcome != Outcome::kNotWellFormed)
            break;
    }
    return outcome;
}

}  // namespace

bool CKML::ReadDocument(std::string_view text)
{
    std::uint64_t kept = 0;
    std::unique_ptr<KmlDocumentStream> stream;
    bool whole = false;
    const Outcome outcome = ReadKmlDocument(*this, kept, stream, whole, [&](KmlDocumentStream& reading, bool) {
        reading.Feed(text, true);
        return true;
    });
    if (outcome == Outcome::kRefused) {
        refusals = "The KML document " + stream->Reason() + ".";
        pastBound = true;
    } else if (outcome == Outcome::kRead && stream->Damage()) {
        refusals = "The KML document: " + stream->Damage().Described() + ".";
    }
    if (outcome == Outcome::kRead && stream->Cuts())
        refusals += (refusals.empty() ? "" : "\n") + std::string("The KML document: ") + stream->Cuts().Described() + ".";
    return outcome == Outcome::kRead;
}

bool CKML::ReadDocumentFile(const std::string& filePath, const FileKind& kind)
{
    RemoveAll();
    refusals.clear();
    pastBound = false;
    path = filePath;
    try {
        std::uint64_t kept = 0;
        std::unique_ptr<KmlDocumentStream> stream;
        bool whole = false;
        const Outcome outcome = ReadKmlDocument(*this, kept, stream, whole, [&](KmlDocumentStream& reading, bool) {
            const ReadingFile file = OpenFileWithin(filePath, kMaxKmlBytes, kind);
            if (!file)
                return false;
            std::string block(kParseBlock, '\0');
            std::uint64_t read = 0;
            for (;;) {
                const std::size_t n = std::fread(block.data(), 1, block.size(), file.get());
                if (std::ferror(file.get()))
                    return false;
                read += n;
                if (read > kMaxKmlBytes) {
                    WithinReadLimit(filePath, kFileSizeUnknown, kMaxKmlBytes, kind);
                    return false;
                }
                if (!reading.Feed(std::string_view(block.data(), n), n == 0) || n == 0)
                    return true;
            }
        });
        if (!whole) {
            RemoveAll();
            return false;
        }
        const std::string named = "The " + std::string(kind.name) + " \"" + filePath + "\" ";
        if (outcome == Outcome::kRefused) {
            refusals = named + stream->Reason() + ". " + std::string(kind.effect);
            pastBound = true;
        } else if (outcome == Outcome::kNotKml) {
            refusals = named + stream->NotKmlReason() + ". " + std::string(kind.effect);
        } else if (stream->Damage()) {
            refusals = named + (HasObjects() ? "is read as far as it can be: " : "shows nothing: ") +
                       stream->Damage().Described() + ".";
        } else if (!HasObjects()) {
            refusals = named + "holds no point, line or polygon.";
        }
        if (outcome == Outcome::kRead && HasObjects() && stream->Cuts())
            refusals += std::string(refusals.empty() ? "" : "\n") + "The " + std::string(kind.name) + " \"" + filePath +
                        "\": " + stream->Cuts().Described() + ".";
        return outcome == Outcome::kRead && HasObjects();
    } catch (const std::bad_alloc&) {
        RemoveAll();
        refusals = "The " + std::string(kind.name) + " \"" + filePath +
                   "\" needs more memory than the program can have. " + std::string(kind.effect);
        pastBound = true;
        return false;
    }
}

bool CKML::Read(const std::string& archivePath)
{
    RemoveAll();
    refusals.clear();
    pastBound = false;
    path = archivePath;
    try {
        return ReadArchive(archivePath);
    } catch (const std::bad_alloc&) {
        // Whatever could not be had, the archive is refused like any other: the program goes on.
        RemoveAll();
        refusals = NotEnoughMemory(archivePath);
        pastBound = true;
        return false;
    }
}

bool CKML::ReadArchive(const std::string& archivePath)
{
    CUnzipper archive;
    archive.SetArchiveKind(kKmzArchive);
    if (!archive.Open(archivePath)) {
        // An archive refused for its size has been named by its refusal already.
        if (archive.Refused())
            return false;
        refusals = EndsWithNoCase(archivePath, ".kml")
                       ? "The KML file \"" + archivePath +
                             "\" is not shown: KML files are shown only inside a KMZ archive (a zip archive of KML "
                             "files)."
                       : "The KMZ archive \"" + archivePath + "\" is not shown: it is not a zip archive, or it "
                                                              "cannot be read.";
        return false;
    }
    // One budget for the archive, however many entries its directory lists; an entry whose
    // data overlap another's is refused by the reader.
    archive.SetContentLimit(kMaxKmlBytes);
    archive.SetArchiveBudget(kMaxKmlBytes);
    // The KML files at the top level, in the order of their names (letter case ignored). Each
    // is parsed as it inflates, so that nothing of a document is held but what it gives.
    std::vector<std::pair<std::string, CUnzipper::EntryPosition>> documents;
    do {
        UnzipEntryInfo info;
        CUnzipper::EntryPosition at;
        if (!archive.GetFileInfo(info) || info.isFolder || !EndsWithNoCase(info.fileName, ".kml") ||
            info.fileName.find_first_of("/\\") != std::string::npos || !archive.GetEntryPosition(at))
            continue;
        documents.emplace_back(info.fileName, at);
    } while (archive.GotoNextFile());
    std::stable_sort(documents.begin(), documents.end(),
                     [](const auto& a, const auto& b) { return Lower(a.first) < Lower(b.first); });
    // What was refused is said once for the archive, naming each entry (the first few of an
    // archive that lists thousands).
    constexpr std::size_t kEntriesNamed = 5;
    std::size_t refused = 0, damaged = 0, cut = 0;
    std::string damages, cuts, notKml;
    std::uint64_t kept = 0;
    std::uint64_t budget = kMaxKmlBytes;
    for (const auto& document : documents) {
        std::unique_ptr<KmlDocumentStream> stream;
        bool read = false;
        const Outcome outcome = ReadKmlDocument(*this, kept, stream, read, [&](KmlDocumentStream& reading, bool lenient) {
            // The lenient reading inflates the entry again: the budget grows by what the
            // strict one took of it.
            std::uint64_t inflated = 0;
            if (lenient)
                archive.SetArchiveBudget(budget);
            const bool whole = archive.GoToEntry(document.second) &&
                               archive.ReadCurrentFileInPieces([&](std::string_view piece, std::uint64_t) {
                                   inflated += piece.size();
                                   return reading.Feed(piece, false);
                               });
            if (whole)
                reading.Feed({}, true);
            if (!lenient)
                budget += inflated;
            return whole;
        });
        // A document refused by the stream says why; one that is no KML is passed over (and
        // named when the archive shows nothing); one the archive could not give whole says the
        // archive's reason; one read as far as it can be says where it stops.
        std::string reason;
        if (outcome == Outcome::kRefused) {
            reason = "The entry \"" + document.first + "\" " + stream->Reason() + ".";
            pastBound = true;
        } else if (!read && !archive.LastError().empty()) {
            reason = archive.LastError();
        } else if (!read && outcome != Outcome::kNotKml) {
            reason = "The entry \"" + document.first + "\" cannot be read.";
        } else if (outcome == Outcome::kNotKml && notKml.empty()) {
            notKml = "\nThe entry \"" + document.first + "\" " + stream->NotKmlReason() + ".";
        } else if (outcome == Outcome::kRead && stream->Damage() && ++damaged <= kEntriesNamed) {
            damages += "\nThe entry \"" + document.first + "\": " + stream->Damage().Described() + ".";
        }
        if (outcome == Outcome::kRead && stream->Cuts() && ++cut <= kEntriesNamed)
            cuts += "\nThe entry \"" + document.first + "\": " + stream->Cuts().Described() + ".";
        if (reason.empty())
            continue;
        if (++refused <= kEntriesNamed)
            refusals += "\n" + reason;
    }
    const std::string named = "The KMZ archive \"" + archivePath + "\" is ";
    if (refused > kEntriesNamed)
        refusals += "\n" + std::to_string(refused - kEntriesNamed) + " more entries were not read.";
    if (damaged > kEntriesNamed)
        damages += "\n" + std::to_string(damaged - kEntriesNamed) + " more entries were read as far as they can be.";
    if (refused > 0)
        refusals = named + (HasObjects() ? "shown without what these entries hold:" : "not shown: these entries cannot be read:") +
                   refusals;
    if (damaged > 0)
        refusals += (refused > 0 ? "\n" : "") + named +
                    (HasObjects() ? "shown as far as its entries can be read:" : "not shown:") + damages;
    else if (refused == 0 && !HasObjects())
        refusals = named + "not shown: no KML file at its top level holds a point, line or polygon." + notKml;
    if (cut > kEntriesNamed)
        cuts += "\n" + std::to_string(cut - kEntriesNamed) + " more entries hold texts cut so.";
    if (cut > 0 && HasObjects())
        refusals += (refusals.empty() ? "" : "\n") + named + "shown with texts cut at their bound:" + cuts;
    return HasObjects();
}

void CKML::RemoveAll()
{
    styles.clear();
    points.clear();
    lines.clear();
    polygons.clear();
}

std::uint64_t KmlRecordsRelaid() { return RecordsRelaid().load(); }

KMLStyleDef CKML::GetStyle(std::string_view url) const
{
    if (!url.empty() && url.front() == '#')
        url.remove_prefix(1);
    for (const KMLStyleDef& style : styles)
        if (EqualsNoCase(style.id, url))
            return style;
    return DefaultStyle();
}

CKMLFileList::CKMLFileList()
{
    files.AddFileType("KMZ");
    files.Load("KMZ Files");
}

void CKMLFileList::RemoveAll()
{
    if (!empty())
        changed = true;
    clear();
}

bool CKMLFileList::Reload()
{
    RemoveAll();
    refusals_.clear();
    files.Load("KMZ Files");
    for (const std::string& archive : files) {
        try {
            auto kml = std::make_unique<CKML>();
            const bool any = kml->Read(archive);
            if (!kml->refusals.empty())
                refusals_.push_back(kml->refusals);
            if (any)
                push_back(std::move(kml));
        } catch (const std::bad_alloc&) {
            refusals_.push_back(NotEnoughMemory(archive));
        }
    }
    changed = !empty();
    return changed;
}

CKMLFileList& GetKmlFileList()
{
    static CKMLFileList list;
    return list;
}
