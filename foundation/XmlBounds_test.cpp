// The shape bounds of XML files: documents within them pass however they are cut into blocks,
// whatever markup they use and whatever their encoding, and each bound is told at the line
// that passes it.
#include "foundation/XmlBounds.h"

#include <gtest/gtest.h>

#include "tests/support/Utf16Text.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using quorl::test::Utf16Bytes;

std::string Repeated(const std::string& unit, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += unit;
    return text;
}

// The guard's verdict on `text` handed over in blocks of `block` bytes.
XmlShapeGuard Guarded(const std::string& text, std::size_t block)
{
    XmlShapeGuard guard;
    for (std::size_t at = 0; at < text.size() && guard.Pass(text.data() + at, std::min(block, text.size() - at));)
        at += block;
    return guard;
}

// The encodings a document is tried in: as it is, behind UTF-8's byte-order mark, and in
// UTF-16 of both byte orders with and without the mark.
std::vector<std::pair<std::string, std::string>> Encodings(const std::string& text)
{
    return {{"UTF-8", text},
            {"UTF-8 marked", "\xEF\xBB\xBF" + text},
            {"UTF-16LE marked", Utf16Bytes(text, true, true)},
            {"UTF-16BE marked", Utf16Bytes(text, false, true)},
            {"UTF-16LE", Utf16Bytes(text, true, false)},
            {"UTF-16BE", Utf16Bytes(text, false, false)}};
}

}  // namespace

TEST(XmlBounds, DocumentsWithinTheBoundsPassInBlocksOfAnySize)
{
    const std::string within[] = {
        // nested to the bound, and again after the elements closed
        Repeated("<a>", kMostXmlDepth) + Repeated("</a>", kMostXmlDepth) + Repeated("<b>", kMostXmlDepth),
        // empty elements do not nest
        "<g>" + Repeated("<e x='1'/>", 10 * kMostXmlDepth) + "</g>",
        // markup characters where they are no markup
        "<g a='>\"<' b=\">'/\"><!-- '\" <a> -- > --><![CDATA[ <a> ]] ]> \" ]]><?pi <a> '?>" +
            Repeated("<x>", kMostXmlDepth - 1) + "</g>",
        "<!DOCTYPE g [ <!ENTITY e \"<a>\"> <!ATTLIST g a CDATA '>'> ]>\n" + Repeated("<x>", kMostXmlDepth),
        // the attributes of an element up to the bound, their names reused by every element
        Repeated("<x" + [] {
            std::string attributes;
            for (std::size_t i = 0; i < kMostXmlAttributes; ++i)
                attributes += " n" + std::to_string(i) + " = \"v\"";
            return attributes;
        }() + "/>\n", 20),
        // a text and a CDATA section far longer than the markup bound
        "<g>" + std::string(2 * kMostXmlMarkupBytes, 't') + "<![CDATA[" + std::string(2 * kMostXmlMarkupBytes, 'c') +
            "]]></g>",
        // a tag just within the bound
        "<g a='" + std::string(kMostXmlMarkupBytes - 9, 'v') + "'/>",
        // end tags deeper than the bound in all, and texts whose UTF-16 bytes hold "<", "/" and
        // ">" ("\u613C\u3E3E" is "<a>>" in little-endian bytes, "\u2F3C" "</")
        "<?xml version=\"1.0\"?>\n<g>" + Repeated("<e>\xE6\x84\xBC\xE3\xB8\xBE</e>\n", 4 * kMostXmlDepth) +
            Repeated("<a x='\xE2\xBC\xBC'>", kMostXmlDepth - 1) + "</g>",
    };
    for (std::size_t i = 0; i < std::size(within); ++i) {
        for (const auto& [encoding, bytes] : Encodings(within[i])) {
            for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16, bytes.size()}) {
                if (block != (std::size_t{1} << 16) && bytes.size() > (std::size_t{1} << 20) &&
                    encoding.rfind("UTF-16", 0) == 0)
                    continue;  // the megabytes of UTF-16 in the reader's blocks alone: seconds else
                SCOPED_TRACE("document " + std::to_string(i) + " in " + encoding + " in blocks of " +
                             std::to_string(block));
                const XmlShapeGuard guard = Guarded(bytes, block);
                EXPECT_EQ(guard.breach(), XmlShapeGuard::Breach::kNone) << guard.Described();
            }
        }
    }
}

