// Chart windows under the offscreen platform: rendering, display modes, printing, the refresh
// throttle, closing on a failed render, and scrolling and zooming with keys and mouse.
#include "charts/CatalogueTestCharts.h"
#include "charts/ChartRefreshThrottle.h"
#include "charts/ChartTestCharts.h"
#include "charts/ChartZoom.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartNames.h"
#include "charts/qt/ChartRenderer.h"
#include "charts/qt/ChartWindows.h"
#include "charts/qt/GeoTIFFChildFrm.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/GeoTIFFView.h"
#include "controls/MainWindow.h"
#include "foundation/DisplayMode.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"
#include "tools/demo-chart/DemoChartLandmarks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPointer>

#include <cmath>
#include <cstdlib>
#include <filesystem>

using chartfile::PixelKind;

namespace {

// Chart objects look for grids on drive C:; every test of this program gets a private drive.
class PrivateDriveEnvironment : public ::testing::Environment {
public:
    // The drive is made here and not in a constructor, because the environment object itself is
    // created during static initialisation, while SetUp runs once the tests start.
    void SetUp() override { drive_ = std::make_unique<charttest::PrivateDrive>(); }
    void TearDown() override { drive_.reset(); }

private:
    std::unique_ptr<charttest::PrivateDrive> drive_;
};
// The variable exists so that the registration runs before main. GoogleTest owns the registered
// environment and deletes it, so nothing here may delete it too.
[[maybe_unused]] ::testing::Environment* const privateDrive = ::testing::AddGlobalTestEnvironment(new PrivateDriveEnvironment);

constexpr double kEasting = -111319.49079327357;
constexpr double kNorthing = 6413524.594163640;
// Turns degrees into radians. The chart calls that take a position get longitude first, then
// latitude, both multiplied by this.
constexpr double kDeg = 0.017453292519943;

// Writes an 8-bit palette chart under a fixed name, so a second call with the same folder writes
// to the same path. Without colours the pixels keep the recipe's own pattern, which PatternIndex
// can predict; with colours the palette is replaced and the whole image becomes index 0.
std::string WriteChart(const quorl::test::TempDir& dir, int width, int height, std::vector<std::array<int, 3>> colours = {})
{
    auto recipe = charttest::MercatorChart(width, height, PixelKind::Palette8, kEasting, kNorthing);
    if (!colours.empty()) {
        recipe.colourMap.assign(3 * 256, 0);
        // The colour map holds 256 reds, then 256 greens, then 256 blues, 16 bits each.
        // Multiplying by 257 stretches 0..255 to 0..65535. The colour {200, 100, 50} as entry 0
        // puts 51400 at index 0, 25700 at 256 and 12850 at 512; entries without a colour stay
        // black.
        for (size_t i = 0; i < colours.size(); ++i)
            for (int c = 0; c < 3; ++c) recipe.colourMap[256 * c + i] = static_cast<uint16_t>(colours[i][c] * 257);
        // One byte per pixel, all of them index 0, so colours[0] is the one colour the image
        // shows. The width is captured by value because the recipe keeps the function and calls it
        // later.
        recipe.fillRow = [width](int, uint8_t* bytes) { std::fill(bytes, bytes + width, uint8_t{0}); };
    }
    const std::string path = dir.folder() + "1234-2.GTX";
    std::string error;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a string.
    EXPECT_TRUE(chartfile::WriteChartFile(path, recipe, &error)) << error;
    return path;
}

// Renders the chart into a view-sized image.
QImage RenderToImage(CGeoTiffChart& chart, CChartRenderer& renderer, int width, int height, int* result = nullptr)
{
    // The view gets the size of the target image, so a window point and a pixel of the returned
    // image have the same coordinates. The tests compare the two directly.
    chart.SetViewRect({0, 0, width, height});
    QImage target(width, height, QImage::Format_RGB32);
    // Green marks what the renderer has not touched. The margin tests expect white or black, so an
    // undrawn pixel fails them instead of passing by chance.
    target.fill(Qt::green);
    QPainter painter(&target);
    const int r = renderer.Render(chart, painter);
    if (result) *result = r;
    return target;
}

// A chart window of a chart file, shown, with a fake clock for the refresh throttle.
struct Window {
    // Builds the window in the order the parts depend on each other: the document is opened first,
    // the view is made on it, and the frame then receives both. A failed open is recorded as a
    // test failure, but the window is still built.
    explicit Window(const std::string& path, QSize size = QSize(400, 300))
    {
        auto doc = std::make_unique<CGeoTIFFDoc>();
        // The plain pointer is taken before the unique_ptr is moved into the frame below;
        // afterwards the local doc is null.
        document = doc.get();
        EXPECT_TRUE(document->OnOpenDocument(path));
        frame = new CGeoTIFFChildFrm;
        view = new CGeoTIFFView(document);
        frame->SetView(view);
        frame->SetDocument(std::move(doc));
        frame->resize(size);
        frame->show();
        // Lets the show and the first paint happen now, so that tests start from a window that has
        // settled.
        QCoreApplication::processEvents();
    }
    // The QPointer turns null when the frame has already been destroyed, for example by its own
    // close or by a parent, and deleting null does nothing.
    ~Window() { delete frame.data(); }
    void Paint()
    {
        // repaint() paints at once, where update() would queue and merge requests. The event loop
        // then delivers what the paint has posted, such as a close.
        view->repaint();
        QCoreApplication::processEvents();
    }
    CGeoTIFFDoc* document;
    QPointer<CGeoTIFFChildFrm> frame;
    CGeoTIFFView* view;
};

// The window's chart scrolled to the middle of its 2000 x 1500 image.
CGeoTiffChart& CentredChart(Window& w)
{
    CGeoTiffChart& chart = w.document->m_chart;
    const POINT middle{1000, 750};
    chart.SetScrollPosition(&middle);
    chart.FixScrollPosition();
    return chart;
}

// Replaces the time source of the program-wide refresh throttle while it lives. Declare it before
// the Window, as the tests here do, so that the first paint already uses the fake time and the
// window is gone before the real source returns. Time stands still until Advance is called.
class FakeClock {
public:
    FakeClock()
    {
        // The throttle is shared by the whole program, so a refresh recorded in an earlier test
        // would otherwise count in this one.
        ChartRefreshThrottle::Program().Reset();
        ChartRefreshThrottle::Program().SetTimeSource([this] { return now_; });
    }
    ~FakeClock()
    {
        // The installed function holds a pointer to this object and has to be taken out before the
        // object ends.
        ChartRefreshThrottle::Program().SetTimeSource({});
        ChartRefreshThrottle::Program().Reset();
    }
    void Advance(std::chrono::milliseconds ms) { now_ += ms; }

private:
    ChartRefreshThrottle::Clock::time_point now_ = ChartRefreshThrottle::Clock::time_point(std::chrono::hours(1000));
};

}  // namespace

