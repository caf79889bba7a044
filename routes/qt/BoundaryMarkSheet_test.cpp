// The boundary mark sheet driven like a user: a duplicate name keeps the page open, Ok writes
// the mark and Cancel leaves it.

#include "routes/qt/BoundaryMarkSheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "controls/ColourPropertySheet.h"
#include "controls/EditAngle.h"
#include "controls/EditNumber.h"
#include "controls/ImagePickers.h"
#include "controls/UnitPickers.h"
#include "geodesy/Datum.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

namespace {

// Radians in one degree, pi / 180. Positions are kept in radians, so latitude 50.5 becomes about
// 0.8814.
constexpr double kDeg = 0.017453292519943295;

// Two marks are needed so that renaming the first to BM2 meets a duplicate. The datum is chosen
// without a grid, and each position gives longitude before latitude.
struct BoundaryMarkSheet : ::testing::Test {
    BoundaryMarkSheet()
    {
        geographicals.SelectDatum(-1, 0, 1);
        boundary.name = "Anchorage";
        for (const char* name : {"BM1", "BM2"}) {
            BoundaryMarkDef mark;
            mark.name = name;
            mark.position = {-1.0 * kDeg, 50.5 * kDeg};
            boundary.AddMark(mark);
        }
    }
    quorl::test::TempDir drive;
    // Takes the path of `drive`, so it must be declared after it.
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    CDatum geographicals;
    CBoundary boundary;
    notifex::RecordingSink sink;
};

TEST_F(BoundaryMarkSheet, DuplicateNameIsRefusedThenOkWritesTheMark)
{
    // EditBoundaryMark blocks in the sheet's own event loop, so the user's steps are queued first
    // and run once the sheet is the active modal window.
    QTimer::singleShot(0, [this] {
        auto* sheet = qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowTitle(), "Boundary - Anchorage    Mark - BM1");
        sheet->SetActivePage(0);
        auto* general = static_cast<CBoundaryMarkGeneralPP*>(sheet->GetPage(0));
        EXPECT_EQ(general->LabelCombo()->count(), 4);  // no grid: four label modes
        EXPECT_TRUE(general->EastingEdit()->isHidden());
        general->NameEdit()->setText("BM2");
        sheet->accept();
        EXPECT_TRUE(sheet->isVisible());  // refused: the page stays
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(general->NameEdit()->text(), "BM1");
        general->NameEdit()->setText("Pier");
        general->SymbolCombo()->setCurrentIndex(3);
        // Set in code, so no editingFinished follows; the value reaches the mark because accepting
        // the sheet reads the field again.
        general->LatitudeEdit()->SetAngle(50.75 * kDeg);
        sheet->accept();
    });
    // Marks count from 1, so this is BM1, the name expected in the caption.
    BoundaryMarkDef& mark = *boundary.GetMark(1);
    EXPECT_EQ(EditBoundaryMark(boundary, mark, &geographicals), kIdOk);
    EXPECT_EQ(mark.name, "Pier");
    EXPECT_EQ(mark.symbol, 3);
    EXPECT_NEAR(mark.position.y / kDeg, 50.75, 1e-9);
}

TEST_F(BoundaryMarkSheet, CancelAfterEditingBothPagesLeavesTheMark)
{
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(0);
        static_cast<CBoundaryMarkGeneralPP*>(sheet->GetPage(0))->NameEdit()->setText("Other");
        sheet->SetActivePage(1);
        static_cast<CBoundaryMarkDescriptionPP*>(sheet->GetPage(1))->DescriptionEdit()->setPlainText("Changed");
        // By now each page has been left once after its edit, so the cancel has to drop values
        // already handed over by the pages as well as those in the fields.
        sheet->SetActivePage(0);
        sheet->reject();
    });
    BoundaryMarkDef& mark = *boundary.GetMark(2);
    EXPECT_EQ(EditBoundaryMark(boundary, mark, &geographicals), kIdCancel);
    EXPECT_EQ(mark.name, "BM2");
    EXPECT_EQ(mark.description, "");
}

}  // namespace
