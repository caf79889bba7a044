/*
 * Checks the chart drawing functions and the plan, note, notice and information windows against a
 * tiny chart built in memory. Each pixel of that chart has its own palette index, so a colour read
 * back from a canvas tells which image pixel was drawn there. Most windows are never shown: the
 * tests call their handlers directly, render them into an image or read their controls. Where a
 * window posts a message to itself, the test has to run the event loop before it looks at the
 * result.
 */
#include "libs/duzoduzoz/qt/ChartImage.h"
#include "libs/duzoduzoz/qt/ChartInformationSheet.h"
#include "libs/duzoduzoz/qt/ChartPlanDialogs.h"
#include "libs/duzoduzoz/qt/NotesOnChartDlg.h"
#include "libs/duzoduzoz/qt/NtmDisplay.h"

#include "controls/ColourButton.h"
#include "controls/ColourListBox.h"
#include "controls/ColourPropertySheet.h"
#include "controls/ListCtrl.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

using namespace duzoduzoz;

// A chart whose 8 x 6 panel image has pixel (x, y) (from the top) of index y * 8 + x, and
// whose colour table maps index i to red i * 4, green 200, blue 255 - i.
struct TestChart {
    static constexpr int kWidth = 8, kHeight = 6;
    CArcsChart chart{};
    // The chart holds raw pointers into these vectors, so they must live as long as it does and
    // must not be resized once the pointers are set. A copy of the whole struct would still point
    // into the original.
    std::vector<std::uint8_t> bits;
    std::vector<ArcsPlanRecord> plans0, plans1;
    std::vector<ArcsPlanPanel> planPanels;
    std::vector<ArcsNoteRecord> notes0;
    std::vector<ArcsNotePanel> notePanels;

    TestChart()
    {
        // Rows are padded to a multiple of 4 bytes; a width of 8 gives (8 + 3) / 4 * 4 = 8, so
        // there is no padding here.
        const int stride = (kWidth + 3) / 4 * 4;
        bits.assign(static_cast<std::size_t>(stride * kHeight), 0);
        // The bottom row is stored first. Pixel (2, 1) has index 1 * 8 + 2 = 10 and goes to byte
        // (6 - 1 - 1) * 8 + 2 = 34.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                bits[static_cast<std::size_t>((kHeight - 1 - y) * stride + x)] = static_cast<std::uint8_t>(y * 8 + x);
        std::strcpy(chart.ChartNumber, " 2045   ");
        chart.ImageHeader.Width = kWidth;
        chart.ImageHeader.Height = kHeight;
        // Red is in the lowest byte, then green, then blue. The image uses indices 0 to 47, so red
        // reaches at most 188 and does not wrap round.
        for (std::uint32_t i = 0; i < 256; ++i) chart.ImageHeader.Colours[i] = (i * 4 & 0xFF) | (200u << 8) | ((255 - i) << 16);
        chart.ImageBits = bits.data();
        chart.ImageHeight = kHeight;
        for (auto& palette : chart.Palettes) palette.Count = 256;
        // Starts at a value that no successful draw leaves behind, so a test can see whether a
        // palette was selected.
        chart.SelectedPalette = -1;
    }
    // The expected colour is worked out from the position alone, without the colour table: (2, 1)
    // is index 10, so red 40, green 200, blue 245.
    static QRgb Colour(int x, int y)
    {
        const int i = y * 8 + x;
        return qRgb(i * 4 & 0xFF, 200, 255 - i);
    }
    void SetPlans(std::vector<ArcsPlanRecord> first, std::vector<ArcsPlanRecord> second = {})
    {
        plans0 = std::move(first);
        plans1 = std::move(second);
        // The panel records take their pointers after the moves above, when the vectors own their
        // final storage. The second panel is added only if it has plans, so the count is 1 or 2.
        planPanels = {{static_cast<std::int32_t>(plans0.size()), plans0.data()}};
        if (!plans1.empty()) planPanels.push_back({static_cast<std::int32_t>(plans1.size()), plans1.data()});
        chart.PlanPanelCount = static_cast<std::int32_t>(planPanels.size());
        chart.PlanPanels = planPanels.data();
    }
    void SetNotes(std::vector<ArcsNoteRecord> notes)
    {
        notes0 = std::move(notes);
        // The first panel is left empty on purpose: the notes are in panel 1, which lets a test
        // tell a panel's index from a tab's index.
        notePanels = {{0, nullptr}, {static_cast<std::int32_t>(notes0.size()), notes0.data()}};
        chart.NotePanelCount = 2;
        chart.NotePanels = notePanels.data();
    }
};