TEST(ChartRender, AViewLargerThanTheImageShowsAWhiteMarginByDayAndBlackAtDuskAndNight)
{
    quorl::test::TempDir dir;
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(WriteChart(dir, 20, 16, {{200, 100, 50}})), 1);
    CChartRenderer renderer;
    // Indexed by palette mode: day, dusk, night.
    const QRgb margins[] = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(0, 0, 0)};
    for (int mode = 0; mode < 3; ++mode) {
        chart.SetPaletteMode(mode);
        int result = 0;
        const QImage image = RenderToImage(chart, renderer, 60, 40, &result);
        EXPECT_EQ(result, 1);
        // The expected colour is read from the chart in each pass, because the palette mode may
        // change it. With a 20 x 16 image, (19, 15) is its last pixel, while (20, 0) and (0, 16)
        // are the first ones of the margin.
        EXPECT_EQ(image.pixel(0, 0), chart.Image()->colours[0]) << "image in the top-left corner, mode " << mode;
        EXPECT_EQ(image.pixel(19, 15), chart.Image()->colours[0]);
        EXPECT_EQ(image.pixel(20, 0), margins[mode]) << "right of the image";
        EXPECT_EQ(image.pixel(0, 16), margins[mode]) << "below the image";
        EXPECT_EQ(image.pixel(59, 39), margins[mode]);
    }
}

