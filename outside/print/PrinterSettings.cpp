/*
 * Keeps the page orientation and paper size between runs and carries them to and from a QPrinter.
 * Construction reads the file, ApplyTo sets a printer, and SetupPrinter changes only the members,
 * so a caller must call Write to keep the user's choice.
 */
#include "outside/print/PrinterSettings.h"

#include "foundation/ConfigFile.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

namespace {

// Looks the name up by trying each Qt size id in turn; a name that matches none falls back to A4.
QPageSize::PageSizeId PaperId(const std::string& name)
{
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(size).toStdString() == name) return size;
    }
    return QPageSize::A4;
}

}  // namespace

CPrinterSettings::CPrinterSettings() { Read(); }

void CPrinterSettings::Read()
{
    CConfigFile file;
    if (!file.OpenForRead(kSettingsName)) return;
    // The reads pass no names, so their order must stay that of Write: orientation, then paper.
    landscape = file.ReadBool(false);
    const std::string text = file.ReadText(paper);
    if (!text.empty()) paper = text;
}

bool CPrinterSettings::Write() const
{
    CConfigFile file;
    if (!file.OpenForWrite(kSettingsName)) return false;
    file.WriteBool("Landscape", landscape);
    file.WriteText("Paper", paper);
    return file.Close();
}

void CPrinterSettings::ApplyTo(QPrinter& printer) const
{
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageSize(QPageSize(PaperId(paper)));
}

bool CPrinterSettings::SetupPrinter(QWidget* parent, int)
{
    QPrinter printer;
    ApplyTo(printer);
    QPageSetupDialog dialog(&printer, parent);
    // Cancelling returns before the members are touched.
    if (dialog.exec() != QDialog::Accepted) return false;
    landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    paper = QPageSize::key(printer.pageLayout().pageSize().id()).toStdString();
    return true;
}
