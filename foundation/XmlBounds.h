#pragma once
// The shape every XML file the program reads keeps to, whatever its kind: how deep its elements
// nest, how long one piece of markup runs and how many attributes an element has. A parser
// keeps a frame for every element open, takes a piece of markup whole before it gives any of
// it, and looks up every attribute name it meets: a file within its byte limit but nested
// millions deep, holding one attribute of many megabytes or millions of attribute names would
// take gigabytes and minutes. No exchange file comes near these bounds (a GPX nests six deep,
// a KML some twenty; an element has a handful of attributes of some tens of bytes), so a file
// past one is refused by name before the parser gets the bytes that pass it.
//
// XmlShapeGuard looks at the bytes as they are handed to the parser, block after block, at a
// cost per byte that does not depend on what came before. It reads them in the file's own
// encoding, told as the parser tells it by the first bytes: UTF-16 in either byte order (by
// its byte-order mark, or by a first "<" of two bytes), else bytes in which "<", ">", quotes
// and line ends are themselves (UTF-8, with or without its byte-order mark, and the 8-bit
// encodings). Read as bytes, every "</" of a UTF-16 file would be a "<" and a NUL: a start.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

inline constexpr std::size_t kMostXmlDepth = 256;
// A start or end tag with its attributes, a comment, a processing instruction or a document
// type declaration. Texts and CDATA sections are given to a reader in pieces and are bounded
// by the file's limit alone.
inline constexpr std::size_t kMostXmlMarkupBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMostXmlAttributes = 256;          // in one element
inline constexpr std::size_t kMostXmlAttributeNames = 4096;     // different names in one file
// A reader that counts as its parser reports (XmlBounds below) also bounds how many elements a
// document holds: a file of a million placemarks holds a few million elements.
inline constexpr std::uint64_t kMostXmlElements = std::uint64_t{1} << 23;
// How much of one element text a reader keeps (a name, a description, a colour): a name is some
// tens of bytes, the longest notes a few kilobytes. A longer text is cut there, at the start of
// a character, and the reading goes on (XmlTextCuts): the file's records are the user's
// whatever one note holds, and a text of the file's size kept whole would take megabytes for
// every record that holds one.
inline constexpr std::uint64_t kMostXmlTextBytes = std::uint64_t{64} << 10;

// One element's text as a reader is handed it: whatever pieces its parser gives (plain text,
// each character reference, CDATA sections, a text split across blocks of the file), added in
// order, read as one text (UTF-8). A text longer than kMostXmlTextBytes keeps exactly its
// longest beginning of whole characters within the bound: once a piece is cut, nothing after
// it is taken, so that no character is lost from its middle and what follows kept.
class XmlElementText {
public:
    void Clear()
    {
        text_.clear();
        cut_ = false;
    }
    // Inline for the pieces within the bound, as nearly every piece a reader is handed is.
    void Add(std::string_view piece)
    {
        if (cut_)
            return;
        if (text_.size() + piece.size() <= kMostXmlTextBytes)
            text_.append(piece);
        else
            CutAtBound(piece);
    }
    const std::string& Text() const { return text_; }
    // Some of the text was left out.
    bool Cut() const { return cut_; }

private:
    void CutAtBound(std::string_view piece);

    std::string text_;
    bool cut_ = false;
};

// The texts of a file that a reader cut at kMostXmlTextBytes, said once, with the first of them.
class XmlTextCuts {
public:
    // A text was cut: `what` names it ("a waypoint's description"), `line` is where it
    // stands. Each text is to be told once, however many of its pieces were left out.
    void Cut(std::uint64_t line, std::string_view what)
    {
        if (count_++ == 0) {
            line_ = line;
            first_ = what;
        }
    }
    std::uint64_t Count() const { return count_; }
    explicit operator bool() const { return count_ > 0; }
    // One sentence, without the file's name: "a waypoint's description at line 3 is
    // longer than 64 KiB: its first 64 KiB are kept", or "3 texts are longer than 64 KiB: the
    // first 64 KiB of each are kept (the first, a waypoint's description, at line 3)".
    std::string Described() const;

private:
    std::uint64_t count_ = 0;
    std::uint64_t line_ = 0;
    std::string first_;
};

class XmlShapeGuard {
public:
    enum class Breach { kNone, kDepth, kMarkupLength, kAttributes, kAttributeNames, kAttributeDeclarations };

    // Looks at the next `size` bytes the parser is to get; false once a bound is passed (and
    // from then on), the bytes that pass it not to be parsed.
    bool Pass(const char* data, std::size_t size);

    Breach breach() const { return breach_; }
    // The line of the file (from 1) where the bound was passed, and how many bytes of the block
    // last looked at come before it (all of them while no bound is passed): those the parser
    // may still be given, to tell first whether the file is well-formed up to there.
    std::uint64_t breachLine() const { return breachLine_; }
    std::size_t breachOffset() const { return breachOffset_; }
    // What was passed, as a phrase: "elements nested more than 256 deep", ...
    std::string Described() const;