// The edges come in the order left, right, top, bottom, unlike the drawing calls, which take left,
// top, right, bottom.
ArcsPlanRecord Plan(const char* name, int left, int right, int top, int bottom)
{
    ArcsPlanRecord plan{};
    // The record starts zeroed and the last byte is not written, so a name that is too long is cut
    // and still ends in a zero.
    std::strncpy(plan.Name, name, sizeof plan.Name - 1);
    plan.Left = left;
    plan.Right = right;
    plan.Top = top;
    plan.Bottom = bottom;
    return plan;
}

ArcsNoteRecord Note(char kind, char subKind, int left, int right, int top, int bottom)
{
    ArcsNoteRecord note{};
    note.Left = left;
    note.Right = right;
    note.Top = top;
    note.Bottom = bottom;
    // Every note gets the code "TS", which the code table in the notes test translates to text.
    note.Code[0] = 'T';
    note.Code[1] = 'S';
    note.Kind = kind;
    note.SubKind = subKind;
    return note;
}

// Lists write their column state into the settings of a private drive.
struct PrivateDrive {
    // Must stay the first member: the next one reads its path while it is being constructed.
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
};

QImage Canvas(int width = 100, int height = 100)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    // A new QImage has undefined contents. Black serves as "nothing drawn", because each chart
    // colour has green 200.
    canvas.fill(Qt::black);
    return canvas;
}

TEST(ChartImage, APieceIsCutFromTheBottomUpImageWithItsColourTable)
{
    TestChart t;
    // Right and bottom are exclusive: columns 2 to 5 and rows 1 to 3 make 4 x 3 pixels, and the
    // piece's last pixel is image pixel (5, 3).
    const QImage piece = ChartImagePiece(t.chart, 2, 1, 6, 4);
    ASSERT_EQ(piece.size(), QSize(4, 3));
    EXPECT_EQ(piece.pixel(0, 0), TestChart::Colour(2, 1));
    EXPECT_EQ(piece.pixel(3, 2), TestChart::Colour(5, 3));
    // Off the image: cut to it, never read outside the bits.
    EXPECT_EQ(ChartImagePiece(t.chart, -4, -4, 100, 2).size(), QSize(8, 2));
    // Starts at column 20 of an image 8 wide, so nothing is left after cutting.
    EXPECT_TRUE(ChartImagePiece(t.chart, 20, 0, 30, 2).isNull());
}

TEST(ChartImage, ASmallRectangleIsDrawnAtItsOwnSize)
{
    TestChart t;
    QImage canvas = Canvas();
    QPainter painter(&canvas);
    // The 4 x 3 piece fits into 80 x 60 and is not enlarged. It sits in the area's top left
    // corner, so its last pixel lands at (10 + 3, 20 + 2).
    ASSERT_TRUE(DrawChartRectangle(t.chart, painter, QRect(10, 20, 80, 60), 2, 1, 6, 4));
    painter.end();
    // A successful draw records the palette it used, here the chart's default index 0.
    EXPECT_EQ(t.chart.SelectedPalette, 0);
    EXPECT_EQ(canvas.pixel(10, 20), TestChart::Colour(2, 1));
    EXPECT_EQ(canvas.pixel(13, 22), TestChart::Colour(5, 3));
    EXPECT_EQ(canvas.pixel(14, 22), qRgb(0, 0, 0));  // nothing past its width
}

