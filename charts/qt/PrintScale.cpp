/*
 * Holds the scales of the current print run in process-wide atomics, so drawing code reads them
 * without being handed a print context. The screen resolution is the divisor in PrintScaleX and
 * PrintScaleY and the basis of the font conversion. SetSymbolPrintScale writes the symbol scale,
 * the line factor and the shared SymbolScale together, so its reset puts back all three.
 */
#include "charts/qt/PrintScale.h"

#include "charts/qt/LabelDrawing.h"

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

std::atomic<int> screenDpiX{kNominalScreenDpi};
std::atomic<int> screenDpiY{kNominalScreenDpi};
std::atomic<double> symbolScale{1.0};
std::atomic<double> lineFactor{1.0};

}  // namespace

void SetPrintScreenResolution(int dpiX, int dpiY)
{
    screenDpiX = dpiX > 0 ? dpiX : kNominalScreenDpi;
    screenDpiY = dpiY > 0 ? dpiY : kNominalScreenDpi;
}

int PrintScreenDpiX() { return screenDpiX; }
int PrintScreenDpiY() { return screenDpiY; }

bool IsPrinterDevice(const QPaintDevice* device)
{
    if (!device)
        return false;
    if (device->devType() == QInternal::Printer)
        return true;
    // A PDF writer's device type is unknown; its engine tells it (widgets, images and the
    // other known devices are asked nothing more).
    if (device->devType() != QInternal::UnknownDevice)
        return false;
    const QPaintEngine* engine = device->paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

double PrintScaleX(const QPaintDevice& device) { return static_cast<double>(device.logicalDpiX()) / PrintScreenDpiX(); }
double PrintScaleY(const QPaintDevice& device) { return static_cast<double>(device.logicalDpiY()) / PrintScreenDpiY(); }

void SetScreenPointSize(QFont& font, double points, const QPaintDevice* device)
{
    // With a 96 dpi screen and a 600 dpi page, 8 points become 8 * 96 / 600 = 1.28, which is again
    // 10.67 device pixels. The floor keeps the size above zero, as QFont requires.
    if (IsPrinterDevice(device) && device->logicalDpiY() > 0)
        font.setPointSizeF(std::max(points * PrintScreenDpiY() / device->logicalDpiY(), 0.01));
    else
        font.setPointSizeF(points);
}

void SetSymbolPrintScale(double scaleX, double scaleY)
{
    // Scales of 6.25 both ways give 6.25 here but a whole 6 in SymbolScale below.
    symbolScale = std::max((scaleX + scaleY) / 2.0, 1.0);
    SetPrintLineFactor(symbolScale);
    // The symbol scale factors are whole printer pixels per screen pixel.
    SymbolScale.x = std::max(static_cast<int>(scaleX), 1);
    SymbolScale.y = std::max(static_cast<int>(scaleY), 1);
}

void ResetSymbolPrintScale()
{
    symbolScale = 1.0;
    SymbolScale = SymbolScaleDef{};
    ResetPrintLineFactor();
}

double SymbolPrintScale() { return symbolScale; }

// No narrower than the screen's pixels: a printer coarser than the screen keeps them.
void SetPrintLineFactor(double factor) { lineFactor = std::max(factor, 1.0); }
void ResetPrintLineFactor() { lineFactor = 1.0; }
double PrintLineFactor() { return lineFactor; }

QPen PrintLinePen(QPen pen)
{
    // At factor 1 the pen goes back as it came, so width 0 stays Qt's cosmetic pen; at 6.25 it
    // counts as 1 and becomes 6.25.
    const double factor = lineFactor;
    if (factor != 1.0)
        pen.setWidthF(std::max(pen.widthF(), 1.0) * factor);
    return pen;
}

int PrintLinePixels(int screenPixels)
{
    const double factor = lineFactor;
    // At a factor of 6.25, 3 pixels give 18.75 and so 19.
    return factor == 1.0 ? screenPixels : static_cast<int>(std::lround(screenPixels * factor));
}