    // A bound only the parser sees, met at `line`: a document type declaration that declares
    // attributes (kAttributeDeclarations). The parser gives every element such a declaration
    // names every attribute it declares, defaults included, none of them written in the tag: a
    // few hundred kilobytes of declarations would have it add millions of attributes to every
    // waypoint or placemark, at a cost of declarations times elements, not of the file's bytes.
    // No device or program writes one into an exchange file, so the first attribute declared
    // refuses the file. From then on nothing more is passed.
    void BreachedAt(Breach breach, std::uint64_t line)
    {
        if (breach_ != Breach::kNone)
            return;
        breach_ = breach;
        breachLine_ = line;
        breachOffset_ = 0;
    }

    // Bytes of the piece of markup begun and not yet ended (0 in text): a parser that waits
    // for the whole piece is best handed at least as many more at once, so that it does not
    // read the piece again for every block.
    std::size_t OpenMarkupBytes() const
    {
        const std::size_t open = state_ == State::kText || state_ == State::kCdata ? 0 : markup_;
        // Counted as UTF-8: a character of one byte there is two in UTF-16.
        return encoding_ == Encoding::kUtf16Le || encoding_ == Encoding::kUtf16Be ? 2 * open : open;
    }

private:
    enum class Encoding : std::uint8_t { kUndecided, kBytes, kUtf16Le, kUtf16Be };
    enum class State : std::uint8_t { kText, kOpen, kBang, kStartTag, kEndTag, kInstruction, kComment, kCdata, kDeclaration };

    // Pass, the encoding told: bytes are looked at as they are, UTF-16 as its UTF-8.
    bool PassDecided(const char* data, std::size_t size);
    bool PassBytes(const char* data, std::size_t size);
    bool PassUtf16(const char* data, std::size_t size);
    bool Breached(Breach breach, const char* data, const char* at);
    void Step(char c);
    void StartTagByte(char c);
    void DeclarationByte(char c);

    Encoding encoding_ = Encoding::kUndecided;
    std::string first_;                // the first bytes, while they do not yet tell the encoding
    int oddByte_ = -1;                 // the first byte of a UTF-16 unit the block ended in
    std::string utf8_;                 // the UTF-16 block looked at, as UTF-8
    State state_ = State::kText;
    Breach breach_ = Breach::kNone;
    std::uint64_t breachLine_ = 0;
    std::size_t breachOffset_ = 0;
    std::uint64_t lines_ = 1;          // the line the block begins on
    std::size_t depth_ = 0;
    std::size_t markup_ = 0;           // bytes of the open piece of markup
    std::size_t attributes_ = 0;       // of the open start tag
    char quote_ = 0;                   // the quote of the value read, if any
    char previous_ = 0;                // the byte before, within the markup
    char beforePrevious_ = 0;
    std::string bang_;                 // what follows "<!" until it is told what it begins
    int brackets_ = 0;                 // of a declaration's internal subset
    bool nameEnded_ = true;            // the attribute name being read has ended
    std::uint64_t nameHash_ = 0;
    std::unordered_set<std::uint64_t> names_;
};

// Keeps count of a document's elements as its parser reports them. Each check is false once a
// bound is passed; Reason() then says which, as the end of a sentence naming the file ("nests
// its elements more than 256 deep").
class XmlBounds {
public:
    // An element starts; false when it lies deeper than kMostXmlDepth or is one too many.
    bool Enter()
    {
        if (++depth_ > kMostXmlDepth)
            return Past(Bound::kDepth);
        if (++elements_ > kMostXmlElements)
            return Past(Bound::kElements);
        return true;
    }
    void Leave()
    {
        if (depth_ > 0)
            --depth_;
    }
    // The bytes handed to the parser that it has not yet reported: the piece of markup it holds.
    bool TokenWithin(std::uint64_t heldBytes)
    {
        return heldBytes <= kMostXmlMarkupBytes || Past(Bound::kToken);
    }
    bool Passed() const { return passed_ != Bound::kNone; }
    std::string Reason() const
    {
        switch (passed_) {
        case Bound::kDepth:
            return "nests its elements more than " + std::to_string(kMostXmlDepth) + " deep";
        case Bound::kElements:
            return "holds more than " + std::to_string(kMostXmlElements) + " elements";
        case Bound::kToken:
            return "holds a tag or comment longer than " + std::to_string(kMostXmlMarkupBytes >> 20) + " MiB";
        case Bound::kNone:
            break;
        }
        return {};
    }

private:
    enum class Bound { kNone, kDepth, kElements, kToken };
    bool Past(Bound bound)
    {
        if (passed_ == Bound::kNone)
            passed_ = bound;
        return false;
    }

    std::uint32_t depth_ = 0;
    std::uint64_t elements_ = 0;
    Bound passed_ = Bound::kNone;
};
