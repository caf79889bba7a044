// The shape bounds of XML files: documents within them pass however they are cut into blocks,
// whatever markup they use, and each bound is told at the line that passes it.
#include "foundation/XmlBounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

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
    };
    for (std::size_t i = 0; i < std::size(within); ++i) {
        for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16, within[i].size()}) {
            SCOPED_TRACE("document " + std::to_string(i) + " in blocks of " + std::to_string(block));
            const XmlShapeGuard guard = Guarded(within[i], block);
            EXPECT_EQ(guard.breach(), XmlShapeGuard::Breach::kNone) << guard.Described();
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
        for (const std::size_t block : {std::size_t{3}, std::size_t{1} << 16}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.breach)) + " in blocks of " + std::to_string(block));
            const XmlShapeGuard guard = Guarded(c.text, block);
            EXPECT_EQ(guard.breach(), c.breach);
            EXPECT_EQ(guard.breachLine(), c.line);
            EXPECT_FALSE(guard.Described().empty());
        }
    }
}