TEST(ChartImage, RectanglesReachingFarPastTheImageAreCutToItBeforeTheyAreFitted)
{
    // Panel records of a damaged chart: their sizes do not fit an int, yet what lies on the
    // image is drawn, at the shape it has there.
    TestChart t;
    QImage canvas = Canvas();
    QPainter painter(&canvas);
    // INT_MAX - INT_MIN is 4294967295, so a width taken before the cut would overflow an int.
    ASSERT_TRUE(DrawChartRectangle(t.chart, painter, QRect(0, 0, 80, 60), INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    // Cut to the image's 8 x 6 pixels, smaller than the area both ways: drawn at its own size.
    EXPECT_EQ(canvas.pixel(0, 0), TestChart::Colour(0, 0));
    EXPECT_EQ(canvas.pixel(7, 5), TestChart::Colour(7, 5));
    EXPECT_EQ(canvas.pixel(8, 0), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(0, 6), qRgb(0, 0, 0));

    canvas.fill(Qt::black);
    NotePieces pieces;
    // Cut to the image, A is 8 x 1 pixels and B is 2 x 6. The checks below look at both ends of
    // A's row.
    pieces.a = PieceOf(Note('T', '5', INT_MIN, INT_MAX, 0, 1));
    pieces.b = PieceOf(Note('T', '4', 0, 2, INT_MIN, INT_MAX));
    ASSERT_TRUE(DrawPanelPieces(&t.chart, painter, 10, 10, pieces));
    painter.end();
    EXPECT_EQ(canvas.pixel(10, 10), TestChart::Colour(0, 0));  // A, cut to the image's width
    EXPECT_EQ(canvas.pixel(17, 10), TestChart::Colour(7, 0));
}

TEST(ChartImage, APaletteThatCannotBeUsedDrawsNothing)
{
    TestChart t;
    // The fixture gives each palette 256 colours, so this refusal comes from the index and not
    // from an empty palette.
    t.chart.PaletteIndex = 3;
    QImage canvas = Canvas();
    QPainter painter(&canvas);
    EXPECT_FALSE(DrawChartRectangle(t.chart, painter, canvas.rect(), 0, 0, 8, 6));
    t.chart.PaletteIndex = 1;
    // Here the index is one that could be used, but the palette has no colours.
    t.chart.Palettes[1].Count = 0;
    NotePieces pieces;
    pieces.a.Right = pieces.a.Bottom = 2;
    EXPECT_FALSE(DrawPanelPieces(&t.chart, painter, 0, 0, pieces));
    painter.end();
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
    // Neither refused call may leave a palette marked as selected.
    EXPECT_EQ(t.chart.SelectedPalette, -1);
}

TEST(ChartImage, TidalPiecesAreStacked)
{
    TestChart t;
    NotePieces pieces;
    pieces.a = PieceOf(Note('T', '5', 0, 4, 0, 1));  // 4 x 1
    pieces.b = PieceOf(Note('T', '4', 0, 2, 2, 4));  // 2 x 2
    pieces.c = PieceOf(Note('T', '6', 4, 7, 2, 3));  // 3 x 1
    pieces.d = PieceOf(Note('T', '7', 6, 8, 5, 6));  // 2 x 1
    QImage canvas = Canvas();
    QPainter painter(&canvas);
    ASSERT_TRUE(DrawPanelPieces(&t.chart, painter, 10, 10, pieces));
    painter.end();
    // The origin is (10, 10). A is 1 high, so B starts at row 11; B is 2 wide, so C starts at
    // column 12; the taller of B and C is 2 high, so D starts at row 11 + 2 = 13.
    EXPECT_EQ(canvas.pixel(10, 10), TestChart::Colour(0, 0));  // A
    EXPECT_EQ(canvas.pixel(10, 11), TestChart::Colour(0, 2));  // B under A
    EXPECT_EQ(canvas.pixel(12, 11), TestChart::Colour(4, 2));  // C right of B
    EXPECT_EQ(canvas.pixel(10, 13), TestChart::Colour(6, 5));  // D under the taller of B and C
}

TEST(ChartPlanDialogs, SelectorReturnsTheChosenPlanCountedFromOne)
{
    TestChart t;
    const ArcsPlanArray plans = {{"One"}, {"Two"}, {"Three"}};
    CPlanSelectDlg dialog(&t.chart, plans);
    // The number's leading and trailing spaces are kept in the caption.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Plans on Chart  2045   "));
    ASSERT_EQ(dialog.List()->count(), 3);
    // The dialog is never shown, so isVisible() would be false in any case; isHidden() reports the
    // button's own state.
    EXPECT_TRUE(dialog.OkButton()->isHidden());
    dialog.List()->setCurrentRow(1);
    EXPECT_FALSE(dialog.OkButton()->isHidden());
    // The signal is emitted by hand in place of a mouse. Row 1 is selected, so Result() is 2,
    // while the lower-case result() is Qt's accept code.
    emit dialog.List()->itemDoubleClicked(dialog.List()->item(1));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result(), 2);

    CPlanSelectDlg none(&t.chart, plans);
    none.OnOK();  // OK with nothing selected
    EXPECT_EQ(none.Result(), 0);
    EXPECT_EQ(none.result(), QDialog::Rejected);
}

TEST(ChartPlanDialogs, NoDialogWhenThereIsAtMostOnePlan)
{
    TestChart t;
    // The lone "Chart" record in the first panel does not count as a plan to choose, so the answer
    // is 0.
    t.SetPlans({Plan("Chart", 0, 8, 0, 6)});
    EXPECT_EQ(GetChartPlanNo(&t.chart), 0);
    ShowChartPlans(&t.chart);  // nothing to show: returns at once
    t.SetPlans({Plan("Chart", 0, 8, 0, 6)}, {Plan("Harbour", 0, 4, 0, 3)});
    // "Harbour" is the only plan to choose. If a selector were opened here, the test would hang in
    // its event loop.
    EXPECT_EQ(GetChartPlanNo(&t.chart), 1);
    CArcsChart empty{};
    EXPECT_EQ(GetChartPlanNo(&empty), 0);
}

TEST(ChartPlanDialogs, PlanPageDrawsItsPlan)
{
    TestChart t;
    // The numbers after the 0 are left 2, right 6, top 1 and bottom 4, so the page's first pixel
    // is image pixel (2, 1).
    CPlanPP page(&t.chart, ARCS_PlanDef{"Harbour", 0, 2, 6, 1, 4});
    EXPECT_EQ(page.windowTitle(), QStringLiteral("Harbour"));  // the tab
    page.resize(300, 200);
    QImage canvas = Canvas(300, 200);
    // Rendering runs paintEvent without a window on the screen; the canvas has the page's size, so
    // the coordinates agree.
    page.render(&canvas);
    EXPECT_EQ(canvas.pixel(0, 0), TestChart::Colour(2, 1));
}

TEST(NotesOnChartDlg, TabsForPanelsWithNotesAndPieceModeForTidalNotes)
{
    PrivateDrive drive;
    TestChart t;
    t.SetPlans({Plan("Main", 0, 8, 0, 6)}, {Plan(" Inset ", 0, 4, 0, 3)});
    // Rows 1 to 4 hold the four tidal kinds out of order, between an 'L' note and a "T2" note that
    // stand alone.
    t.SetNotes({Note('L', '1', 0, 2, 0, 2), Note('T', '4', 0, 2, 2, 4), Note('T', '5', 0, 4, 0, 1),
                Note('T', '6', 4, 7, 2, 3), Note('T', '7', 6, 8, 5, 6), Note('T', '2', 1, 3, 1, 3)});
    ArcsCodeRecord codes[] = {{"TS", "Tidal stream"}};
    ARCS_CodesDef table{1, codes};
    CNotesOnChartDlg dialog;
    dialog.SetData(&t.chart, &table);
    ASSERT_TRUE(dialog.OnInitDialog());
    ASSERT_EQ(dialog.PageCount(), 1);  // the first panel has no notes
    EXPECT_EQ(dialog.Sheet()->GetPage(0)->windowTitle(), QStringLiteral("Inset"));  // plan panel 1's first plan
    auto* page = static_cast<CChartNotesPP*>(dialog.Sheet()->GetPage(0));
    ASSERT_EQ(page->List()->GetItemCount(), 6);
    // The first column counts from 1, so row 2 shows "3"; the second shows the text that the table
    // has for "TS".
    EXPECT_EQ(page->List()->GetItemText(2, 0), "3");
    EXPECT_EQ(page->List()->GetItemText(2, 1), "Tidal stream");
    // After opening, the first note of the first tab is current, and being an 'L' note it is shown
    // singly.
    EXPECT_FALSE(dialog.IsPieceMode());
    EXPECT_EQ(dialog.CurrentNote().Kind, 'L');

    // A click posts the note to the dialog; it is handled when the event loop runs.
    page->OnClickRow(2);
    QApplication::processEvents();
    // One click on the "T5" note gathers all four pieces: a comes from the clicked note itself, d
    // from the "T7" note in row 4.
    EXPECT_TRUE(dialog.IsPieceMode());
    EXPECT_EQ(dialog.Pieces().a.Right, 4);
    EXPECT_EQ(dialog.Pieces().d.Left, 6);

    // The first argument is the chart's panel index, not the tab's: the only tab, page 0, stands
    // for panel 1.
    dialog.OnChartNote(1, 5);  // "T2": a single note
    EXPECT_FALSE(dialog.IsPieceMode());
    EXPECT_EQ(dialog.CurrentNote().SubKind, '2');
    dialog.OnChartNote(1, 99);  // outside the panel: ignored
    dialog.OnChartNote(7, 0);
    EXPECT_EQ(dialog.CurrentNote().SubKind, '2');
}

TEST(NotesOnChartDlg, NoNotesNoTabs)
{
    // This chart has no note panels at all, and there is no code table either.
    TestChart t;
    CNotesOnChartDlg dialog;
    dialog.SetData(&t.chart, nullptr);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.PageCount(), 0);
}