TEST(ChartRender, EveryZoomLevelShowsThePixelUnderEachWindowPoint)
{
    quorl::test::TempDir dir;
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(WriteChart(dir, 300, 200)), 1);
    CChartRenderer renderer;
    for (int level = 0; level < kZoomLevelCount; ++level) {
        chart.SetZoomLevel(level);
        chart.SetViewRect({0, 0, 120, 90});
        // The scroll position counts in zoomed pixels, so the middle of the 300 x 200 image, (150,
        // 100), has to be converted for each level.
        const POINT centre{SaturateToInt(ImageToZoomed(150, level)), SaturateToInt(ImageToZoomed(100, level))};
        chart.SetScrollPosition(&centre);
        const QImage image = RenderToImage(chart, renderer, 120, 90);
        for (POINT w : {POINT{0, 0}, POINT{61, 45}, POINT{119, 89}}) {
            POINT pixel{};
            ASSERT_TRUE(chart.ScreenToImage(w, pixel, false));
            // Where the zoomed image is smaller than the view, a window point can fall outside it.
            // Such points have no chart pixel to compare with.
            if (pixel.x < 0 || pixel.y < 0 || pixel.x >= 300 || pixel.y >= 200) continue;
            // The expected index comes from the pattern written into the file and not from the
            // renderer, so a shift of one pixel shows up wherever neighbouring indexes differ in
            // colour.
            EXPECT_EQ(image.pixel(w.x, w.y), chart.Image()->colours[charttest::PatternIndex(pixel.x, pixel.y)])
                << "level " << level << " at " << w.x << "," << w.y;
        }
    }
}

