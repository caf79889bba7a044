#pragma once
// The print scale: how many printer pixels stand for one screen pixel while a chart is printed,
// across and down, from the printer's and the screen's pixels per inch. Everything drawn over a
// chart is sized in screen pixels, and so are the sizes of label fonts: a label size in points
// is the size a screen of the print run's resolution shows. On a printer's page each family of
// objects scales its symbols, lines, label sizes and offsets by the print scale between its
// print-scale pair, so a printed symbol or label measures on paper what it measures on the
// screen.

class QFont;
class QPaintDevice;
class QPen;

// The screen resolution sizes are given for, when no print run says otherwise.
inline constexpr int kNominalScreenDpi = 96;

// The screen's resolution (pixels per inch across and down) for the print run: the printing
// view's. Values below 1 put back the nominal resolution.
void SetPrintScreenResolution(int dpiX, int dpiY);
int PrintScreenDpiX();
int PrintScreenDpiY();

// True for a printer's page (a printer or a PDF writer).
bool IsPrinterDevice(const QPaintDevice* device);

// Printer pixels per screen pixel on a device, across and down: the device's pixels per inch
// over the screen's.
double PrintScaleX(const QPaintDevice& device);
double PrintScaleY(const QPaintDevice& device);

// Sets the font to `points` as a screen shows them: on a printer's page the size is converted at
// the screen's resolution (a family that prints its labels larger gives a larger size), on any
// other device the points are the device's own, as Qt converts them.
void SetScreenPointSize(QFont& font, double points, const QPaintDevice* device);

// The symbols' print scale: the factor the shared label box (DrawTextLabel) multiplies its type
// size and offset by on a printer's page, and target symbols their size, which a family's
// print-scale pair sets from the chart's print scale (the mean across and down) together with
// the symbol scale factors of arrow heads (LabelDrawing.h); 1 on the screen.
void SetSymbolPrintScale(double scaleX, double scaleY);
void ResetSymbolPrintScale();
double SymbolPrintScale();

// The print line factor: what every line drawn over a printed chart is widened by, and every
// dot and mark given in screen pixels is enlarged by, so a line measures on paper what it
// measures on the screen. Each family's print-scale pair sets it to the chart's print scale
// (the mean across and down) and puts it back to 1; outside a print run it is 1, so the
// screen's drawing is untouched. SetSymbolPrintScale sets it too.
void SetPrintLineFactor(double factor);
void ResetPrintLineFactor();
double PrintLineFactor();
// A pen of a screen width (a pen of width 0, one screen pixel) widened by the print line factor.
QPen PrintLinePen(QPen pen);
// A length in screen pixels (a dot's radius, a mark's) by the print line factor, rounded.
int PrintLinePixels(int screenPixels);
