// The chart view's print commands: print options, printer dialog, and the pages of the open
// chart with the families the options choose.

#include <QPrintDialog>
#include <QPrinter>

#include "charts/qt/ChartPrintOptionsDlg.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "chartview/ChartPrinting.h"
#include "chartview/QuorlView.h"
#include "controls/BitmapResources.h"
#include "foundation/DateTimeText.h"
#include "foundation/ProgramOptions.h"
#include "foundation/VersionInfo.h"
#include "outside/notifex/Notifex.h"
#include "outside/print/PrinterSettings.h"
#include "platform/qt/Text1252.h"

namespace {

constexpr int kLogoResource = 350;
constexpr int kPrinterSettingsNotWritten = -11;

CQuorlView::PrintOptionsRunner optionsRunner;
CQuorlView::PrinterDialogRunner printerRunner;

bool RunPrinterDialog(QPrinter& printer, QWidget* parent)
{
    printer.setFromTo(1, 1);
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void CQuorlView::SetPrintDialogs(PrintOptionsRunner options, PrinterDialogRunner printer)
{
    optionsRunner = std::move(options);
    printerRunner = std::move(printer);
}

QPrinter& CQuorlView::ProgramPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

int CQuorlView::PrintChart(bool completeChart)
{
    CancelTool();
    if (!ChartReady()) return 0;
    PrintOptionsDef fallback;
    PrintOptionsDef& options = Links().printOptions ? *Links().printOptions : fallback;
    if (!(optionsRunner ? optionsRunner(options) : DoChartPrintOptions(options))) return 0;
    if (Links().savePrintOptions) Links().savePrintOptions(options);

    // The page set-up kept in the printer settings goes to the dialog, and the choice comes back.
    QPrinter& printer = ProgramPrinter();
    CPrinterSettings settings;
    settings.ApplyTo(printer);
    if (!(printerRunner ? printerRunner(printer) : RunPrinterDialog(printer, this))) return 0;
    settings.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    settings.paper = QPageSize::key(printer.pageLayout().pageSize().id()).toStdString();
    if (!settings.Write()) {
        ErrorMessage("Failed to write printer settings file.", this);
        return kPrinterSettingsNotWritten;
    }
    // The copies are printed here, one page each, so the printer is asked for one.
    const int copies = std::max(printer.copyCount(), 1);
    printer.setCopyCount(1);

    CGeoTiffChart& chart = GetDocument()->m_chart;
    // Chart texts are Windows-1252, as the title block's.
    printer.setDocName(platform::qt::FromWindows1252(chart.m_title));
    TitleBlockDef block;
    LoadVersionInfo();
    block.programName = VersionInfo.ModuleName;
    block.companyName = VersionInfo.CompanyName;
    block.chartText = PrintChartText(chart.m_chartNumber, chart.m_title, chart.m_datumFlag == 1, chart.m_scale);
    block.noticeText = PrintNoticeText(FormatLocalDate(1));
    block.logo = LoadBitmapResourceImage(kLogoResource);
    block.screenDpiX = logicalDpiX();
    block.screenDpiY = logicalDpiY();
    const int result = PrintChartPages(printer, chart, completeChart, options, block, copies);
    // The window's own mapping comes back with the next paint.
    Refresh(true, true);
    if (result != 1) ErrorMessage("An error occurred whilst printing.", this);
    return result;
}
