/*
 * Pins how chart labels, object labels, arrow heads, clipped lines and pixel frames turn out,
 * mostly by drawing them onto small images in memory. A drawing is checked in one of three ways:
 * against an untouched ground, at chosen pixels, or against the same thing drawn along another
 * path that must give identical pixels. Text, box and font height rules are checked without
 * drawing, on returned values. The display mode, the symbol scale and the thread's table of label
 * pictures outlive a single test, so tests that change them or count in them set them back or
 * clear them.
 */
#include "charts/qt/LabelDrawing.h"
#include "charts/qt/LabelPictures.h"

#include "charts/qt/DemoChartTestSupport.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DisplayMode.h"
#include "geodesy/Datum.h"
#include "geodesy/Grid.h"
#include "platform/qt/Gdi.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <numbers>

namespace {

using chartviewtest::kGround;

// Each call gives a new image, so a plain Ground() also serves as the expected picture where
// nothing may be drawn.
QImage Ground(int w = 120, int h = 120) { return chartviewtest::Ground(w, h); }

// Line feeds plus one, except that an empty text counts as 0, which keeps "no label" apart from a
// label of one line: "WP1" gives 1, a text with four line feeds 5.
int CountLines(const std::string& text) { return text.empty() ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Holds a display mode for one block. The destructor also runs when an ASSERT leaves the test
// early, so the mode can't leak into later tests. It goes back to day, not to the mode found
// before, so scopes must not be nested.
struct DisplayModeScope {
    explicit DisplayModeScope(int mode) { CurrentDisplayMode = mode; }
    ~DisplayModeScope() { CurrentDisplayMode = kDisplayModeDay; }
};

}  // namespace

TEST(LabelText, AmpersandsAndDoubleBlanks)
{
    // The ampersand is replaced before the blanks are joined: "Fish & Chips" first becomes "Fish
    // and  Chips". Joining goes on until no double blank is left, since one pass over the five
    // blanks of "a     b" would leave three. A lone "&" keeps its outer blanks.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"Fish&Chips", "Fish and Chips"}, {"Fish & Chips", "Fish and Chips"}, {"a  b", "a b"},
                 {"a     b", "a b"},               {"", ""},                             {"&", " and "},
                 {"no change", "no change"}};
    for (const auto& c : cases) EXPECT_EQ(LabelDisplayText(c.in), c.out) << c.in;
}

TEST(LabelText, BoxByPlacement)
{
    // A text of 21 x 11 pixels at (50, 50), offset 8: hw 10, ht 5.
    struct Case {
        // Above: the bottom is 50 - 8 = 42 and the top 42 - 11 = 31; the sides are 50 -/+ (10 +
        // 4), giving 36 and 64. Centred uses the halved height on both sides, so 45 to 55 is 10
        // rows where above and below keep 11. Placement 9 has no rule of its own and comes out
        // centred.
        int placement;
        RECT box;
    } cases[] = {{1, {36, 31, 64, 42}}, {2, {36, 58, 64, 69}}, {3, {21, 45, 40, 55}},
                 {4, {60, 45, 79, 55}}, {5, {36, 45, 64, 55}}, {9, {36, 45, 64, 55}}};
    for (const auto& c : cases) EXPECT_EQ(LabelBoxRect(50, 50, 21, 11, 8, c.placement), c.box) << c.placement;
    const RECT none = LabelBoxRect(50, 50, 21, 11, 8, 0);
    EXPECT_EQ(none.left, none.right);
}

TEST(LabelDrawing, PlacementNoneDrawsNothing)
{
    QImage image = Ground();
    QPainter painter(&image);
    // A frame and a filled box are asked for as well, so the placement alone must suppress all
    // three: box, frame and text.
    DrawTextLabel(painter, 60, 60, "Buoy", 8, kLabelNone, 80, 0xFFFFFF, 0, true, false);
    painter.end();
    EXPECT_EQ(image, Ground());
}

