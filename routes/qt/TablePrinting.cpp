#include "routes/qt/TablePrinting.h"

#include <QPrintDialog>
#include <QPrinter>

#include "controls/ListCtrl.h"
#include "controls/ListPrint.h"

bool AskPrinterForTable(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintTable(const CMyListCtrl& table, QPrinter& printer, const std::string& title,
                const std::vector<std::string>& headerLines)
{
    return PrintTable(table.PrintData(), printer, title, headerLines);
}

bool PrintTable(const ListPrintData& rows, QPrinter& printer, const std::string& title,
                const std::vector<std::string>& headerLines)
{
    int from = -1, to = -1;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    const int copies = printer.copyCount();
    return PrintList(printer, rows, from, to, copies, copies > 1 && printer.collateCopies(), title, headerLines);
}
