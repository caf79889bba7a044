/*
 * Exercises the painting, font, JPEG, drag-rectangle and scroll-bar helpers on real Qt objects and
 * judges them by pixels, file bytes and cursor state. Symbol drawing depends on the global
 * SymbolStripGeometry, so those tests save it, set their own and put it back at the end. Painters
 * are closed before an image is read. The override cursor belongs to the whole application, so the
 * drag test first makes sure that none is set and later expects none to be left.
 */
#include "controls/DrawingHelpers.h"
#include "controls/JpegSave.h"
#include "controls/MyFont.h"
#include "controls/RectTracker.h"
#include "controls/ScrollBar.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

using quorl::test::ReadFileBytes;
using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

// A strip of two 4 x 4 cells: cell 0 red, cell 1 blue; the mask makes the left half of each
// cell opaque.
QImage TwoCellStrip()
{
    QImage strip(8, 8, QImage::Format_RGB32);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y) {
            // Rows 0-3 hold the colours and rows 4-7 the mask of the cell above them. The mask
            // repeats every 4 columns, black in columns 0-1 and white in 2-3 of a cell.
            if (y < 4)
                strip.setPixelColor(x, y, x < 4 ? QColor(Qt::red) : QColor(Qt::blue));
            else
                strip.setPixelColor(x, y, (x % 4) < 2 ? QColor(Qt::black) : QColor(Qt::white));
        }
    return strip;
}

}  // namespace

TEST(DrawingHelpers, SymbolsShowWhereTheMaskIsBlackAtTheirScale)
{
    const SymbolStripGeometryDef saved = SymbolStripGeometry;
    // Cells of 4 by 4 with the hot spot at (2, 2) and divisor 1, matching the strip built above.
    SymbolStripGeometry = {4, 4, 2, 2, 1};
    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Qt::green);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&target);
        DrawSymbolBitmap(painter, 10, 10, 1, TwoCellStrip());
    }
    // The cell's hot spot (2, 2) lands on (10, 10): the cell covers 8..11.
    EXPECT_EQ(target.pixelColor(8, 8), QColor(Qt::blue));
    // Column 9 is the last opaque one and row 11 the last row of the cell, so this pins the far
    // corner of what is drawn.
    EXPECT_EQ(target.pixelColor(9, 11), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(10, 8), QColor(Qt::green));  // mask white: unchanged
    // One pixel left of the cell, to catch a symbol placed one column off.
    EXPECT_EQ(target.pixelColor(7, 8), QColor(Qt::green));

    // Divisor 2: half size, centred on half the hot-spot offset.
    SymbolStripGeometry = {4, 4, 2, 2, 2};
    target.fill(Qt::green);
    {
        QPainter painter(&target);
        DrawSymbolBitmap(painter, 10, 10, 0, TwoCellStrip());
    }
    // At half size the cell is 2 by 2 with its hot spot at (1, 1), so it covers 9..10. The mask
    // leaves column 9 opaque and column 10 clear, and column 8 lies outside.
    EXPECT_EQ(target.pixelColor(9, 9), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(10, 9), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(8, 9), QColor(Qt::green));
    // A cell past the end of the strip draws nothing.
    {
        QPainter painter(&target);
        // Cell 2 would begin at x = 8, which is already the strip's full width.
        DrawSymbolBitmap(painter, 3, 3, 2, TwoCellStrip());
    }
    EXPECT_EQ(target.pixelColor(3, 3), QColor(Qt::green));
    // The checks above are EXPECTs, which go on after a failure, so this line is reached and later
    // tests get the old geometry back.
    SymbolStripGeometry = saved;
}

// The cells cut out of a strip are kept between drawings: a strip that changes (a reloaded
// resource, the colours of another display mode) shows its new cells at once, and a kept cell
// draws as it did when cut out.
TEST(DrawingHelpers, AChangedStripShowsItsNewCells)
{
    const SymbolStripGeometryDef saved = SymbolStripGeometry;
    SymbolStripGeometry = {4, 4, 2, 2, 1};
    QImage strip = TwoCellStrip();
    // The strip is captured by reference, so a later call draws whatever pixels it holds by then.
    auto drawn = [&strip] {
        QImage target(20, 20, QImage::Format_RGB32);
        target.fill(Qt::green);
        QPainter painter(&target);
        DrawSymbolBitmap(painter, 10, 10, 0, strip);
        // The painter would otherwise still be active on the image at the moment it is returned.
        painter.end();
        return target;
    };
    const QImage first = drawn();
    EXPECT_EQ(first.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(drawn(), first);
    // The strip is changed in place and keeps its size, so a kept cell that was matched by size
    // alone would still show red.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            strip.setPixelColor(x, y, QColor(Qt::yellow));
    EXPECT_EQ(drawn().pixelColor(8, 8), QColor(Qt::yellow));
    EXPECT_EQ(drawn().pixelColor(10, 8), QColor(Qt::green));  // the mask still holds
    SymbolStripGeometry = saved;
}

TEST(DrawingHelpers, RectOutlineRunsAlongTheInsideEdge)
{
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        painter.setPen(Qt::black);
        // A QRect of width 5 and height 4 at (2, 2) has its last column at 6 and its last row at
        // 5. Those pixels belong to the outline, while (7, 5) and (6, 6) lie just outside it.
        DrawRectOutline(painter, QRect(2, 2, 5, 4));
    }
    EXPECT_EQ(target.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(6, 5), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(7, 5), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(6, 6), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(4, 4), QColor(Qt::white));
}

