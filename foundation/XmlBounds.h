#pragma once
// What an XML document from outside may ask of a streaming reader, whatever its bytes are
// within its file's limit: how deep its elements nest, how many there are, how long one piece
// of markup is (a tag with its attributes, a comment: the parser holds a piece whole until it
// ends) and how long an element text the reader keeps is. A document past one is refused by
// its reader, naming the file and the bound, before it takes more memory or time: nested
// elements cost the parser some hundred bytes a level, and a growing piece of markup is
// scanned again at every block read.
//
// No exchange file of the program's formats comes near them: a KML document of nested folders
// is some tens of levels deep, a file of a million placemarks holds a few million elements, a
// tag with its attributes is some hundreds of bytes and a name or a colour some tens.

#include <cstdint>
#include <string>

inline constexpr std::uint32_t kMostXmlDepth = 256;
inline constexpr std::uint64_t kMostXmlElements = std::uint64_t{1} << 23;
inline constexpr std::uint64_t kMostXmlTokenBytes = std::uint64_t{1} << 20;
inline constexpr std::uint64_t kMostXmlTextBytes = std::uint64_t{64} << 10;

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
        return heldBytes <= kMostXmlTokenBytes || Past(Bound::kToken);
    }
    // An element text being kept has grown to `bytes`.
    bool TextWithin(std::uint64_t bytes) { return bytes <= kMostXmlTextBytes || Past(Bound::kText); }

    bool Passed() const { return passed_ != Bound::kNone; }
    std::string Reason() const
    {
        switch (passed_) {
        case Bound::kDepth:
            return "nests its elements more than " + std::to_string(kMostXmlDepth) + " deep";
        case Bound::kElements:
            return "holds more than " + std::to_string(kMostXmlElements) + " elements";
        case Bound::kToken:
            return "holds a tag or comment longer than " + std::to_string(kMostXmlTokenBytes >> 20) + " MiB";
        case Bound::kText:
            return "holds an element text longer than " + std::to_string(kMostXmlTextBytes >> 10) + " KiB";
        case Bound::kNone:
            break;
        }
        return {};
    }

private:
    enum class Bound { kNone, kDepth, kElements, kToken, kText };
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