TEST(LabelDrawing, AboveWithOffsetFramesOnePixelOutsideTheFilledBox)
{
    for (int mode : {kDisplayModeDay, kDisplayModeDusk, kDisplayModeNight}) {
        DisplayModeScope scope(mode);
        QImage image = Ground();
        {
            QPainter painter(&image);
            // The colour has red in its low byte, so 0x0000FF is the pure red looked for below.
            DrawTextLabel(painter, 60, 60, "W", 8, kLabelAbove, 80, 0xFFFFFF, 0x0000FF, true, false);
        }
        // Taken while the scope holds the mode, because the fill expected depends on it.
        const QRgb filled = platform::qt::ToQColor(DimColour(0xFFFFFF)).rgb();
        // With the point at 60 and the offset 8, the box ends before row 52: row 51 is its lowest,
        // and row 52 holds the frame.
        EXPECT_EQ(image.pixel(60, 60 - 8 - 1 + 1), qRgb(255, 0, 0)) << "frame row below the box, mode " << mode;
        // The box's width depends on the font, so its left frame column is searched for from the
        // image's edge instead of being computed.
        int frameLeft = 0;
        while (frameLeft < image.width() && image.pixel(frameLeft, 51) == kGround) ++frameLeft;
        // Stops here when no frame was met, as the reads below would otherwise fall outside the
        // image.
        ASSERT_LT(frameLeft, 60);
        EXPECT_EQ(image.pixel(frameLeft, 51), qRgb(255, 0, 0)) << "frame, mode " << mode;
        // The box reaches 4 pixels beyond the text at each side, so this column holds fill and no
        // letter.
        EXPECT_EQ(image.pixel(frameLeft + 1, 51), filled) << "lowest row of the box, mode " << mode;
        EXPECT_EQ(image.pixel(60, 60 - 6), kGround) << "the point stays clear, mode " << mode;
        // Row 53 is the first one below the frame.
        EXPECT_EQ(image.pixel(60, 60 - 7), kGround) << "mode " << mode;
    }
}

TEST(LabelDrawing, TransparentLabelLeavesTheGroundBetweenLetters)
{
    QImage image = Ground();
    {
        QPainter painter(&image);
        DrawTextLabel(painter, 60, 60, "I I", 0, kLabelCentred, 80, 0xFFFFFF, 0, false, true);
    }
    // The conditional below yields one of these two counters itself, so each pixel raises exactly
    // one of them.
    int ground = 0, other = 0;
    for (int y = 50; y < 70; ++y)
        for (int x = 40; x < 80; ++x) (image.pixel(x, y) == kGround ? ground : other)++;
    EXPECT_GT(other, 0) << "the text is drawn";
    EXPECT_GT(ground, other) << "no box behind it";
}

