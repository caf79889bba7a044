#pragma once
// How the exchange readers (GPX, KML and KMZ) hand a file to their parser, and how they read
// one that is not well-formed XML.
//
// A file is read strictly first: XML as it is written, in the encoding it declares (UTF-8,
// UTF-16, ISO 8859-1 or Windows-1252). A file that is not well-formed, declares entities, or
// holds elements inside one of its format's texts is read a second time leniently, as files of
// earlier versions and of common writers have always been read. Either reading gives a reader
// every text as UTF-8 of the characters the file holds (XmlFileAsUtf8): Windows-1252 bytes
// where UTF-8 is declared are their Windows-1252 characters, a file in UTF-16 its characters;
// a reader keeps them as the program holds texts through XmlTextAsHeld, the one step every
// reader takes. In the lenient reading an "&" that begins no reference XML defines (a bare
// "&", a declared entity's "&name;") is read as the character "&", so that no entity is ever
// expanded; a "<" that begins no tag ("Dries <0.5m", "Rocks <Keep clear") is read as the
// character "<"; and inside one of the format's texts (a name, a description) a tag that is
// none of the elements its records are made of ("Buoy <R>", "Pier </end>", "Note<br>next
// line", "Wreck <b>danger</b>") is text, as earlier versions wrote names. What follows the end
// of the document's root element (the NUL bytes a memory card leaves after a file, a stray
// end tag) is not read. Where the lenient reading meets what it cannot read past (the file cut
// off, a tag never closed, bytes of another file), the reader keeps every record that came
// before it, drops the record it stands in, and says it once with its line (XmlDamage).
//
// Comments and processing instructions are skipped wherever they stand: the text around one
// reads as one text.
#include <expat.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/XmlBounds.h"

// A text as either reading gives it (UTF-8) as the program holds texts (Windows-1252): the one
// step from a file's characters to a name, description or symbol, for every reader.
std::string XmlTextAsHeld(std::string_view utf8);

// The elements of a format the lenient reading tells apart (local names, in any case): those
// that hold a text a user wrote (a name, a description), and those its records are made of
// (a waypoint, a route, a placemark).
struct XmlFormat {
    constexpr XmlFormat() = default;
    constexpr XmlFormat(std::span<const std::string_view> textNames, std::span<const std::string_view> recordNames)
        : texts(textNames), records(recordNames), textSlots_(SlotsOf(textNames)), recordSlots_(SlotsOf(recordNames))
    {
    }

    std::span<const std::string_view> texts;
    std::span<const std::string_view> records;

    // Asked of every element the strict reading meets, so a name is looked up by its slot, not
    // compared with each of the format's names.
    bool IsText(std::string_view name) const { return Among(texts, textSlots_, LocalName(name)); }
    // A name as the parser gives it, looked at in one pass.
    bool IsText(const char* name) const
    {
        const char* local = name;
        const char* end = name;
        for (; *end != '\0'; ++end)
            if (*end == ':')
                local = end + 1;
        return Among(texts, textSlots_, std::string_view(local, static_cast<std::size_t>(end - local)));
    }
    bool IsRecord(std::string_view name) const { return Among(records, recordSlots_, LocalName(name)); }

    // A name without its namespace prefix ("DisplayColor" of "gpxx:DisplayColor").
    static constexpr std::string_view LocalName(std::string_view name)
    {
        const auto colon = name.rfind(':');
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }

private:
    static constexpr std::size_t kSlots = 64;
    // For each slot, 1 + the index of the first of the names in it; 0 for a slot none is in.
    using Slots = std::array<std::uint8_t, kSlots>;

    static constexpr char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
    static constexpr bool SameNoCase(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (Folded(a[i]) != Folded(b[i]))
                return false;
        return true;
    }
    // A name's slot, by its length and its first and last letters in either case, so that
    // names equal in any case share it.
    static constexpr std::size_t SlotOf(std::string_view name)
    {
        if (name.empty())
            return 0;
        const auto first = static_cast<unsigned char>(Folded(name.front()));
        const auto last = static_cast<unsigned char>(Folded(name.back()));
        return (name.size() * 31 + first * 7 + last) % kSlots;
    }
    static constexpr Slots SlotsOf(std::span<const std::string_view> names)
    {
        Slots table{};
        for (std::size_t i = names.size(); i-- > 0;)
            table[SlotOf(names[i])] = static_cast<std::uint8_t>(i < 255 ? i + 1 : 1);  // past 255: looked for from the first
        return table;
    }
    static constexpr bool Among(std::span<const std::string_view> names, const Slots& table, std::string_view local)
    {
        const std::size_t first = table[SlotOf(local)];
        if (first == 0)
            return false;
        for (std::size_t i = first - 1; i < names.size(); ++i)
            if (SameNoCase(names[i], local))
                return true;
        return false;
    }