TEST(ChartRender, WithoutAnImageNothingUndrawnIsShownAndTheResultSaysSo)
{
    quorl::test::TempDir dir;
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(WriteChart(dir, 20, 16)), 1);
    // The open has succeeded and the chart keeps its size and position; just the pixel data is
    // taken away.
    chart.m_image.reset();
    CChartRenderer renderer;
    int result = 0;
    const QImage image = RenderToImage(chart, renderer, 30, 20, &result);
    EXPECT_EQ(result, kChartNullArgument);
    // White and not the green of the untouched target: the renderer clears the view even when it
    // returns an error.
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(ChartPrint, PrintingOntoAPageOfAnotherAspectCentresTheChart)
{
    quorl::test::TempDir dir;
    CGeoTiffChart chart;
    ASSERT_EQ(chart.Open(WriteChart(dir, 200, 50, {{0, 0, 0}})), 1);  // all black, wide
    const QString pdf = QString::fromStdString(dir.folder() + "chart.pdf");
    {
        // The printer and its painter live in this block alone. The painter, declared later, is
        // destroyed first, and the PDF is complete once both are gone; pdftoppm reads it after the
        // block.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        // With the full page, the printer's width and height cover the whole sheet instead of the
        // area inside the margins, so they can be compared with the page that is read back.
        printer.setFullPage(true);
        QPainter painter(&printer);
        CChartRenderer renderer;
        const QRect page(0, 0, printer.width(), printer.height());
        ASSERT_EQ(renderer.Print(chart, painter, page, true), 1);
        const ChartRect* printed = chart.GetPrintRect();
        // A 4:1 chart on a portrait page is limited by the width: it runs from the left edge to
        // the right one, and the spare height is split above and below.
        EXPECT_EQ(printed->left, 0);
        EXPECT_NEAR(printed->right, page.width(), 1);
        EXPECT_NEAR(printed->top, page.height() - printed->bottom, 1) << "equal margins above and below";
        EXPECT_GT(chart.GetPrintScaleX(), 0);
        // The image's top-left corner, as a window point, maps to the print offset.
        chart.SetPrinting(true);
        chart.SetPrintRelative(1);
        // The scroll position is the image point at the centre of the view, so the image's corner
        // lies at half the view minus the scroll position. With a scroll of 100 and a half view of
        // 200, the corner is at window x = 100.
        int x = -(chart.m_scrollX - chart.m_halfViewWidth), y = -(chart.m_scrollY - chart.m_halfViewHeight);
        chart.MapPointToPrint(x, y);
        EXPECT_EQ(x, chart.m_printOffsetX);
        EXPECT_EQ(y, chart.m_printOffsetY);
    }
    // Read the page back: the black band sits in the middle, with white above and below.
    const QString png = QString::fromStdString(dir.folder() + "page");
    // Through system(), not QProcess: QProcess runs the child's set-up code inside this process's
    // memory until its exec (a vfork-style start), which corrupts ThreadSanitizer's state of the
    // test process and makes it report races in Qt's painting threads afterwards.
    const std::string command = "pdftoppm -r 20 -png -singlefile '" + pdf.toStdString() + "' '" + png.toStdString() + "'";
    // Needs pdftoppm on the path. With -singlefile the output name gets no page number, which is
    // why page.png is read next. At 20 dots per inch an A4 page is about 165 x 234 pixels, so the
    // band should be about 41 rows high with about 96 rows free on each side.
    ASSERT_EQ(std::system(command.c_str()), 0);
    QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    const int x = page.width() / 2;
    // Both stay -1 when the middle column has no dark pixel, which the assertion after the loop
    // catches before the values are used.
    int top = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        if (qGray(page.pixel(x, y)) < 128) {
            if (top < 0) top = y;
            bottom = y;
        }
    ASSERT_GE(top, 0);
    // Rows above the band against rows below it. In a page of 234 rows with the band in rows 96 to
    // 136, that is 96 against 234 - 1 - 136 = 97, within the tolerance of 2 left for rounding.
    EXPECT_NEAR(top, page.height() - 1 - bottom, 2);
    EXPECT_NEAR(bottom - top + 1, page.width() / 4, 2);  // the 4:1 chart keeps its aspect
}

TEST(ChartView, TwoRefreshesWithinASecondPaintOnceAndTheLastOfTheBurstIsPaintedAfterIt)
{
    quorl::test::TempDir dir;
    FakeClock clock;
    Window w(WriteChart(dir, 600, 500));
    // Puts the paint from opening the window more than a second back, so the first refresh below
    // is not held up by it. Events are then drained before the count is read.
    clock.Advance(std::chrono::seconds(5));
    QCoreApplication::processEvents();
    const int before = w.view->PaintCount();
    w.view->RefreshChart(1);
    QCoreApplication::processEvents();
    clock.Advance(std::chrono::milliseconds(300));
    // This comes 300 ms after the refresh that painted, within the second, so it stays pending.
    // After the further 800 ms it is 1100 ms since that paint, and the flush may draw.
    w.view->RefreshChart(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.view->PaintCount(), before + 1);
    EXPECT_TRUE(w.view->HasPendingRefresh());
    clock.Advance(std::chrono::milliseconds(800));
    w.view->FlushPendingRefresh();  // what the delay timer does at the end of the second
    QCoreApplication::processEvents();
    EXPECT_EQ(w.view->PaintCount(), before + 2);
    EXPECT_FALSE(w.view->HasPendingRefresh());
}

TEST(ChartView, AChartThatFailsToRenderClosesItsWindowOnce)
{
    quorl::test::TempDir dir;
    Window w(WriteChart(dir, 60, 50));
    int closes = 0;
    // Counts the close events and swallows them. It is declared after the window and so destroyed
    // first, and Qt drops a destroyed filter object from the frame by itself.
    struct CloseCounter : QObject {
        int* count;
        explicit CloseCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Close) {
                ++*count;
                e->ignore();
                return true;  // keep the window so that it can be painted again
            }
            return false;
        }
    } counter(&closes);
    w.frame->installEventFilter(&counter);
    w.document->m_chart.m_image.reset();  // open, but nothing to draw
    // Three paints fail, one after the other. A view that posted a close for each would be counted
    // three times.
    for (int i = 0; i < 3; ++i) w.Paint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.view->ClosePosted());
    EXPECT_EQ(closes, 1);
}

