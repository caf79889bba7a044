#pragma once
// Opening a chart in a new chart window of the main window's MDI area: document, frame and
// view made together, the chart opened by number through the catalogue.

#include <memory>
#include <string>

class CChartCatalogue;
class CGeoTIFFChildFrm;
class QMdiArea;

class CGeoTIFFDoc;
class CGeoTIFFView;

// Makes the view of each new chart window; the plain chart view without one. The program sets
// the full chart view (with its overlays and tools) at start.
using ChartViewFactory = CGeoTIFFView* (*)(CGeoTIFFDoc* document);
void SetChartViewFactory(ChartViewFactory factory);

// Makes the document and the frame of each new chart window (the plain ones without), and is
// told of each window opened, once its document, view and caption are in place. The program
// sets its own at start.
using ChartDocumentFactory = std::unique_ptr<CGeoTIFFDoc> (*)();
using ChartFrameFactory = CGeoTIFFChildFrm* (*)(CGeoTIFFDoc* document);
using ChartWindowOpened = void (*)(CGeoTIFFChildFrm* frame);
void SetChartWindowFactories(ChartDocumentFactory document, ChartFrameFactory frame, ChartWindowOpened opened);

// A new chart window showing the catalogue chart of that number, or nullptr with the chart's
// result (-109 not in the catalogue, else the open's status) in `result`; no window is left
// behind for a chart that did not open, and the user is told why (ChartErrorMessage) unless
// `quiet`.
CGeoTIFFChildFrm* OpenChartWindow(QMdiArea* area, CChartCatalogue* catalogue, const std::string& number,
                                  int* result = nullptr, bool quiet = false);

// Tells the chart views of the area when their window is activated, and when it is deactivated
// because another window of the area was (CGeoTIFFView::OnActivateView). Once per area;
// OpenChartWindow does it for its area.
void ConnectChartViewActivation(QMdiArea* area);

// The chart a start shows: the last chart number when the catalogue holds it, else the first
// chart of the catalogue; empty when the catalogue is empty.
std::string StartChartNumber(const CChartCatalogue& catalogue);

// Day (0), dusk (1) or night (2) for the whole program: the application colours and every open
// chart window's chart, redrawn.
void SwitchChartDisplayMode(QMdiArea* area, int mode);

// Commands on the active chart window (nothing without one): one zoom level in (-1) or out
// (+1) keeping the centre; arming the zoom rectangle for the next left drag with the cross
// cursor (a second use disarms it, back to the arrow); printing the whole chart centred on a
// page chosen in the print dialog.
void ZoomActiveChart(QMdiArea* area, int step);
void ArmZoomRectangle(QMdiArea* area);
void ToggleZoomRectangle(CGeoTIFFView* view);
void PrintActiveChart(QMdiArea* area);