    Slots textSlots_{};
    Slots recordSlots_{};
};

// What the lenient reading hands the parser: the file's bytes with every "&" that begins no
// reference XML defines written "&amp;" and every "<" that begins no markup written "&lt;"
// (inside a tag's quoted values too); inside comments, CDATA sections and processing
// instructions, where neither is markup, nothing changes. A "<" begins markup when a comment,
// section, declaration, instruction or end tag follows, or a start tag whole in its form (a
// name, then names each with "=" and a quoted value, then ">" or "/>"). Inside one of the
// format's texts, from its start tag to its end tag, a "<" begins markup only for a comment, a
// section, an instruction, the text's end tag or a tag of an element the format's records are
// made of (which ends the text there). No line end is added or taken, so lines are counted as
// in the file. Bytes at the end of a block that may begin markup wait for the next block; a
// start tag is looked at once, however many blocks it spans, and one longer than
// kMostXmlMarkupBytes is handed on as markup for the bounds to refuse.
class LenientXmlBytes {
public:
    explicit LenientXmlBytes(const XmlFormat& format = {}) : format_(format) {}
    void Pass(const char* data, std::size_t size, bool last, std::string& out);
    // The file's bytes waiting for the next block.
    std::string_view Held() const { return held_; }

private:
    // How far a start tag has been looked at, byte by byte.
    enum class Tag : std::uint8_t { kName, kBlank, kAttribute, kAfterAttribute, kEquals, kValue, kAfterValue, kSlash };
    // Whether the "<" at the start of `held_`'s rest `at` begins a start tag: 1 yes, 0 no, -1 not
    // yet told (more bytes are needed).
    int StartTag(std::string_view at, bool last);
    void PassTag(std::string_view tag, std::string& out);
    // Inside a text: what the "<" at the start of `at` begins, as TextMarkup says; -1 when more
    // bytes are needed to tell.
    enum class InText : std::uint8_t { kText, kMarkup, kEnd };
    int TextMarkup(std::string_view at, bool last, InText& what);

    const XmlFormat format_;
    std::string textEnd_;       // inside a text: its end tag's start ("</name"), else empty
    std::string held_;          // bytes of the file not yet passed on
    std::string_view closing_;  // the end of the comment, section or instruction read, if any
    std::size_t tagSeen_ = 0;   // bytes of the held start tag already looked at
    Tag tag_ = Tag::kName;
    char quote_ = 0;
};

// The lenient reading reads a file as the characters it holds, told by its first bytes as the
// parser tells them, and hands them on as UTF-8: a file in UTF-16 (either byte order, by its
// byte-order mark or by a first "<" of two bytes) as its characters; a file of bytes that
// declares ISO 8859-1 or Windows-1252 as Windows-1252 characters, byte for byte; any other
// file of bytes as UTF-8 where its bytes are UTF-8, and every other byte as its Windows-1252
// character (the bytes earlier versions wrote under a UTF-8 declaration). A UTF-8 byte-order
// mark is left out. Line ends stay where they are, so lines are counted as in the file. A
// unit the file's end cuts in half is left out.
class XmlFileAsUtf8 {
public:
    void Pass(const char* data, std::size_t size, bool last, std::string& out);

private:
    enum class Encoding : std::uint8_t { kUndecided, kBytes, kUtf16Le, kUtf16Be };
    enum class Bytes : std::uint8_t { kUndecided, kUtf8, kWindows1252 };
    void AddUnit(unsigned unit, std::string& out);
    void PassBytes(std::string_view bytes, bool last, std::string& out);

    Encoding encoding_ = Encoding::kUndecided;
    Bytes bytes_ = Bytes::kUndecided;
    std::string first_;        // the first bytes, while they do not yet tell the encoding
    std::string pending_;      // bytes that may begin a UTF-8 character the next block ends
    int oddByte_ = -1;         // the first byte of a unit the block before ended in
    unsigned highSurrogate_ = 0;
};

// Where the lenient reading stopped short of the file's end, as the reader tells it.
struct XmlDamage {
    std::uint64_t line = 0;   // 0: none
    bool cut = false;         // nothing but NUL bytes or blanks follows: the file ends there
    bool inMarkup = false;    // the end came inside a tag, comment or section
    std::string reason;       // the parser's words for what it met ("mismatched tag")
    const char* record = nullptr;  // the record it stood in, dropped ("track point"), if any