TEST(MyFont, ResizesByPointsOrByPixelSizeAndGivesThePreviousFont)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    CMyFont none;
    // Without a font there is nothing to select, and so no previous font to give back.
    EXPECT_FALSE(none.Resize(painter, 120, 0));

    CMyFont font(QFont(QStringLiteral("DejaVu Sans")));
    const QFont before = painter.font();
    // With a second size of 0 the first one counts tenths of a point: 120 gives 12.0 points.
    auto previous = font.Resize(painter, 120, 0);
    ASSERT_TRUE(previous);
    EXPECT_EQ(*previous, before);
    EXPECT_DOUBLE_EQ(painter.font().pointSizeF(), 12.0);

    // With a second size given, the first is the height in pixels and the second the average
    // character width aimed at. The width is checked with a tolerance of 2, since glyph metrics
    // are whole pixels.
    previous = font.Resize(painter, 30, 10);
    ASSERT_TRUE(previous);
    EXPECT_DOUBLE_EQ(previous->pointSizeF(), 12.0);
    EXPECT_EQ(painter.font().pixelSize(), 30);
    const int average = QFontMetrics(painter.font()).averageCharWidth();
    EXPECT_NEAR(average, 10, 2);
}

TEST(JpegSave, WritesTheAreaAsAJpegFileAndKeepsTheOldFileOnFailure)
{
    TempDir folder;
    const QString path = QString::fromStdString((folder.path() / "snap.jpg").string());
    QImage drawing(100, 80, QImage::Format_RGB32);
    drawing.fill(QColor(10, 200, 30));
    ASSERT_TRUE(SaveDCAsJpeg(path, drawing, 60, 40));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage back = reader.read();
    EXPECT_EQ(back.size(), QSize(60, 40));
    const QColor centre = back.pixelColor(30, 20);
    // JPEG is lossy, so the colour is compared within 8 levels.
    EXPECT_NEAR(centre.green(), 200, 8);

    const std::string before = ReadFileBytes(folder.path() / "snap.jpg");
    // A zero width and a null image are both refused, and the bytes on disk must be the same
    // afterwards.
    EXPECT_FALSE(SaveDCAsJpeg(path, drawing, 0, 40));
    EXPECT_FALSE(SaveDCAsJpeg(path, QImage(), 10, 10));
    EXPECT_EQ(ReadFileBytes(folder.path() / "snap.jpg"), before);
}

TEST(RectTracker, StaysInsideItsBoundsAndCollapsesWithoutThem)
{
    QWidget owner;
    owner.resize(300, 300);
    CExtRectTracker unbounded;
    unbounded.Begin(&owner, QPoint(50, 50));
    unbounded.Update(QPoint(120, 90));
    // Nobody called SetBounds, so the rectangle is clamped to empty bounds and ends as nothing at
    // the origin.
    EXPECT_EQ(unbounded.End(), QRect(0, 0, 0, 0));

    CExtRectTracker tracker;
    tracker.SetBounds(QRect(10, 10, 200, 100));
    tracker.Begin(&owner, QPoint(150, 50));
    EXPECT_TRUE(tracker.IsTracking());
    tracker.Update(QPoint(280, 5));  // dragged beyond the right and the top
    // The bounds reach from 10 to 209 in x, as QRect counts the last pixel in. The drag to (280,
    // 5) is therefore cut to x = 209 and y = 10, and the corners are put in order because the
    // pointer went upwards.
    EXPECT_EQ(tracker.End(), QRect(QPoint(150, 10), QPoint(209, 50)));
    EXPECT_FALSE(tracker.IsTracking());
}

TEST(ScrollBar, TheWaitCursorComesOnceAndGoesOncePerDrag)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    CExtScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    bar.resize(16, 300);
    bar.show();

    // Many track steps of one drag, then the end.
    for (int i = 0; i < 20; ++i) {
        // Qt keeps override cursors on a stack. If the 20 steps pushed one each, the single end
        // code below would leave 19 behind and the nullptr check would fail.
        bar.triggerAction(QAbstractSlider::SliderMove);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    bar.OnScrollCode(kScrollEndCode);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A click on the bar: pressed, released.
    const QPointF at(8, 250);
    // The buttons argument is the state after the event: the left button held for the press, none
    // for the release.
    QMouseEvent press(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&bar, &press);
    EXPECT_TRUE(bar.IsWaitCursorShown());
    QMouseEvent release(QEvent::MouseButtonRelease, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&bar, &release);
    EXPECT_FALSE(bar.IsWaitCursorShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A bar destroyed mid-scroll gives the cursor back.
    {
        // The scroll is begun without an end code, so it is the destructor at the end of this
        // block that has to take the cursor away.
        CExtScrollBar doomed(Qt::Horizontal);
        doomed.OnScrollCode(1);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ScrollBar, RemembersWhetherItIsShown)
{
    QWidget owner;
    // The owner is the bar's Qt parent and deletes it, hence the plain new.
    auto* bar = new CExtScrollBar(Qt::Horizontal, &owner);
    owner.show();
    EXPECT_TRUE(bar->IsShown());
    // The return value is the new state, not the previous one: the bar was shown, and hiding it
    // gives false.
    EXPECT_FALSE(bar->ShowScrollBar(false));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(bar->ShowScrollBar(true));
    EXPECT_TRUE(bar->isVisible());
}
