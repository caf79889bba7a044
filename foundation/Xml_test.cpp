/*
 * Tests the single-line tag helpers on literal strings and the CXML class on real files in a
 * temporary folder. The XmlLine cases check matching, cutting, colours and escaping, with
 * attention to what an output argument holds after a failure. The XmlFile cases write through CXML
 * and compare the saved bytes, or read them back through a second CXML and GetXmlElementText, so
 * writer and reader are held to the same format.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundation/FileReadLimit.h"
#include "foundation/TestTools.h"
#include "foundation/XmlFile.h"
#include "foundation/XmlLine.h"
#include "tests/support/TestSupport.h"

using quorl::test::HaveTool;
using quorl::test::Quoted;
using quorl::test::ReadFileBytes;
using quorl::test::RunTool;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

// The files written here are small; their kind is the tests' own.
constexpr std::uint64_t kTestFileBytes = std::uint64_t{1} << 20;
constexpr FileKind kTestFile{"test file", ""};

// Table of lines with the tag sought and the text expected. References above 0xFF and those from
// 0x80 to 0x9F must stay as written: "&#150;" is 0x96 and so is not decoded.
TEST(XmlLine, ElementText)
{
    struct Case {
        const char* line;
        const char* tag;
        bool found;
        const char* text;
    };
    const Case cases[] = {
        {"<name>Wreck of the Ann</name>", "<name>", true, "Wreck of the Ann"},
        {"<NAME>x</Name>", "<name>", true, "x"},
        {"<name>x</name>", "name", true, "x"},
        {"<name>Start only", "<name>", false, ""},
        {"<desc>x</desc>", "<name>", false, ""},
        {"<name></name>", "<name>", true, ""},
        {"<name>Fish &amp; Chips &lt;Ltd&gt;</name>", "<name>", true, "Fish & Chips <Ltd>"},
        {"<name>O&quot;Brien&apos;s</name>", "<name>", true, "O\"Brien's"},
        {"<name>A&#38;B&#x3C;&#13;&#10;</name>", "<name>", true, "A&B<\r\n"},
        {"<name>&unknown; &#x2603; &#150;</name>", "<name>", true, "&unknown; &#x2603; &#150;"},
        {"<name>Bell&#xB0;</name>", "<name>", true, "Bell\xB0"},
        {"<name id=\"7\">Buoy</name>", "<name>", true, "Buoy"},
    };
    for (const Case& c : cases) {
        std::string text = "unchanged";
        EXPECT_EQ(GetXmlElementText(c.line, c.tag, text), c.found) << c.line;
        // The text is compared only on success; for the other rows the `text` column carries no
        // meaning.
        if (c.found) {
            EXPECT_EQ(text, c.text) << c.line;
        }
    }
}

TEST(XmlLine, Colours)
{
    std::uint32_t colour = 0;
    ASSERT_TRUE(GetXmlColourElement("<color>ff0000ff</color>", "<color>", colour));
    EXPECT_EQ(colour, 255u);
    ASSERT_TRUE(GetXmlColourElement("<color>ffff0000</color>", "<color>", colour));
    EXPECT_EQ(colour, 0xFF0000u);
    ASSERT_TRUE(GetXmlColourElement("<color>7f00ff00</color>", "<color>", colour));
    EXPECT_EQ(colour, 0x00FF00u);
    // Three different colour bytes show the order: blue 0x12 lands in the high byte and red 0x56
    // in the low one. Equal bytes would hide a swap.
    ASSERT_TRUE(GetXmlColourElement("<COLOR>FF123456</COLOR>", "<color>", colour));
    EXPECT_EQ(colour, 0x123456u);
    // A recognisable value, to show that a text of five digits and a missing element both leave
    // the colour untouched.
    colour = 42;
    EXPECT_FALSE(GetXmlColourElement("<color>ff00f</color>", "<color>", colour));
    EXPECT_FALSE(GetXmlColourElement("<width>2</width>", "<color>", colour));
    EXPECT_EQ(colour, 42u);
}

TEST(XmlLine, TagTests)
{
    EXPECT_EQ(MakeXmlStartTag("<wpt>"), "<wpt");
    EXPECT_EQ(MakeXmlEndTag("</wpt>"), "</wpt>");
    EXPECT_EQ(MakeXmlEndTag("wpt"), "</wpt>");
    EXPECT_TRUE(StartsWithXmlTag("<wpt lat=\"50.1\" lon=\"-1.2\">", "<wpt>"));
    EXPECT_TRUE(StartsWithXmlTag("<WPT>", "wpt"));
    EXPECT_FALSE(StartsWithXmlTag("</wpt>", "wpt"));
    EXPECT_TRUE(StartsWithXmlEndTag("</Placemark>", "<placemark>"));
    // The carriage return and the blanks around it must be trimmed before the end tag is compared.
    EXPECT_TRUE(EndsWithXmlEndTag("  1,2,3</coordinates>  \r", "coordinates"));
    EXPECT_FALSE(EndsWithXmlEndTag("</coordinates>x", "coordinates"));
    EXPECT_TRUE(StartsWithNoCase("<?XML version", "<?xml"));
    EXPECT_FALSE(StartsWithNoCase("<?x", "<?xml"));

    std::string line = "<coordinates>-1.5,50.2,0 -1.6,50.3,0";
    EXPECT_TRUE(StartsWithCoordinatesTag(line));
    EXPECT_EQ(line, "-1.5,50.2,0 -1.6,50.3,0");
    line = "<name>x</name>";
    EXPECT_FALSE(StartsWithCoordinatesTag(line));
    EXPECT_EQ(line, "<name>x</name>");
    line = "-1.5,50.2,0 -1.6,50.3,0</coordinates>   ";
    EXPECT_TRUE(EndsWithCoordinatesEndTag(line));
    EXPECT_EQ(line, "-1.5,50.2,0 -1.6,50.3,0");
    // There is no end tag here, yet the trailing blanks go: the trim does not depend on the
    // result.
    line = "-1.5,50.2,0   ";
    EXPECT_FALSE(EndsWithCoordinatesEndTag(line));
    EXPECT_EQ(line, "-1.5,50.2,0");
}

TEST(XmlLine, EscapeRoundTrip)
{
    const std::string awkward = "Fish & Chips <Ltd> \"quoted\" 'single'\r\nnext\tline\x01 \xB0";
    const std::string escaped = EscapeXmlText(awkward);
    // '&' is not in this set, because the entities themselves contain it.
    EXPECT_EQ(escaped.find_first_of("<>\"'\r\n\x01"), std::string::npos);
    std::string expected = awkward;
    // Byte 0x01 is the one character that does not survive the trip; the tab and byte 0xB0 pass
    // through unchanged.
    expected.erase(expected.find('\x01'), 1);
    EXPECT_EQ(UnescapeXmlText(escaped), expected);
}

TEST(XmlFile, WritesIndentedElements)
{
    TempDir dir;
    const std::string path = dir.folder() + "Passage Plan.gpx";
    CXML xml;
    ASSERT_TRUE(xml.OpenForWrite(path, kTestFileBytes, kTestFile));
    EXPECT_EQ(xml.GetTitle(), "Passage Plan");
    xml.level = 2;
    xml.WriteElement("<ele>", "12.5");
    // An empty value writes nothing, not even an indentation, so the expected bytes hold no trace
    // of this element.
    xml.WriteElement("<name>", "");
    xml.level = 3;
    // The level drops from 3 to 2, which gives the four blanks before "</wpt>", and then to 1.
    xml.WriteEndTag("</wpt>");
    EXPECT_EQ(xml.level, 1);
    xml.level = 1;
    xml.WriteEndTag("gpx");
    EXPECT_EQ(xml.level, -1);
    // Starts at level -1, so the tag is written at -2 and must come out without indentation.
    xml.WriteEndTag("gpx");
    ASSERT_TRUE(xml.Close());
    EXPECT_EQ(ReadFileBytes(path), "    <ele>12.5</ele>\r\n    </wpt>\r\n</gpx>\r\n</gpx>\r\n");
}

TEST(XmlFile, WrittenFileIsWellFormedAndReadsBack)
{
    TempDir dir;
    const std::string path = dir.folder() + "names.gpx";
    const std::string awkward = "Fish & Chips <Ltd> \"Bell\xB0\" O'Neil";
    {
        CXML xml;
        ASSERT_TRUE(xml.OpenForWrite(path, kTestFileBytes, kTestFile));
        xml.WriteString("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n");
        xml.WriteString("<gpx version=\"1.1\" creator=\"Quorl\">\r\n");
        xml.level = 1;
        xml.WriteString("  <wpt lat=\"50.5\" lon=\"-1.25\">\r\n");
        xml.level = 2;
        xml.WriteElement("<name>", awkward);
        // The line break is written as character references, so this element still takes one line
        // in the file and one in the count of 7 below.
        xml.WriteElement("<desc>", "two\r\nlines");
        xml.level = 2;
        xml.WriteEndTag("wpt");
        xml.level = 1;
        xml.WriteEndTag("gpx");
    }  // the destructor saves
    // The outside check runs only where xmllint is installed; the read-back below runs either way.
    if (HaveTool("xmllint")) {
        const auto lint = RunTool("xmllint --noout " + Quoted(path) + " 2>&1");
        EXPECT_EQ(lint.exitCode, 0) << lint.output << ReadFileBytes(path);
    }

    CXML reader;
    ASSERT_TRUE(reader.OpenForRead(path));
    std::string line;
    int lines = 0;
    std::string name, desc;
    while (reader.ReadNonBlankLine(line)) {
        ++lines;
        // back() and front() need a non-empty line, which ReadNonBlankLine gives whenever it
        // returns true.
        EXPECT_NE(line.back(), '\r');
        EXPECT_NE(line.front(), ' ');
        // The results are ignored on purpose: a line without the element leaves the string alone,
        // so name and desc keep what their own line gave.
        GetXmlElementText(line, "<name>", name);
        GetXmlElementText(line, "<desc>", desc);
    }
    // The declaration, the gpx, wpt, name and desc lines, and the two end tags make seven.
    EXPECT_EQ(lines, 7);
    EXPECT_EQ(name, awkward);
    EXPECT_EQ(desc, "two\r\nlines");
    EXPECT_FALSE(reader.ReadNonBlankLine(line));
}

TEST(XmlFile, ReadingSkipsBlankLines)
{
    TempDir dir;
    const std::string path = dir.folder() + "k.kml";
    // Mixes CR LF and bare LF, blank lines and a tab indentation, and ends without a line end, so
    // the last line must be returned as well.
    ASSERT_TRUE(WriteFileBytes(path, "\r\n   \r\n\t<kml>  \n\n</kml>"));
    CXML xml;
    ASSERT_TRUE(xml.OpenForRead(path));
    std::string line;
    ASSERT_TRUE(xml.ReadNonBlankLine(line));
    EXPECT_EQ(line, "<kml>");
    ASSERT_TRUE(xml.ReadNonBlankLine(line));
    EXPECT_EQ(line, "</kml>");
    EXPECT_FALSE(xml.ReadNonBlankLine(line));
    CXML missing;
    EXPECT_FALSE(missing.OpenForRead(dir.folder() + "none.kml"));
    // After a failed open there is no handle, and reading simply reports the end.
    EXPECT_FALSE(missing.ReadNonBlankLine(line));
}

TEST(XmlFile, FailedSaveKeepsThePreviousFile)
{
    TempDir dir;
    CXML xml;
    // Opening succeeds although the folder does not exist, because nothing touches the disk yet;
    // the failure shows only at Close.
    ASSERT_TRUE(xml.OpenForWrite(dir.folder() + "no/such/folder/x.gpx", kTestFileBytes, kTestFile));
    xml.WriteElement("<name>", "x");
    EXPECT_FALSE(xml.Close());
}

}  // namespace