TEST(NtmDisplay, ShowsTheNoticeAndOnlyHidesWhenClosed)
{
    NtMDef notice;
    notice.Number = "23";
    notice.Year = "2014";
    notice.Part1 = "ENGLAND";
    notice.Part2 = "South Coast";
    notice.Part3 = "Solent";
    notice.Subject = "Wreck";
    notice.Source = "Hydrographic Office";
    // The first lines are a heading and the source; the text field shows only what follows the
    // blank line. The space after \xB0 also ends the hex escape, which would otherwise take in the
    // next digits.
    notice.Lines = {"23/2014 ...", "Source: ...", "", "Wreck at 50\xB0 45'.30N.", "Second line."};
    notice.Positions.push_back({-0.02, 0.88});
    CNtmDisplay display;
    EXPECT_EQ(display.windowTitle(), QStringLiteral("Notice to Mariner"));
    // Position -1 means the notice as a whole and gives the plain title. Index 0 exists and
    // extends the title; 4 is past the single position and falls back to the plain one.
    display.Update(&notice, -1);
    EXPECT_EQ(display.windowTitle(), QStringLiteral("Notice to Mariners"));
    EXPECT_EQ(display.FieldText(CNtmDisplay::kNumber), QStringLiteral("23"));
    EXPECT_EQ(display.FieldText(CNtmDisplay::kPart2), QStringLiteral("South Coast"));
    EXPECT_EQ(display.FieldText(CNtmDisplay::kSource), QStringLiteral("Hydrographic Office"));
    EXPECT_EQ(display.FieldText(CNtmDisplay::kText), QString::fromUtf8("Wreck at 50\u00B0 45'.30N.\nSecond line.\n"));
    display.Update(&notice, 0);
    EXPECT_TRUE(display.windowTitle().startsWith(QStringLiteral("Notice to Mariners :  ")));
    display.Update(&notice, 4);  // no such position
    EXPECT_EQ(display.windowTitle(), QStringLiteral("Notice to Mariners"));
    display.show();
    EXPECT_TRUE(display.isVisible());
    display.close();
    EXPECT_FALSE(display.isVisible());
}