TEST(ChartView, ArrowKeysScrollInTheirDirectionsAndDiagonals)
{
    quorl::test::TempDir dir;
    FakeClock clock;
    Window w(WriteChart(dir, 2000, 1500));
    CGeoTiffChart& chart = CentredChart(w);
    // sendEvent delivers before it returns, so the scroll position can be read straight after a
    // key press without running the event loop.
    auto press = [&](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w.view, &e);
    };
    auto release = [&](int key) {
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w.view, &e);
    };
    POINT before{};
    chart.GetScrollPosition(&before);
    press(Qt::Key_Right);
    press(Qt::Key_Up);  // right held, then up: north-east
    POINT after{};
    chart.GetScrollPosition(&after);
    // A step is 32 in each direction. Right alone adds 32 to x; Up with Right still held adds 32
    // more and takes 32 from y, which makes +64 and -32.
    EXPECT_EQ(after.x, before.x + 64);
    EXPECT_EQ(after.y, before.y - 32);
    // Held keys combine, so both have to be released: with Up still down, the Left below would
    // also move the chart north.
    release(Qt::Key_Up);
    release(Qt::Key_Right);
    press(Qt::Key_Left);
    chart.GetScrollPosition(&before);
    // Here before holds the position after the Left press, one step of 32 back from after.
    EXPECT_EQ(before.x, after.x - 32);
    EXPECT_EQ(before.y, after.y);
    release(Qt::Key_Left);
}