// The frame is filled edge by edge on a plain painter and outlined by the line stroker on a
// moved one, and a label wholly beyond the image is left out only on the plain one: the pixels
// must be the same either way, for boxes inside the image, cut by its edges or beyond them.
TEST(LabelDrawing, FrameAndTextTheSameOnAPlainAndOnAMovedPainter)
{
    struct Case {
        const char* text;
        int x, y, placement, tenths;
    } cases[] = {
        {"Buoy", 60, 60, kLabelBelow, 80},        {"Fish & Chips\nline two", 60, 40, kLabelAbove, 80},
        {"W", 30, 30, kLabelRight, 120},          {"235001318", 10, 60, kLabelBelow, 80},
        {"cut at the left", 2, 60, kLabelCentred, 80}, {"cut below", 60, 115, kLabelBelow, 80},
        {"cut at the right", 118, 10, kLabelLeft, 100}, {"just beyond the left", -40, 60, kLabelCentred, 80},
        {"just below", 60, 116, kLabelBelow, 80},       {"far away", 900, -700, kLabelAbove, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QImage plain = Ground(), moved = Ground();
        {
            QPainter painter(&plain);
            DrawTextLabel(painter, c.x, c.y, c.text, 8, c.placement, c.tenths, 0xE7FFFF, 0x000000, true, false);
        }
        {
            QPainter painter(&moved);
            // Moving the painter by (7, 5) and the point back by as much lands on the same pixels,
            // but a transformed painter gets no target from LabelPictureTarget, so no kept picture
            // can be copied here.
            painter.translate(7, 5);
            DrawTextLabel(painter, c.x - 7, c.y - 5, c.text, 8, c.placement, c.tenths, 0xE7FFFF, 0x000000, true, false);
        }
        EXPECT_EQ(plain, moved);
    }
}

// A label drawn again on the next repaint is copied from what was drawn the first time: the
// pixels must be those of a label laid out afresh (a painter clipped to the whole image lays
// every label out), framed or not, filled or see-through, in day and night colours, on both
// image formats the chart window may use, inside the image and across its edges.
TEST(LabelDrawing, LabelsKeptBetweenRepaintsLookAsDrawnAfresh)
{
    // The escapes in the third text are the letters A and a with a ring in Windows-1252, which
    // takes the comparison beyond ASCII.
    struct Case {
        const char* text;
        int x, y, placement;
        bool frame, transparent;
    } cases[] = {
        {"Buoy", 60, 60, kLabelBelow, true, false},
        {"Fish & Chips\nline two", 60, 40, kLabelAbove, true, false},
        {"Wight \xC5g\xE5rd gyp", 50, 30, kLabelRight, true, false},
        {"no frame", 60, 60, kLabelCentred, false, false},
        {"see-through", 60, 60, kLabelBelow, true, true},
        {"cut at the right", 110, 10, kLabelLeft, true, false},
        {"cut below", 60, 115, kLabelBelow, true, false},
    };
    // The table belongs to the thread and still holds labels of earlier tests, which would spoil
    // the count at the end.
    ForgetLabelPictures();
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (int mode : {kDisplayModeDay, kDisplayModeNight}) {
            DisplayModeScope scope(mode);
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.text) + ", mode " + std::to_string(mode));
                const auto drawn = [&](bool clipped) {
                    // The image format is part of a picture's key, so a picture made for one
                    // format is not found for the other.
                    QImage image = Ground().convertToFormat(format);
                    QPainter painter(&image);
                    // This clip cuts off no pixel, yet hasClipping() becomes true and
                    // LabelPictureTarget returns null, which forces the label to be laid out.
                    if (clipped) painter.setClipRect(image.rect());
                    DrawTextLabel(painter, c.x, c.y, c.text, 8, c.placement, 80, 0xE7FFFF, 0x000000, c.frame,
                                  c.transparent);
                    painter.end();
                    return image;
                };
                const QImage fresh = drawn(true);
                // The first unclipped drawing may have to make the picture, the second finds it in
                // the table; both must match.
                EXPECT_EQ(drawn(false), fresh);
                EXPECT_EQ(drawn(false), fresh);
            }
        }
    }
    // The framed, filled labels inside the image were copied: 3 texts, 2 formats, 2 modes.
    EXPECT_EQ(KeptLabelPictures(), 12);
}

// Label sizes are remembered by text: the same text in another size or on a device of another
// resolution gets its own box, and the first one comes back unchanged.
TEST(LabelDrawing, BoxFollowsTheSizeAndTheResolutionForTheSameText)
{
    // Gives the label's width, frame included, as the distance between the outermost changed
    // pixels on row 60, which runs through the centred box. If nothing were drawn, both scans
    // would run to the far edges and the result would be -119.
    auto boxWidth = [](int tenths, int dotsPerMetre) {
        QImage image = Ground();
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        {
            QPainter painter(&image);
            DrawTextLabel(painter, 60, 60, "Needles", 0, kLabelCentred, tenths, 0xFFFFFF, 0x000000, true, false);
        }
        int left = 0, right = image.width() - 1;
        while (left < image.width() && image.pixel(left, 60) == kGround) ++left;
        while (right > 0 && image.pixel(right, 60) == kGround) --right;
        return right - left + 1;
    };
    // 3780 dots per metre are about 96 dots per inch (3780 x 0.0254), and 7560 twice that.
    // Doubling either the type size or the resolution must widen the box.
    const int small = boxWidth(80, 3780), large = boxWidth(160, 3780), fine = boxWidth(80, 7560);
    EXPECT_GT(large, small);
    EXPECT_GT(fine, small);
    EXPECT_EQ(boxWidth(80, 3780), small);
}