struct Description {
    double latitude = -0.4, longitude = 2.6;
    std::uint8_t shift = 1;
    _PANELDESCRIPTIONDEF d{};
    Description()
    {
        d.Title = "  Approaches to Portsmouth ";
        std::strcpy(d.Scale, "1:25000");
        std::strcpy(d.DepthUnits, " Metres ");
        d.SpecialWarnings = "";
        d.PublicationDate = "20131220";
        d.LatestNotice = "201400023";
        d.EditionDate = "20100101";
        d.CountryOfOrigin = "UK";
        d.ChartNumber = "2045";
        d.CorrectionDate = "20140105";
        // These three point at this object's own members, so a test can change a value behind the
        // page's back, and a copied Description would still refer to the original.
        d.LatitudeShift = &latitude;
        d.LongitudeShift = &longitude;
        d.ShiftAvailable = &shift;
        d.HorizontalDatum = "OSGB36";
        std::strcpy(d.DepthDatum, "Chart Datum");
    }
};

TEST(ChartInformationSheet, TextPagesShowTheDescription)
{
    Description description;
    CChartInformationGeneralPP general(&description.d);
    general.OnSetActive();
    EXPECT_EQ(general.ControlText(1046), QStringLiteral("Title"));
    EXPECT_EQ(general.ControlText(1045), QStringLiteral("Approaches to Portsmouth"));
    EXPECT_EQ(general.ControlText(1051), QStringLiteral("Metres"));

    CStateOfCorrectionPP state(&description.d);
    state.OnSetActive();
    // "201400023" is the year 2014 followed by the number 00023.
    EXPECT_EQ(state.ControlText(1062), QStringLiteral("No. 23 of 2014"));
    // The week comes from the correction date, 5 January 2014.
    EXPECT_EQ(state.ControlText(1063), QStringLiteral("Corrected to Week 1/2014"));
    EXPECT_EQ(state.ControlText(1058), QStringLiteral("01 Jan 2010"));

    CChartInformationDatumsPP datums(&description.d);
    datums.OnSetActive();
    EXPECT_EQ(datums.ControlText(1064), QStringLiteral("Horizonatl Datum"));
    // The shifts are rounded to whole minutes and the sign picks the side: -0.4 becomes 0 but
    // stays South, 2.6 becomes 3 East.
    EXPECT_EQ(datums.ControlText(1053), QStringLiteral("0 Minutes of Latitude South"));
    EXPECT_EQ(datums.ControlText(1058), QStringLiteral("3 Minutes of Longitude East"));
    EXPECT_EQ(datums.ControlText(1057), QStringLiteral("ARCS Dataset"));
    EXPECT_FALSE(datums.Control(1050)->isHidden());
    // The page reads the flag through its pointer at each activation, so the same page now hides
    // the shift controls.
    description.shift = 0;
    datums.OnSetActive();
    for (int id : {1050, 1053, 1058, 1056, 1057}) EXPECT_TRUE(datums.Control(id)->isHidden()) << id;
}

