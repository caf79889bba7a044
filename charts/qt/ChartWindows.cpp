/*
 * Opens charts in windows of an MDI area and carries out the commands that act on those windows.
 * Opening runs from document to frame and view: a chart that fails to open stops there, before a
 * frame or view exists. The frame then takes over the document, and the area's activation signal
 * keeps the views informed. The factories are variables shared by the whole program, so they must
 * be set before the first window is opened. Zooming, arming and printing look up the active frame
 * first and do nothing when it has no open chart.
 */
#include "charts/qt/ChartWindows.h"

#include "charts/ChartCatalogue.h"
#include "charts/ChartZoom.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/GeoTIFFView.h"
#include "controls/ApplicationColours.h"
#include "foundation/DisplayMode.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"

#include <QMdiArea>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace {

ChartViewFactory viewFactory = nullptr;
ChartDocumentFactory documentFactory = nullptr;
ChartFrameFactory frameFactory = nullptr;
ChartWindowOpened windowOpened = nullptr;

}  // namespace

void SetChartViewFactory(ChartViewFactory factory) { viewFactory = factory; }

void SetChartWindowFactories(ChartDocumentFactory document, ChartFrameFactory frame, ChartWindowOpened opened)
{
    documentFactory = document;
    frameFactory = frame;
    windowOpened = opened;
}

void ConnectChartViewActivation(QMdiArea* area)
{
    // The mark is kept as a property on the area itself, so opening more windows does not connect
    // again and notify the views twice.
    if (!area || area->property("chartViewActivation").toBool()) return;
    area->setProperty("chartViewActivation", true);
    // The area is also the context object, so the connection ends with it and the captured pointer
    // cannot outlive it.
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [area](QMdiSubWindow* activated) {
        // Null: the main window lost the focus, and no other window of the area took over.
        if (!activated) return;
        for (QMdiSubWindow* window : area->subWindowList()) {
            auto* frame = qobject_cast<CGeoTIFFChildFrm*>(window);
            CGeoTIFFView* view = frame ? frame->GetActiveView() : nullptr;
            if (!view) continue;
            if (window == activated)
                view->OnActivateView(true);
            else if (view->IsActive())
                view->OnActivateView(false);
        }
    });
}

CGeoTIFFChildFrm* OpenChartWindow(QMdiArea* area, CChartCatalogue* catalogue, const std::string& number, int* result,
                                  bool quiet)
{
    // Until SetDocument takes it, the document belongs to this function, so the early return below
    // frees it.
    std::unique_ptr<CGeoTIFFDoc> document = documentFactory ? documentFactory() : std::make_unique<CGeoTIFFDoc>();
    document->m_catalogue = catalogue;
    document->m_chart.SetPaletteMode(CurrentDisplayMode);
    const int opened = document->OpenChart(number);
    if (result) *result = opened;
    if (opened != 1) {
        if (!quiet) ChartErrorMessage(opened, number);
        return nullptr;
    }

    // A new window shows the middle of the chart.
    const POINT middle{document->m_chart.m_imageWidth / 2, document->m_chart.m_imageHeight / 2};
    document->SetScrollPosition(&middle);

    CGeoTIFFChildFrm* frame = frameFactory ? frameFactory(document.get()) : new CGeoTIFFChildFrm;
    CGeoTIFFView* view = viewFactory ? viewFactory(document.get()) : new CGeoTIFFView(document.get());
    frame->SetView(view);
    // The title is read from the document before it is moved into the frame; after the move the
    // local pointer is null.
    const CGeoTIFFDoc& doc = *document;
    frame->setWindowTitle(platform::qt::FromWindows1252(
        doc.GetChartLabel() + (doc.GetChartSuffix().empty() ? "" : " " + doc.GetChartSuffix()) + " - " + doc.GetChartTitle()));
    frame->SetDocument(std::move(document));
    // Connected before the window joins the area, so that its own first activation is reported
    // too. Without an area, the frame is shown on its own.
    ConnectChartViewActivation(area);
    if (area) area->addSubWindow(frame);
    frame->show();
    view->setFocus();
    if (catalogue) catalogue->SetLastChartNumber(number);
    if (windowOpened) windowOpened(frame);
    return frame;
}

std::string StartChartNumber(const CChartCatalogue& catalogue)
{
    int scale = 0;
    const std::string& last = catalogue.GetLastChartNumber();
    // The scale is not used; the call's result tells whether the catalogue still holds the number.
    if (!last.empty() && catalogue.GetChartScale(last, scale)) return last;
    return catalogue.IsEmpty() ? std::string() : catalogue.GetAt(0)->m_number;
}

void SwitchChartDisplayMode(QMdiArea* area, int mode)
{
    SwitchDisplayMode(mode);
    if (!area) return;
    for (QMdiSubWindow* window : area->subWindowList()) {
        auto* frame = qobject_cast<CGeoTIFFChildFrm*>(window);
        if (!frame || !frame->GetDocument()) continue;
        frame->GetDocument()->SetPaletteMode(CurrentDisplayMode);
        if (frame->GetActiveView()) frame->GetActiveView()->update();
    }
}

namespace {

CGeoTIFFChildFrm* ActiveChartFrame(QMdiArea* area)
{
    auto* frame = area ? qobject_cast<CGeoTIFFChildFrm*>(area->activeSubWindow()) : nullptr;
    // Callers may use the frame's document and view without further checks, because a frame
    // lacking either counts as none.
    return frame && frame->GetDocument() && frame->GetDocument()->IsChartOpen() && frame->GetActiveView() ? frame : nullptr;
}

}  // namespace

void ZoomActiveChart(QMdiArea* area, int step)
{
    CGeoTIFFChildFrm* frame = ActiveChartFrame(area);
    if (!frame) return;
    CGeoTIFFDoc* doc = frame->GetDocument();
    // At level 0 a step of -1 stays at 0, and the last level likewise stays for +1.
    doc->SetZoomLevel(std::clamp(doc->GetZoomLevel() + step, 0, kZoomLevelCount - 1));
    frame->GetActiveView()->UpdateScrollBars();
    doc->m_chart.SetRerender(true);
    frame->GetActiveView()->update();
}

void ArmZoomRectangle(QMdiArea* area)
{
    if (CGeoTIFFChildFrm* frame = ActiveChartFrame(area)) ToggleZoomRectangle(frame->GetActiveView());
}

void ToggleZoomRectangle(CGeoTIFFView* view)
{
    if (!view) return;
    // Mode 1 is the armed rectangle. Any other mode, a tool in use included, is replaced by it.
    const bool armed = view->MouseMode() == 1;
    view->SetMouseMode(armed ? 0 : 1);
    view->SetCursorShape(armed ? kCursorArrow : kCursorCross);
}

void PrintActiveChart(QMdiArea* area)
{
    CGeoTIFFChildFrm* frame = ActiveChartFrame(area);
    if (!frame) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, frame);
    if (dialog.exec() != QDialog::Accepted) return;
    // The painter starts after the dialog, and the page size is read later still, so the paper and
    // orientation chosen there apply.
    QPainter painter(&printer);
    CGeoTIFFDoc* doc = frame->GetDocument();
    doc->m_renderer.Print(doc->m_chart, painter, QRect(0, 0, printer.width(), printer.height()), true);
}