TEST(ChartView, DraggingWithTheLeftButtonMovesTheChartWithTheMouse)
{
    quorl::test::TempDir dir;
    FakeClock clock;
    Window w(WriteChart(dir, 2000, 1500));
    CGeoTiffChart& chart = CentredChart(w);
    auto mouse = [&](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
        QMouseEvent e(type, p, w.view->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(w.view, &e);
    };
    mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    // Mode 3 is what a left press with no tool armed switches to; the release returns the view to
    // mode 0.
    EXPECT_EQ(w.view->MouseMode(), 3);
    mouse(QEvent::MouseMove, {140, 70}, Qt::LeftButton);
    POINT requested{};
    chart.GetRequestedScrollPosition(&requested);
    // The chart follows the mouse, so the centre moves the opposite way. The mouse goes 40 right
    // and 30 up, and the requested centre goes from (1000, 750) to (960, 780).
    EXPECT_EQ(requested.x, 1000 - 40);
    EXPECT_EQ(requested.y, 750 + 30);
    mouse(QEvent::MouseButtonRelease, {140, 70}, Qt::NoButton);
    EXPECT_EQ(w.view->MouseMode(), 0);
}

TEST(ChartView, AZoomRectangleZoomsInOnItsCentreButNeverPastLevelSix)
{
    quorl::test::TempDir dir;
    FakeClock clock;
    Window w(WriteChart(dir, 2000, 1500));
    CGeoTiffChart& chart = w.document->m_chart;
    // Arms the zoom rectangle before each drag, because a finished rectangle puts the mouse mode
    // back to 0.
    auto drag = [&](QPoint from, QPoint to) {
        w.view->SetMouseMode(1);
        QMouseEvent press(QEvent::MouseButtonPress, from, w.view->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.view, &press);
        // As Qt reports it, a move names no button of its own but lists the left one as held; the
        // release names the left button and lists none.
        QMouseEvent move(QEvent::MouseMove, to, w.view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.view, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, w.view->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.view, &release);
    };
    const int width = w.view->width(), height = w.view->height();
    // A rectangle a third of the view: r = 3, level 9 + 1 - 3 = 7.
    drag(QPoint(width / 3, height / 3), QPoint(width / 3 + width / 3 - 1, height / 3 + height / 3 - 1));
    EXPECT_EQ(chart.GetZoomLevel(), 7);
    EXPECT_EQ(w.view->MouseMode(), 0);
    // A rectangle of 10 pixels or less changes nothing.
    drag(QPoint(10, 10), QPoint(18, 40));
    // The rectangle is 30 pixels high but just 8 wide: one short side is enough for it to be
    // ignored.
    EXPECT_EQ(chart.GetZoomLevel(), 7);
    // From level 3 a zoom rectangle gives level 6, as the zoom tool has always done.
    chart.SetZoomLevel(3);
    drag(QPoint(0, 0), QPoint(width / 2 - 1, height / 2 - 1));
    // Lower levels are closer in. Half the view gives r = 2, and 3 + 1 - 2 = 2 would be past the
    // limit, so the result is level 6, which shows the chart smaller than level 3 did.
    EXPECT_EQ(chart.GetZoomLevel(), 6);
}

TEST(ChartView, TheDemoChartOpensAndALightsPositionLandsOnItsPixelInTheWindow)
{
    FakeClock clock;
    // The chart is read from the source tree, so the test needs that tree in place where it runs.
    Window w(std::string(QUORL_SOURCE_DIR) + "/tools/demo-chart/SOLENT-0.GTX", QSize(700, 500));
    ASSERT_TRUE(w.document->IsChartOpen());
    const DemoChartLight& needles = kDemoChartLights[0];
    const double position[2] = {needles.longitude * kDeg, needles.latitude * kDeg};
    ASSERT_EQ(w.document->CentreOn(position), 1);
    w.Paint();
    POINT point{};
    ASSERT_EQ(w.document->GeoToScreen(position, &point, 1), 1);
    // grab() paints the view into a pixmap. The window point can index the image directly as long
    // as the device pixel ratio is 1.
    const QImage shown = w.view->grab().toImage();
    EXPECT_EQ(shown.pixel(point.x, point.y), qRgb(255, 0, 255)) << "the light's magenta";
}

// --- Chart windows in an MDI area.

namespace {

// A catalogue of one chart, written where the catalogue looks for it, with a title that holds
// Windows-1252 bytes outside Latin-1 (0x80 the euro sign, 0x96 the en dash).
struct OneChartCatalogue {
    OneChartCatalogue()
    {
        auto recipe = charttest::PlacedChart("4321", 25000, 600, 400);
        chartfile::HeaderTexts header = charttest::TestHeader();
        header.number = "4321";
        // The space after \x80 is needed: a hexadecimal escape takes every hex digit that follows,
        // and the d of dues is one.
        header.title = "Eastern Approaches \x96 \x80 dues";
        // Relies on the header being the last key of the recipe; it is replaced so that the file
        // carries the number and title set above.
        recipe.keys.back() = chartfile::HeaderKey(chartfile::ComposeHeader(header));
        const std::string path = GetChartGtxPath("4321");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        EXPECT_TRUE(chartfile::WriteChartFile(path, recipe, &error)) << error;
        auto entry = std::make_unique<CCatalogueEntry>();
        entry->m_number = "4321";
        entry->m_scale = 25000;
        catalogue.Add(std::move(entry));
    }
    CChartCatalogue catalogue;
};

}  // namespace

TEST(ChartWindows, AChartThatDoesNotOpenIsReportedAndLeavesNoWindow)
{
    // Collects the message boxes raised during the test, so that they can be counted and their
    // text compared.
    notifex::RecordingSink boxes;
    QMdiArea area;
    OneChartCatalogue charts;
    int result = 0;
    EXPECT_EQ(OpenChartWindow(&area, &charts.catalogue, "9999", &result), nullptr);
    EXPECT_EQ(result, kChartNotInCatalogue);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, notifex::ChartErrorText(kChartNotInCatalogue, "9999"));
    EXPECT_TRUE(area.subWindowList().isEmpty());

    // A file in the catalogue that is no chart: the open's own status is reported.
    auto broken = std::make_unique<CCatalogueEntry>();
    broken->m_number = "5555";
    broken->m_scale = 25000;
    charts.catalogue.Add(std::move(broken));
    std::filesystem::create_directories(std::filesystem::path(GetChartGtxPath("5555")).parent_path());
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetChartGtxPath("5555"), "not a chart"));
    EXPECT_EQ(OpenChartWindow(&area, &charts.catalogue, "5555", &result), nullptr);
    // The exact status is left open. What counts is that it is not 1 and that the box below
    // reports this same status.
    EXPECT_NE(result, 1);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, notifex::ChartErrorText(result, "5555"));

    // Asked to be quiet (a window restored at start), nothing is shown.
    EXPECT_EQ(OpenChartWindow(&area, &charts.catalogue, "9999", &result, true), nullptr);
    EXPECT_EQ(boxes.boxes.size(), 2u);
}