TEST(ChartInformationSheet, NoticePageListsTheNoticesWhoseTextsExist)
{
    PrivateDrive drive;
    quorl::test::TempDir root;
    std::filesystem::create_directories(root.path() / "TEMP_NM");
    // The file name is the two-digit year and the number padded to five digits: notice 23 of 2014
    // is 14_00023.TXT.
    ASSERT_TRUE(quorl::test::WriteFileBytes(root.path() / "TEMP_NM" / "14_00023.TXT",
                                            "ENGLAND - South Coast - Wreck.\r\nSource: HO.\r\n\r\nText.\r\n"));
    ASSERT_TRUE(quorl::test::WriteFileBytes(root.path() / "TEMP_NM" / "14_00031.TXT", "Light-buoy moved\r\n"));
    const ARCS_NoticeDef notices[] = {{2014, 23}, {2014, 24}, {2014, 31}};
    CChartInformationNoticeToMarinersPP page(notices, 3, root.folder());
    CMyListCtrl* list = page.List();
    ASSERT_EQ(list->GetItemCount(), 2);  // the notice without a text file is left out
    EXPECT_EQ(list->GetItemText(0, 0), "2014");
    EXPECT_EQ(list->GetItemText(0, 1), "00023");
    // The heading is split at " - ": the second part is the area and the third the subject. A
    // heading without separators goes whole into the subject column and leaves the area empty.
    EXPECT_EQ(list->GetItemText(0, 2), "South Coast");
    EXPECT_EQ(list->GetItemText(0, 3), "Wreck.");
    EXPECT_EQ(list->GetItemText(1, 2), "");
    EXPECT_EQ(list->GetItemText(1, 3), "Light-buoy moved");

    // Activating the page creates the notice window but keeps it hidden until a row is
    // double-clicked.
    page.OnSetActive();
    ASSERT_NE(page.Display(), nullptr);
    EXPECT_FALSE(page.Display()->isVisible());
    page.OnDoubleClickRow(1);
    EXPECT_TRUE(page.Display()->isVisible());
    EXPECT_EQ(page.Display()->windowTitle(), QStringLiteral("Notice to Mariners"));
    page.OnDoubleClickRow(0);
    EXPECT_EQ(page.Display()->FieldText(CNtmDisplay::kText), QStringLiteral("Text.\n"));
    // Leaving the page drops the window, so Display() must not be used through a pointer kept from
    // before.
    page.OnKillActive();
    EXPECT_EQ(page.Display(), nullptr);

    // The count decides, not the array: with 0 the three notices are ignored and the list is
    // hidden.
    CChartInformationNoticeToMarinersPP empty(notices, 0, root.folder());
    EXPECT_TRUE(empty.List()->isHidden());
}

}  // namespace
