// List printing into PDF files, read back with pdftotext and pdfinfo (poppler-utils).
#include "controls/ListPrint.h"

#include "tests/support/TestSupport.h"

#include <QPrinter>
#include <cstdio>
#include <gtest/gtest.h>
#include <filesystem>
#include <sstream>

namespace {

// Gives what the command writes to its standard output. A pipe that does not open and a tool that
// prints nothing both give an empty string, which the helpers below turn into no pages or a page
// count of -1.
std::string Run(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string output;
    char buffer[4096];
    // fgets stops at a line end or after 4095 characters, so a longer line arrives in pieces that
    // the appending joins again.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    return output;
}

// Rows count from 1 and are padded to three digits, so up to row 999 each name is six characters
// long; the tests below search for and cut out names of that length.
ListPrintData Rows(int count)
{
    ListPrintData list;
    list.columns = {{"Name", PrintAlign::Left}, {"Latitude", PrintAlign::Right}, {"Notes", PrintAlign::Centre}};
    for (int i = 1; i <= count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "WPT%03d", i);
        // The degree sign and the accented letter are single bytes here, not UTF-8. Every seventh
        // row has the accented note, which is 21 of 150 rows.
        list.rows.push_back({name, "50\xB0 40'.000N", i % 7 == 0 ? "caf\xE9" : "ok"});
    }
    list.gridLines = true;
    return list;
}

// The text of each page of a PDF.
std::vector<std::string> Pages(const std::string& pdf)
{
    std::vector<std::string> pages;
    // The quotes keep a path with blanks in one piece, and the final dash sends the text to
    // standard output. pdftotext ends each page with a form feed, hence the split on that
    // character.
    std::stringstream all(Run("pdftotext -layout '" + pdf + "' -"));
    std::string page;
    while (std::getline(all, page, '\f'))
        if (!page.empty() && page != "\n")
            pages.push_back(page);
    return pages;
}

// Reads the number after the six characters of the label; atoi skips the blanks between them.
int PageCount(const std::string& pdf)
{
    const std::string info = Run("pdfinfo '" + pdf + "'");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// Has to run before PrintList. The fixed page size gives each printer the same page breaks, which
// the comparison of whole, copied and partial prints relies on.
void SetUpPdf(QPrinter& printer, const std::string& file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file));
    printer.setPageSize(QPageSize(QPageSize::A4));
}

}  // namespace