TEST(ObjectLabel, LinesByModeWithAndWithoutGrid)
{
    TestSettingsDrive drive;
    CDatum withoutGrid;
    CDatum withGrid;
    CGrid grid;
    // The two datums differ only in this pointer, which decides whether grid modes give any text.
    withGrid.m_pToGrid = &grid;
    const double lon = -4.5 * std::numbers::pi / 180, lat = 50.25 * std::numbers::pi / 180;
    // The name adds one line and each position two, so mode 7 gives 1 + 2 + 2 = 5. Without a grid
    // every mode containing bit 4 gives 0 lines, even 5 and 7, which also ask for the name; a null
    // datum counts as one without a grid.
    struct Case {
        int mode;
        int lines;
        int linesWithoutGrid;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 2, 0}, {5, 3, 0}, {6, 4, 0}, {7, 5, 0}, {8, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CountLines(ObjectLabelText(c.mode, "WP1", lon, lat, &withGrid)), c.lines) << c.mode;
        EXPECT_EQ(CountLines(ObjectLabelText(c.mode, "WP1", lon, lat, &withoutGrid)), c.linesWithoutGrid) << c.mode;
        EXPECT_EQ(CountLines(ObjectLabelText(c.mode, "WP1", lon, lat, nullptr)), c.linesWithoutGrid) << c.mode;
    }
    const std::string full = ObjectLabelText(7, "WP1", lon, lat, &withGrid);
    EXPECT_EQ(full.substr(0, 4), "WP1\n");
    EXPECT_NE(full.find("E\n"), std::string::npos);
    // The northing comes last and no line feed follows it.
    EXPECT_EQ(full.back(), 'N');
    // The name is empty, so the letter can only come from the position lines.
    EXPECT_NE(ObjectLabelText(2, "", lon, lat, nullptr).find('N'), std::string::npos);
}

TEST(ObjectLabel, GridModeWithoutGridDrawsNotEvenTheName)
{
    QImage image = Ground();
    {
        QPainter painter(&image);
        // Mode 5 is name (1) plus grid position (4).
        DrawObjectLabel(painter, POINT{60, 20}, 8, 5, "WP1", 0, 0, nullptr);
    }
    EXPECT_EQ(image, Ground());
}

TEST(DrawingHelpers, FontHeightForPoints)
{
    // 10 x 96 / 72 = 13.33 rounds to 13, and the sign is then turned.
    EXPECT_EQ(FontHeightForPoints(10, 96), -13);
    EXPECT_EQ(FontHeightForPoints(9, 96), -12);
    EXPECT_EQ(FontHeightForPoints(8, 96), -11);  // 10.67 rounds up
    EXPECT_EQ(FontHeightForPoints(12, 600), -100);
    // A negative size gives a positive height, rounded by the same amount.
    EXPECT_EQ(FontHeightForPoints(-10, 96), 13);
    const QImage image = Ground(4, 4);
    EXPECT_EQ(GetFontHeightForPoints(image, 10), FontHeightForPoints(10, image.logicalDpiY()));
}

TEST(DrawingHelpers, ArrowHeadPointsAlongItsBearing)
{
    // The apex is the middle one of the three corners.
    auto apex = [](double angle) { return ArrowHeadCorners(angle, 50, 50)[1]; };
    EXPECT_EQ(apex(0), (POINT{50, 47})) << "up";
    EXPECT_EQ(apex(std::numbers::pi / 2), (POINT{53, 50})) << "right";
    EXPECT_EQ(apex(std::numbers::pi), (POINT{50, 53})) << "down";
    EXPECT_EQ(apex(3 * std::numbers::pi / 2), (POINT{47, 50})) << "left";
    const auto up = ArrowHeadCorners(0, 50, 50);
    // Seen along the bearing, corner 0 is behind to the right and corner 2 behind to the left.
    EXPECT_EQ(up[0], (POINT{53, 53}));
    EXPECT_EQ(up[2], (POINT{47, 53}));

    SymbolScale = {2, 3};
    // Only the vertical factor counts when pointing up: 50 - 3 x 3 = 41.
    EXPECT_EQ(ArrowHeadCorners(0, 50, 50)[1], (POINT{50, 41})) << "printer scale";
    SymbolScale = {2, 1};
    EXPECT_EQ(ArrowHeadCorners(0, 50, 50)[1], (POINT{50, 47})) << "scaled only when both factors differ from 1";
    // The scale is global; left at another value it would change the arrow head drawn in a later
    // test.
    SymbolScale = {};
}

