#include "overlays/XmlReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/TextHelpers.h"
#include "tests/support/Utf16Text.h"

namespace {

// The lenient reading's bytes, the input handed over in blocks of `block` bytes.
std::string Lenient(const std::string& bytes, std::size_t block, const XmlFormat& format = {})
{
    LenientXmlBytes escaper(format);
    std::string all, out;
    for (std::size_t at = 0; at <= bytes.size(); at += block) {
        const std::size_t n = std::min(block, bytes.size() - std::min(at, bytes.size()));
        escaper.Pass(bytes.data() + std::min(at, bytes.size()), n, at + block > bytes.size(), out);
        all += out;
        if (at + block > bytes.size())
            break;
    }
    return all;
}

// Each "<" and "&" of earlier versions' texts becomes a character, markup stays markup, and no
// line end is added or taken, however the bytes come in blocks.
TEST(LenientXmlBytes, TextsAsEarlierVersionsWroteThemBecomeCharacters)
{
    const struct Case {
        const char* what;
        std::string bytes;
        std::string passed;
    } cases[] = {
        {"a name and a start tag", "<wpt lat=\"1\" lon = '2'>\r\n<name>x</name></wpt>",
         "<wpt lat=\"1\" lon = '2'>\r\n<name>x</name></wpt>"},
        {"a \"<\" before a letter", "<name>Rocks <Keep clear</name>", "<name>Rocks &lt;Keep clear</name>"},
        {"a \"<\" before a digit or blank", "<name>Dries <0.5m, < 2</name>", "<name>Dries &lt;0.5m, &lt; 2</name>"},
        {"a \"<\" before a name and a value", "<n>a <b c=\"d\"e</n>", "<n>a &lt;b c=\"d\"e</n>"},
        {"bare and declared ampersands", "<n>Cowes & Back &x; &amp; &#38;</n>", "<n>Cowes &amp; Back &amp;x; &amp; &#38;</n>"},
        {"values holding \"<\" and \"&\"", "<a b=\"x<y & z\"/>", "<a b=\"x&lt;y &amp; z\"/>"},
        {"comments, sections and instructions unchanged", "<a><!-- < & --><![CDATA[< &]]><?p < & ?></a>",
         "<a><!-- < & --><![CDATA[< &]]><?p < & ?></a>"},
        {"a tag the end cuts off", "<a><b c=\"1", "<a><b c=\"1"},
        {"NUL bytes after the end", std::string("<a/>\0\0", 6), std::string("<a/>\0\0", 6)},
        {"a tag cut and padded with NUL bytes", std::string("<a><b c=\"1\"\0\0", 12), std::string("<a><b c=\"1\"\0\0", 12)},
    };
    for (const Case& c : cases)
        for (const std::size_t block : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
            SCOPED_TRACE(std::string(c.what) + ", blocks of " + std::to_string(block));
            EXPECT_EQ(Lenient(c.bytes, block), c.passed);
        }
}

// Inside one of the format's texts every tag is text, as earlier versions wrote names, but the
// text's own end tag and the tags of the elements records are made of; comments and sections
// stay what they are.
TEST(LenientXmlBytes, TagsInsideAFormatsTextAreText)
{
    static constexpr std::string_view kTexts[] = {"name", "desc"};
    static constexpr std::string_view kRecords[] = {"gpx", "wpt"};
    const XmlFormat format{kTexts, kRecords};
    const struct Case {
        const char* what;
        std::string bytes;
        std::string passed;
    } cases[] = {
        {"a start tag", "<wpt><name>Buoy <R></name></wpt>", "<wpt><name>Buoy &lt;R></name></wpt>"},
        {"an end tag", "<name>Pier </end></name>", "<name>Pier &lt;/end></name>"},
        {"a tag in a description", "<desc>Note<br>next line</desc>", "<desc>Note&lt;br>next line</desc>"},
        {"an instruction without its target", "<name>Rock <?> awash</name>", "<name>Rock &lt;?> awash</name>"},
        {"an element", "<name>Wreck <b>x</b> danger</name>", "<name>Wreck &lt;b>x&lt;/b> danger</name>"},
        {"a prefixed text", "<g:Name>A <b></g:Name>", "<g:Name>A &lt;b></g:Name>"},
        {"comments and sections", "<name>A<!-- <c> --><![CDATA[<B>]]></name>", "<name>A<!-- <c> --><![CDATA[<B>]]></name>"},
        {"a record's end tag where the text's is missing", "<wpt><name>Buoy <R>\n</wpt><wpt>",
         "<wpt><name>Buoy &lt;R>\n</wpt><wpt>"},
        {"a record's start tag", "<name>Buoy <wpt lat=\"1\">", "<name>Buoy <wpt lat=\"1\">"},
        {"an empty text", "<name/><b>x</b>", "<name/><b>x</b>"},
        {"elements outside texts", "<gpx><b>x</b></gpx>", "<gpx><b>x</b></gpx>"},
    };
    for (const Case& c : cases)
        for (const std::size_t block : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
            SCOPED_TRACE(std::string(c.what) + ", blocks of " + std::to_string(block));
            EXPECT_EQ(Lenient(c.bytes, block, format), c.passed);
        }
}

// A start tag is looked at once, however many blocks it spans; one longer than any piece of
// markup may be is handed on as markup, for the bounds to refuse.
TEST(LenientXmlBytes, ALongTagIsHandedOnAsMarkup)
{
    const std::string tag = "<a b=\"" + std::string(kMostXmlMarkupBytes + 10, 'x');
    const std::string passed = Lenient(tag, 65536);
    EXPECT_EQ(passed, tag);
}

// The file in its own encoding, handed over in blocks of `block` bytes.
std::string AsBytes(const std::string& bytes, std::size_t block)
{
    XmlFileAsUtf8 decoder;
    std::string all, out;
    for (std::size_t at = 0;; at += block) {
        const std::size_t from = std::min(at, bytes.size());
        const std::size_t n = std::min(block, bytes.size() - from);
        const bool last = at + block >= bytes.size();
        decoder.Pass(bytes.data() + from, n, last, out);
        all += out;
        if (last)
            break;
    }
    return all;
}

// Every file reaches the lenient reading as UTF-8 of the characters it holds, with its line ends
// where they were, less a UTF-8 byte-order mark, however the blocks fall: UTF-16 as its
// characters, bytes that are no UTF-8 (and every byte of a file declaring ISO 8859-1) as their
// Windows-1252 characters.
TEST(XmlFileAsUtf8, EveryFileIsReadAsTheCharactersItHolds)
{
    const std::string text = "<?xml version=\"1.0\"?>\r\n<n>Caf\xC3\xA9 & <Keep \xE2\x82\xAC</n>\r\n";
    const struct Case {
        const char* what;
        std::string bytes;
        std::string passed;
    } cases[] = {
        {"UTF-16LE with its mark", quorl::test::Utf16Bytes(text, true, true), text},
        {"UTF-16BE with its mark", quorl::test::Utf16Bytes(text, false, true), text},
        {"UTF-16LE without a mark", quorl::test::Utf16Bytes(text, true, false), text},
        {"UTF-16BE without a mark", quorl::test::Utf16Bytes(text, false, false), text},
        {"UTF-16LE cut within a unit", quorl::test::Utf16Bytes(text, true, true) + "<", text},
        {"a pair of surrogates", std::string("\xFF\xFE<\0\x3D\xD8\x00\xDE", 8), "<\xF0\x9F\x98\x80"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text, text},
        {"Windows-1252 bytes under a UTF-8 declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><n>Caf\xE9 \x80\x92\x9D</n>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><n>Caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x99\xC2\x9D</n>"},
        {"UTF-8 among Windows-1252 bytes", "<n>Caf\xC3\xA9 \xE9\xC3</n>", "<n>Caf\xC3\xA9 \xC3\xA9\xC3\x83</n>"},
        {"ISO 8859-1 declared", "<?xml version='1.0' encoding='ISO-8859-1'?><n>\xC3\xA9\x80</n>",
         "<?xml version='1.0' encoding='ISO-8859-1'?><n>\xC3\x83\xC2\xA9\xE2\x82\xAC</n>"},
        {"one byte", "<", "<"},
    };
    for (const Case& c : cases)
        for (const std::size_t block : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
            SCOPED_TRACE(std::string(c.what) + ", blocks of " + std::to_string(block));
            EXPECT_EQ(AsBytes(c.bytes, block), c.passed);
        }
}

// Whether `name` (its prefix left out) is one of `names` in any case, compared with each.
bool AmongByComparing(std::span<const std::string_view> names, std::string_view name)
{
    const auto colon = name.rfind(':');
    const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
    return std::any_of(names.begin(), names.end(), [local](std::string_view n) { return EqualsNoCase(n, local); });
}

// A format tells its texts and records as comparing the name with each of them would: in any
// case, with or without a prefix, and no name that merely looks like one of them (the same
// length and letters at either end, one letter more or less).
TEST(XmlFormat, TellsItsNamesAsComparingWithEachWould)
{
    static constexpr std::string_view kGpxLike[] = {"name", "cmt", "desc", "src", "sym", "type", "text", "keywords",
                                                    "ele", "time", "DisplayColor"};
    static constexpr std::string_view kKmlLike[] = {"kml", "Document", "Folder", "Placemark", "Style", "StyleMap",
                                                    "LineStyle", "outerBoundaryIs", "coordinates", "ExtendedData"};
    static constexpr std::string_view kAlike[] = {"name", "nmae", "nane", "n", "N", "", "x2345678901234567890123456789"
                                                  "01234567890123456789012345678901234567890z"};
    const std::span<const std::string_view> lists[] = {kGpxLike, kKmlLike, kAlike};
    std::vector<std::string> asked = {"", ":", "x:", "a:b:", "trkpt", "wpt", "gpx", "\xC3\xA9le", "Ele\xC3\xA9"};
    for (const auto& list : lists)
        for (const std::string_view n : list) {
            std::string lower(n), upper(n);
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
            for (const std::string& name : {std::string(n), lower, upper}) {
                asked.insert(asked.end(), {name, "gpxx:" + name, "a:b:" + name, name + ":", name + "s", "s" + name});
                if (!name.empty())
                    asked.push_back(name.substr(0, name.size() - 1));
                if (name.size() >= 2) {
                    std::string changed = name;
                    ++changed[name.size() / 2];
                    asked.push_back(changed);
                }
                if (name.size() >= 4) {
                    std::string swapped = name;
                    std::swap(swapped[1], swapped[2]);
                    asked.push_back(swapped);
                }
            }
        }
    for (const auto& texts : lists)
        for (const auto& records : lists) {
            const XmlFormat format{texts, records};
            for (const std::string& name : asked) {
                SCOPED_TRACE("\"" + name + "\" among " + std::string(texts.front()) + ".. and " +
                             std::string(records.front()) + "..");
                EXPECT_EQ(format.IsText(std::string_view(name)), AmongByComparing(texts, name));
                EXPECT_EQ(format.IsText(name.c_str()), AmongByComparing(texts, name));
                EXPECT_EQ(format.IsRecord(name), AmongByComparing(records, name));
            }
        }
    const XmlFormat none{};
    EXPECT_FALSE(none.IsText("name"));
    EXPECT_FALSE(none.IsRecord(""));
}

}  // namespace