TEST(ListPrint, PageOrderFollowsRangeCopiesAndCollation)
{
    // The arguments are the page count, first page, last page, copies and collation. -1 for both
    // ends means all pages, a last page of 9 out of 3 is cut to 3, and a range that starts past
    // the end gives no pages.
    EXPECT_EQ(PrintedPageOrder(5, 2, 3, 1, false), (std::vector<int>{2, 3}));
    EXPECT_EQ(PrintedPageOrder(2, -1, -1, 2, false), (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(PrintedPageOrder(2, -1, -1, 2, true), (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(PrintedPageOrder(3, 2, 9, 1, true), (std::vector<int>{2, 3}));
    EXPECT_TRUE(PrintedPageOrder(3, 4, 5, 1, true).empty());
}

// Each value is the index of the first row on a page. With a title block of 60 the rows start at
// 185 instead of 125, so 80 of them fit: 185 + 80 * 10 = 985.
TEST(ListPrint, RowsFillAPageUpToOneAndAHalfRowsAboveTheBottom)
{
    // Top 100, bottom 1000, rows of 10: the header takes 25, rows end at 985.
    const std::vector<int> starts = PaginateRows(200, 100, 1000, 10, 0);
    // An assertion that stops the test, because the lines below index the second and third pages.
    ASSERT_GE(starts.size(), 3u);
    EXPECT_EQ(starts[1], 86);   // 125 + 86 * 10 = 985
    EXPECT_EQ(starts[2], 172);
    // A title block on the first page leaves room for fewer rows there.
    EXPECT_EQ(PaginateRows(200, 100, 1000, 10, 60)[1], 80);
    EXPECT_TRUE(PaginateRows(0, 100, 1000, 10, 0).empty());
}

TEST(ListPrint, EveryRowAndTheHeadersReachThePdf)
{
    quorl::test::TempDir dir;
    const std::string pdf = dir.folder() + "list.pdf";
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, pdf);
    const ListPrintData list = Rows(150);
    // 150 rows are meant to overflow one page, so that both the first page and a following one can
    // be looked at.
    ASSERT_TRUE(PrintList(printer, list, -1, -1, 1, false, "Waypoints", {"Waypoints\\of the Solent", "14 Dec 2026"}));
    const std::vector<std::string> pages = Pages(pdf);
    ASSERT_GT(pages.size(), 1u);
    // Pages drops pages without text, so equal counts show that the PDF has no blank page.
    EXPECT_EQ(PageCount(pdf), static_cast<int>(pages.size()));
    // The title block only on page 1, its backslash printed as a blank.
    EXPECT_NE(pages[0].find("Waypoints of the Solent"), std::string::npos);
    EXPECT_EQ(pages[1].find("Waypoints of the Solent"), std::string::npos);
    std::string all;
    for (const std::string& page : pages) {
        EXPECT_NE(page.find("Name"), std::string::npos);
        EXPECT_NE(page.find("Latitude"), std::string::npos);
        all += page;
    }
    // The names are looked up in the joined text, since the test does not fix which page a row
    // falls on.
    for (int i = 1; i <= 150; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "WPT%03d", i);
        EXPECT_NE(all.find(name), std::string::npos) << name;
    }
    EXPECT_NE(all.find("caf\xC3\xA9"), std::string::npos);  // pdftotext writes UTF-8
}

TEST(ListPrint, CopiesAndRangeGiveThePagesInOrder)
{
    quorl::test::TempDir dir;
    const ListPrintData list = Rows(150);
    // The first waypoint name on a page serves as its fingerprint; a page without one gives an
    // empty string.
    const auto firstRows = [&](const std::string& pdf) {
        std::vector<std::string> firsts;
        for (const std::string& page : Pages(pdf)) {
            const auto at = page.find("WPT");
            firsts.push_back(at == std::string::npos ? "" : page.substr(at, 6));
        }
        return firsts;
    };
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, dir.folder() + "whole.pdf");
    ASSERT_TRUE(PrintList(printer, list, -1, -1, 1, false, "Waypoints", {}));
    // The whole print supplies the expected fingerprints, so the test holds no row numbers that
    // depend on fonts or margins.
    const std::vector<std::string> single = firstRows(dir.folder() + "whole.pdf");
    ASSERT_GE(single.size(), 2u);

    QPrinter uncollated(QPrinter::HighResolution);
    SetUpPdf(uncollated, dir.folder() + "uncollated.pdf");
    ASSERT_TRUE(PrintList(uncollated, list, 1, 2, 2, false, "Waypoints", {}));
    EXPECT_EQ(firstRows(dir.folder() + "uncollated.pdf"), (std::vector<std::string>{single[0], single[0], single[1], single[1]}));

    QPrinter collated(QPrinter::HighResolution);
    SetUpPdf(collated, dir.folder() + "collated.pdf");
    ASSERT_TRUE(PrintList(collated, list, 1, 2, 2, true, "Waypoints", {}));
    EXPECT_EQ(firstRows(dir.folder() + "collated.pdf"), (std::vector<std::string>{single[0], single[1], single[0], single[1]}));

    QPrinter range(QPrinter::HighResolution);
    SetUpPdf(range, dir.folder() + "range.pdf");
    ASSERT_TRUE(PrintList(range, list, 2, 2, 1, false, "Waypoints", {}));
    EXPECT_EQ(firstRows(dir.folder() + "range.pdf"), (std::vector<std::string>{single[1]}));
}

// An empty list counts as success, yet no file is made.
TEST(ListPrint, AnEmptyListPrintsNothing)
{
    quorl::test::TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdf(printer, dir.folder() + "empty.pdf");
    EXPECT_TRUE(PrintList(printer, Rows(0), -1, -1, 1, false, "Empty", {}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "empty.pdf"));
}