TEST(ChartWindows, TheTitleShowsTheChartsWindows1252Text)
{
    notifex::RecordingSink boxes;
    QMdiArea area;
    OneChartCatalogue charts;
    CGeoTIFFChildFrm* frame = OpenChartWindow(&area, &charts.catalogue, "4321");
    ASSERT_NE(frame, nullptr);
    // Just the end is compared, because the chart's label and possibly a suffix come before the
    // title. Byte 0x96 has to become U+2013 and byte 0x80 U+20AC.
    EXPECT_TRUE(frame->windowTitle().endsWith(QString::fromUtf8("Eastern Approaches \u2013 \u20ac dues")))
        << frame->windowTitle().toStdString();
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(ChartWindows, ActivatingAnotherChartWindowDeactivatesTheFirstView)
{
    notifex::RecordingSink boxes;
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    OneChartCatalogue charts;
    CGeoTIFFChildFrm* first = OpenChartWindow(&area, &charts.catalogue, "4321");
    // Both windows show the same chart, so activation has to be tracked by window and not by chart
    // number.
    CGeoTIFFChildFrm* second = OpenChartWindow(&area, &charts.catalogue, "4321");
    ASSERT_TRUE(first && second);
    area.setActiveSubWindow(first);
    QCoreApplication::processEvents();
    CGeoTIFFView* view = first->GetActiveView();
    EXPECT_TRUE(view->IsActive());
    EXPECT_FALSE(second->GetActiveView()->IsActive());
    view->SetMouseMode(1);  // the zoom rectangle armed in the first window

    area.setActiveSubWindow(second);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->IsActive());
    EXPECT_EQ(view->MouseMode(), 0) << "an armed tool does not survive the switch";
    EXPECT_EQ(view->CursorShape(), kCursorArrow);
    EXPECT_TRUE(second->GetActiveView()->IsActive());
}

TEST(ChartFrame, TogglingTheCaptionKeepsAHiddenFrameHiddenAndTakesTheTitleBarAway)
{
    quorl::test::TempDir dir;
    FakeClock clock;
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    Window w(WriteChart(dir, 2000, 1500));
    // The frame is itself a QMdiSubWindow, so the area takes it as it is and becomes its parent.
    // The reparenting hides it, hence the second show. The area is declared before the window, so
    // the frame is deleted while the area still exists.
    area.addSubWindow(w.frame);
    w.frame->show();
    QCoreApplication::processEvents();
    const int captionTop = w.frame->widget()->geometry().top();
    EXPECT_GT(captionTop, 0) << "a frame with a caption has a title bar above its client";

    w.frame->ToggleCaption();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.frame->IsCaptionShown());
    EXPECT_TRUE(w.frame->windowFlags() & Qt::FramelessWindowHint);
    // Less than before, not zero: the frame may keep a border above its client.
    EXPECT_LT(w.frame->widget()->geometry().top(), captionTop);
    EXPECT_TRUE(w.frame->isVisible());

    w.frame->ToggleCaption();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.frame->IsCaptionShown());
    EXPECT_EQ(w.frame->widget()->geometry().top(), captionTop);

    // Qt hides a widget when its window flags change, so the toggle has to show a visible frame
    // again but must leave a hidden one alone. Two toggles bring the caption back to where it was.
    w.frame->hide();
    w.frame->ToggleCaption();
    w.frame->ToggleCaption();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.frame->isHidden()) << "toggling the caption never shows a hidden frame";
}

