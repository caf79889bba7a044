#pragma once
// Printing a table of the route dialogs: the printer question (no page numbers, no selection)
// and the printout with the printer's page range, copies and collation.

#include <string>
#include <vector>

class CMyListCtrl;
struct ListPrintData;
class QPrinter;
class QWidget;

bool AskPrinterForTable(QPrinter& printer, QWidget* parent);

// All pages unless the user gave a range; collated only with more than one copy.
bool PrintTable(const CMyListCtrl& table, QPrinter& printer, const std::string& title,
                const std::vector<std::string>& headerLines);
// The same for the rows of a table whose view makes its rows only as they are shown.
bool PrintTable(const ListPrintData& rows, QPrinter& printer, const std::string& title,
                const std::vector<std::string>& headerLines);