TEST(DrawingHelpers, ArrowHeadIsFilledWithThePaintersBrush)
{
    QImage image = Ground(20, 20);
    {
        QPainter painter(&image);
        painter.setPen(Qt::red);
        painter.setBrush(Qt::red);
        DrawArrowHead(painter, 0, 10, 10);
    }
    // The head spans rows 7 (apex) to 13 (base), so row 9 lies inside it and row 15 below it.
    EXPECT_EQ(image.pixel(10, 9), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 15), kGround);
}

TEST(DrawingHelpers, ClippedLineStaysInsideItsRectangle)
{
    const RECT clip{10, 10, 50, 50};
    auto draw = [&](int x1, int y1, int x2, int y2) {
        QImage image = Ground(60, 60);
        QPainter painter(&image);
        painter.setPen(Qt::red);
        DrawClippedLine(painter, x1, y1, x2, y2, clip);
        painter.end();
        return image;
    };
    // Counts changed pixels: all of them for false, and for true just those outside columns and
    // rows 10 to 50, both edges counting as within.
    auto inked = [](const QImage& image, bool insideOnly) {
        int count = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                if (image.pixel(x, y) != kGround && (!insideOnly || (x < 10 || x > 50 || y < 10 || y > 50))) ++count;
        return count;
    };
    const QImage across = draw(-100000, 30, 100000, 30);  // far across both edges
    // The clipped line can cover about 40 pixels, from column 10 to 50.
    EXPECT_GT(inked(across, false), 30);
    EXPECT_EQ(inked(across, true), 0);
    // The segment never gets beyond column 5, left of the rectangle.
    EXPECT_EQ(inked(draw(0, 0, 5, 55), false), 0) << "wholly outside";
    EXPECT_EQ(inked(draw(30, 30, 30, 30), false), 1) << "zero length still reaches the device";
}

// A filled frame gives the pixels of the rectangle drawn with a one-pixel pen and a brush, for
// boxes of every small size, boxes across the image's edges, and antialiased painters.
TEST(LabelDrawing, FilledPixelFrameGivesThePixelsOfTheDrawnRectangle)
{
    const QColor fill(255, 255, 231), frame(0, 0, 0);
    std::vector<QRect> rects;
    // The smallest sizes are where opposite frame edges meet or coincide: up to two pixels wide or
    // high there is no inside left to fill.
    for (int w = 1; w <= 5; ++w)
        for (int h = 1; h <= 5; ++h) rects.emplace_back(10 * w, 10 * h, w, h);
    for (const QRect& r : {QRect(70, 20, 45, 17), QRect(-5, 30, 20, 12), QRect(110, 5, 30, 9), QRect(20, -4, 9, 9),
                           QRect(50, 55, 20, 20), QRect(0, 0, 80, 60)})
        rects.push_back(r);
    for (const bool antialiased : {false, true})
        for (const QRect& rect : rects) {
            QImage framed = chartviewtest::Ground(120, 60), drawn = chartviewtest::Ground(120, 60);
            {
                QPainter painter(&framed);
                painter.setRenderHint(QPainter::Antialiasing, antialiased);
                DrawFilledPixelFrame(painter, rect, fill, frame);
            }
            {
                QPainter painter(&drawn);
                painter.setRenderHint(QPainter::Antialiasing, antialiased);
                painter.setPen(QPen(frame, 1));
                painter.setBrush(fill);
                // A one-pixel pen covers one column and one row more than the rectangle's size, so
                // a box 45 wide is drawn as 44.
                painter.drawRect(rect.adjusted(0, 0, -1, -1));
            }
            EXPECT_EQ(framed, drawn) << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height()
                                     << " antialiased " << antialiased;
        }
}