TEST(XmlBounds, EachBoundIsToldAtTheLineThatPassesIt)
{
    std::string names = "<g>\n";
    for (std::size_t i = 0; i <= kMostXmlAttributeNames; ++i)
        names += "<x n" + std::to_string(i) + "=''/>\n";
    const struct {
        std::string text;
        XmlShapeGuard::Breach breach;
        std::uint64_t line;
    } cases[] = {
        {"<g>\n\n" + Repeated("<a>", kMostXmlDepth), XmlShapeGuard::Breach::kDepth, 3},
        {"<g>\n<w a='" + std::string(kMostXmlMarkupBytes, 'v') + "'/>", XmlShapeGuard::Breach::kMarkupLength, 2},
        {"<g>\n<!--" + std::string(kMostXmlMarkupBytes, '-') + "-->", XmlShapeGuard::Breach::kMarkupLength, 2},
        {"<g\n" + Repeated(" a=''\n", kMostXmlAttributes + 1), XmlShapeGuard::Breach::kAttributes, 258},
        {names, XmlShapeGuard::Breach::kAttributeNames, kMostXmlAttributeNames + 2},
    };
    for (const auto& c : cases) {
        for (const auto& [encoding, bytes] : Encodings(c.text)) {
            for (const std::size_t block : {std::size_t{3}, std::size_t{1} << 16}) {
                if (block == 3 && bytes.size() > (std::size_t{1} << 20) && encoding != "UTF-8")
                    continue;  // a few bytes at a time, the megabytes take seconds
                SCOPED_TRACE(std::to_string(static_cast<int>(c.breach)) + " in " + encoding + " in blocks of " +
                             std::to_string(block));
                const XmlShapeGuard guard = Guarded(bytes, block);
                EXPECT_EQ(guard.breach(), c.breach);
                EXPECT_EQ(guard.breachLine(), c.line);
                EXPECT_FALSE(guard.Described().empty());
            }
        }
    }
}

// Past a bound, the bytes of the block before the character that passes it are those the
// parser may still be given: whole characters, in the file's encoding.
TEST(XmlBounds, BytesBeforeABoundAreWholeCharactersOfTheFile)
{
    const std::string text = "<g>\n" + Repeated("<a>", kMostXmlDepth);
    for (const auto& [encoding, bytes] : Encodings(text)) {
        SCOPED_TRACE(encoding);
        XmlShapeGuard guard;
        EXPECT_FALSE(guard.Pass(bytes.data(), bytes.size()));
        const std::size_t unit = encoding.rfind("UTF-16", 0) == 0 ? 2 : 1;
        const std::size_t mark = encoding.find("marked") == std::string::npos ? 0 : unit == 2 ? 2 : 3;
        // the ">" of the start tag one past the bound
        EXPECT_EQ(guard.breachOffset(), mark + unit * (text.size() - 1));
    }
}

// A text past its bound is cut there, before the character the bound falls in, however its
// pieces come: what is kept is exactly a beginning of the whole text, nothing of a piece after
// the cut is taken. The cuts are said in one sentence with the first of them.
TEST(XmlBounds, TextsPastTheirBoundKeepABeginningOfWholeCharacters)
{
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::size_t kept;
        bool whole;
    };
    const std::size_t bound = kMostXmlTextBytes;
    const Case cases[] = {
        {"within the bound", {std::string(bound - 1, 'x'), "y"}, bound, true},
        {"one byte past it", {std::string(bound, 'x'), "y"}, bound, false},
        {"the bound inside a character", {std::string(bound - 1, 'x'), "\xC3\x98"}, bound - 1, false},
        {"the bound inside a character of three bytes", {std::string(bound - 2, 'x'), "\xE2\x82\xAC"}, bound - 2, false},
        {"a piece after a character cut off", {std::string(bound - 2, 'x'), "\xE2\x82\xAC", "tail"}, bound - 2, false},
        {"a character of four bytes, then more", {std::string(bound - 3, 'x'), "\xF0\x9F\x8C\x8A", "a", "b"}, bound - 3,
         false},
        {"pieces after a cut within a piece", {std::string(bound - 1, 'x'), "ab", "c", "\xC3\x98"}, bound, false},
        {"one piece of twice the bound", {"x" + Repeated("\xC3\x98", bound)}, bound - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlElementText text;
        std::string all;
        for (const std::string& piece : c.pieces) {
            text.Add(piece);
            all += piece;
        }
        EXPECT_EQ(text.Cut(), !c.whole);
        EXPECT_EQ(text.Text().size(), c.kept);
        EXPECT_TRUE(text.Text() == all.substr(0, c.kept)) << "not a beginning of the whole text";
        text.Clear();
        text.Add("again");
        EXPECT_EQ(text.Text(), "again");
        EXPECT_FALSE(text.Cut());
    }

    XmlTextCuts cuts;
    EXPECT_FALSE(cuts);
    cuts.Cut(5, "a waypoint's description");
    EXPECT_EQ(cuts.Described(), "a waypoint's description at line 5 is longer than 64 KiB: its first 64 KiB are kept");
    cuts.Cut(9, "a route's name");
    cuts.Cut(12, "a track's name");
    EXPECT_EQ(cuts.Described(), "3 texts are longer than 64 KiB: the first 64 KiB of each are kept (the first, a "
                                "waypoint's description, at line 5)");
}
