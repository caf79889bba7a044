// The print scale and the label type on a printer's page: a PDF writer and a printer writing a
// PDF are pages, on which a label size is converted at the screen's resolution; images (even of
// a printer's resolution) keep Qt's own conversion, so the screen is drawn as before.
#include "charts/qt/PrintScale.h"

#include "tests/support/TestSupport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPrinterDpi = 600;

QImage ImageAt(double dpi)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    return image;
}

// The pixel height of an 8-point label font on the device.
double LabelTypeHeight(QPaintDevice& device)
{
    QFont font(QStringLiteral("Tahoma"));
    SetScreenPointSize(font, 8.0, &device);
    return font.pointSizeF() * device.logicalDpiY() / 72.0;
}

}  // namespace

TEST(PrintScale, PagesTakeTheScreensTypeAndImagesTheirOwn)
{
    quorl::test::TempDir dir;
    QPdfWriter writer(QString::fromStdString((dir.path() / "writer.pdf").string()));
    writer.setResolution(static_cast<int>(kPrinterDpi));
    QPainter onWriter(&writer);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir.path() / "printer.pdf").string()));
    printer.setResolution(static_cast<int>(kPrinterDpi));
    QPainter onPrinter(&printer);
    QImage screen = ImageAt(kNominalScreenDpi), fine = ImageAt(kPrinterDpi);

    // 8 points on the screen are 10.67 pixels; a page gives the label as many of its pixels,
    // which its family multiplies by the print scale.
    const double screenType = 8.0 * kNominalScreenDpi / 72.0;
    for (QPaintDevice* page : {static_cast<QPaintDevice*>(&writer), static_cast<QPaintDevice*>(&printer)}) {
        EXPECT_TRUE(IsPrinterDevice(page));
        EXPECT_NEAR(LabelTypeHeight(*page), screenType, 0.01);
        EXPECT_NEAR(PrintScaleY(*page), kPrinterDpi / kNominalScreenDpi, 1e-9);
    }
    for (QImage* image : {&screen, &fine}) {
        EXPECT_FALSE(IsPrinterDevice(image));
        EXPECT_NEAR(LabelTypeHeight(*image), 8.0 * image->logicalDpiY() / 72.0, 0.01);
    }

    // The printing view's screen sets the scale; afterwards the nominal one is back.
    SetPrintScreenResolution(120, 120);
    EXPECT_NEAR(PrintScaleX(writer), kPrinterDpi / 120, 1e-9);
    EXPECT_NEAR(LabelTypeHeight(writer), 8.0 * 120 / 72.0, 0.01);
    SetPrintScreenResolution(0, 0);
    EXPECT_EQ(PrintScreenDpiX(), kNominalScreenDpi);
}