    explicit operator bool() const { return line > 0; }
    // One sentence (without the file's name): "the file ends at line 12 in the middle of a
    // track point, as a file does whose writer stopped while writing it: that track point is
    // left out and everything before it is loaded", or "the file cannot be read past line 40
    // (mismatched tag): the placemark there and everything after it are left out, and
    // everything before it is loaded".
    std::string Described() const;
};

// One reading of a document, strict or lenient: its parser, and the file's bytes handed to it
// a block at a time (held to the shape bounds first, when `guarded`).
class XmlReadingPass {
public:
    enum class Step {
        kGoing,          // more bytes are wanted
        kEnded,          // the document was read to its end (or past its root element)
        kStopped,        // the reader stopped the parser: its own state says why
        kNotWellFormed,  // error() and errorLine() say where (strict: read it leniently)
        kPastShape,      // a shape bound was passed: guard() says which
        kNoMemory,
    };

    // `format`: the elements of the format read, for the lenient reading's texts.
    XmlReadingPass(bool lenient, bool guarded, const XmlFormat& format = {});
    ~XmlReadingPass();
    XmlReadingPass(const XmlReadingPass&) = delete;
    XmlReadingPass& operator=(const XmlReadingPass&) = delete;

    // Null when the memory for it cannot be had.
    XML_Parser parser() const { return parser_; }
    bool lenient() const { return lenient_; }

    // How many bytes to read for the next block: a piece of markup begun and not ended is
    // handed at least as many bytes again at once, so that the parser reads it a few times,
    // not once a block.
    std::size_t WantBytes(std::size_t block) const;
    // Hands the next bytes of the file (`last` with its end) to the parser.
    Step Feed(const char* data, std::size_t size, bool last);
    // The bytes handed to the parser so far (after the lenient reading's changes).
    std::uint64_t BytesParsed() const { return parsed_; }

    // The reader says that the root element has ended: what follows it is not read.
    void RootEnded() { rootEnded_ = true; }
    // The strict reading met an entity declaration: the document is left to the lenient one.
    void EntityDeclared();
    // An element starts (its name as the parser gives it): false when the strict reading meets
    // it inside one of the format's texts, which leaves the document to the lenient reading,
    // where such markup is text ("Wreck <b>danger</b>" a name whole, not "Wreck").
    // Both are called for every element, so they are inline.
    bool ElementStarts(const char* name)
    {
        if (lenient_)
            return true;
        if (textDepth_ != 0) {
            EntityDeclared();  // left to the lenient reading likewise
            return false;
        }
        ++depth_;
        if (format_.IsText(name))
            textDepth_ = depth_;
        return true;
    }
    void ElementEnds()
    {
        if (depth_ == 0)
            return;
        if (textDepth_ == depth_)
            textDepth_ = 0;
        --depth_;
    }
    // Either reading met an attribute declaration (at the parser's line): the document is
    // refused as past its shape (XmlShapeGuard::BreachedAt), however its readers bound it.
    void AttributeDeclared();

    XML_Error error() const { return error_; }
    std::uint64_t errorLine() const { return errorLine_; }
    // After kNotWellFormed: nothing but NUL bytes and blanks came after the error so far (the
    // reader looks at the rest of the file with OnlyPadding).
    bool RestIsPadding() const { return restIsPadding_; }
    const XmlShapeGuard& guard() const { return guard_; }
    // After kNotWellFormed: the error stands inside a tag, comment or section.
    bool ErrorInMarkup() const { return inMarkup_; }

private:
    XML_Parser parser_ = nullptr;
    const bool lenient_;
    const bool guarded_;
    bool rootEnded_ = false;
    bool entity_ = false;
    bool attributeDeclared_ = false;
    XmlShapeGuard guard_;
    const XmlFormat format_;
    std::size_t depth_ = 0;      // of the elements open, in the strict reading
    std::size_t textDepth_ = 0;  // of the format's text open, 0 none
    XmlFileAsUtf8 decoder_;
    std::string decoded_;
    LenientXmlBytes escaper_{format_};
    std::string escaped_;
    std::uint64_t parsed_ = 0;
    XML_Error error_ = XML_ERROR_NONE;
    std::uint64_t errorLine_ = 0;
    bool restIsPadding_ = false;
    bool inMarkup_ = false;
};

// Whether a parser error met at the end of the file is the end cutting the document off
// (a tag, character or section left open, elements never closed).
bool EndsTheDocument(XML_Error error);
// Whether the end of a file cut off at `error` came inside a tag, comment or section.
bool CutInMarkup(XML_Error error, const XmlReadingPass& reading);
// Whether `bytes` hold nothing but NUL bytes and blanks: what a memory card keeps after a
// file whose writer stopped, or the end of a file cut off.
bool OnlyPadding(std::string_view bytes);
