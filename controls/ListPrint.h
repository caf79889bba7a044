#pragma once
// A list printed as a ruled table: an optional boxed block of title lines on the first page,
// a header row, the rows in one sans-serif typeface sized (12 down to 3 points) so that the
// widest row fits the page, thick outer rules, thin column rules and, with grid lines, thin
// row rules; page range, copies and collation as the print dialog gave them.

#include <string>
#include <vector>

class QPrinter;

enum class PrintAlign { Left, Right, Centre };

struct PrintColumn {
    std::string header;  // Windows-1252
    PrintAlign align = PrintAlign::Left;
};

struct ListPrintData {
    std::vector<PrintColumn> columns;
    std::vector<std::vector<std::string>> rows;  // cells in column order, Windows-1252
    bool gridLines = false;
};

// The page numbers in the order they are printed: a page range (-1 for all) within the laid
// out pages, copies collated (1, 2, .., 1, 2, ..) or not (1, 1, 2, 2, ..).
std::vector<int> PrintedPageOrder(int pageCount, int fromPage, int toPage, int copies, bool collate);

// The first row of each page. The page's top starts at `top`; the first page first takes
// `firstPageExtra` (the title block); the header takes 2.5 rows; rows follow until the top
// reaches `bottom` - 1.5 rows or all are placed. At least one row goes on every page.
std::vector<int> PaginateRows(int rowCount, double top, double bottom, double rowHeight, double firstPageExtra);

// Prints the list on a printer that is set up already (a PDF file or a device). False when
// the document or a page could not be started; a list without rows prints nothing, true.
bool PrintList(QPrinter& printer, const ListPrintData& list, int fromPage, int toPage, int copies, bool collate,
               const std::string& documentName, const std::vector<std::string>& titles);
