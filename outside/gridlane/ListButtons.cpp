/*
 * Carries out what the CSV and Print buttons do when clicked. Both follow the same path: without a
 * list they do nothing, an empty list gives a message, then the replaceable question (askPath or
 * askPrinter) is put, and the list control does the export or printing itself. The constructors
 * install the real dialogs as the default questions, so a caller can swap them before calling
 * Export or PrintList directly.
 */
#include "outside/gridlane/ListButtons.h"
#include "foundation/DataFolders.h"

#include "controls/ListCsv.h"
#include "controls/ListCtrl.h"
#include "outside/notifex/Notifex.h"
#include "platform/Files.h"
#include "platform/qt/Text1252.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

CCsvListCtrlBtn::CCsvListCtrlBtn(QWidget* parent) : QPushButton(QStringLiteral("CSV"), parent)
{
    // Cancelling the save dialog yields an empty name, which Export takes as the sign to stop.
    askPath = [this] {
        return platform::qt::ToWindows1252(QFileDialog::getSaveFileName(this, QStringLiteral("Export to CSV"),
                                                                        platform::qt::FromFileName(GetMyOutputFolder()),
                                                                        QStringLiteral("CSV files (*.CSV *.csv)")));
    };
    connect(this, &QPushButton::clicked, this, [this] { Export(); });
}

bool CCsvListCtrlBtn::Export()
{
    if (!list_)
        return false;
    if (list_->GetItemCount() == 0) {
        UserMessage("No Data in Table", this);
        return false;
    }
    // Calling an empty std::function would throw, so a cleared askPath is treated like a cancelled
    // dialog.
    const std::string path = askPath ? askPath() : std::string();
    if (path.empty())
        return false;
    // A file refused past the CSV limit has been said by its refusal, with its figures.
    bool refused = false;
    if (!list_->ExportToCSV(path, &refused)) {
        if (!refused) {
            const std::string file = CsvPathFor(path);
            // The reason is asked for under the name CsvPathFor gives, not the one the user typed:
            // for routes.txt the message speaks of routes.CSV. Without a known reason the message
            // ends after the file name.
            const std::string reason = platform::LastFailureReason(file);
            ErrorMessage("The list could not be written to " + file + (reason.empty() ? "" : ": " + reason + "."), this);
        }
        return false;
    }
    return true;
}

CPrintListCtrlBtn::CPrintListCtrlBtn(QWidget* parent) : QPushButton(QStringLiteral("Print"), parent)
{
    askPrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        return dialog.exec() == QDialog::Accepted;
    };
    connect(this, &QPushButton::clicked, this, [this] { PrintList(); });
}

bool CPrintListCtrlBtn::PrintList()
{
    if (!list_)
        return false;
    if (list_->GetItemCount() == 0) {
        UserMessage("No Data in Table", this);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter || !askPrinter(printer))
        return false;
    // Both stay -1 unless the user picked a page range in the dialog.
    int from = -1;
    int to = -1;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    // Keeps the count at one or more; collating is passed on only when there are several copies to
    // put in order.
    const int copies = std::max(printer.copyCount(), 1);
    const bool collate = copies > 1 && printer.collateCopies();
    return list_->Print(printer, from, to, copies, collate, documentName, titles);
}