TEST(ChartView, AToolAtAnEdgeScrollsTheChartUntilTheCursorLeavesTheEdge)
{
    quorl::test::TempDir dir;
    FakeClock clock;
    Window w(WriteChart(dir, 2000, 1500));
    CGeoTiffChart& chart = CentredChart(w);
    // No button is held in these moves; a tool in mode 4 follows the bare cursor.
    auto move = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, w.view->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.view, &e);
    };
    // Idle, the cursor resting at an edge does nothing.
    move({2, 150});
    EXPECT_FALSE(w.view->IsEdgeScrolling());

    w.view->SetMouseMode(4);  // a tool of the chart view moving an object
    POINT before{};
    chart.GetScrollPosition(&before);
    move({2, 150});
    EXPECT_TRUE(w.view->IsEdgeScrolling());
    // Wait for the timer's steps (bounded, on arrival, not a fixed sleep).
    POINT now = before;
    // The scroll timer runs on real time, which the fake clock does not touch, so the loop ends at
    // the first change seen or after ten seconds.
    QDeadlineTimer guard(10000);
    while (now.x == before.x && !guard.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        chart.GetScrollPosition(&now);
    }
    EXPECT_LT(now.x, before.x) << "the chart scrolls west";
    EXPECT_EQ(now.y, before.y);
    // Every step of the timer counts, even while the refresh throttle holds the paint back.
    const POINT first = now;
    guard.setRemainingTime(10000);
    while (now.x == first.x && !guard.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        chart.GetScrollPosition(&now);
    }
    // One timer step is 32, the same distance as one press of an arrow key.
    EXPECT_EQ(now.x, first.x - 32);

    move({200, 150});
    EXPECT_FALSE(w.view->IsEdgeScrolling());

    // The cursor leaving the view stops the scrolling too.
    move({w.view->width() - 2, 150});
    EXPECT_TRUE(w.view->IsEdgeScrolling());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.view, &leave);
    EXPECT_FALSE(w.view->IsEdgeScrolling());
}

TEST(ChartView, NoEdgeScrollingWhereTheChartEnds)
{
    quorl::test::TempDir dir;
    FakeClock clock;
    Window w(WriteChart(dir, 2000, 1500));
    CGeoTiffChart& chart = w.document->m_chart;
    // The cursor position and mode match those that do scroll in the edge test; the chart standing
    // at its western end is the one difference.
    const POINT west{0, 750};
    chart.SetScrollPosition(&west);
    chart.FixScrollPosition();
    w.view->SetMouseMode(4);
    QMouseEvent e(QEvent::MouseMove, QPointF(2, 150), w.view->mapToGlobal(QPointF(2, 150)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.view, &e);
    EXPECT_FALSE(w.view->IsEdgeScrolling());
}

TEST(ChartDocument, OpeningTellsTheMainWindowToLayItselfOut)
{
    quorl::test::TempDir dir;
    QMainWindow main;
    // The main window is registered for the whole program but lives on this stack, so it has to be
    // unregistered before the test returns.
    SetMainWindow(&main);
    struct ResizeCounter : QObject {
        int resizes = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Resize) ++resizes;
            return false;
        }
    } counter;
    // Drains events already waiting, so that the filter installed next counts what the opening
    // causes.
    QCoreApplication::processEvents();
    main.installEventFilter(&counter);
    CGeoTIFFDoc document;
    EXPECT_TRUE(document.OnOpenDocument(WriteChart(dir, 200, 150)));
    EXPECT_TRUE(document.IsChartOpen());
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.resizes, 1);
    SetMainWindow(nullptr);
}
