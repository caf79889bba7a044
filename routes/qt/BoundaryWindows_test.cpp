// The boundary list window and the boundary sheet driven through their widgets.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "controls/ColourButton.h"
#include "controls/ColourPropertySheet.h"
#include "controls/ListCtrl.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/FileReadLimit.h"
#include "outside/notifex/RecordingSink.h"
#include "routes/BoundaryList.h"
#include "routes/qt/BoundaryListDlg.h"
#include "routes/qt/BoundarySheet.h"

namespace {

// Radians in one degree. Positions here are written in degrees and multiplied by this, x (west
// negative) before y.
constexpr double kDeg = 0.017453292519943295;

// Builds a boundary whose marks zigzag so that no two coincide: x grows by 0.1 degree a mark while
// y alternates between 50.00 and 50.05. Four marks give (-1.0, 50.00), (-0.9, 50.05), (-0.8,
// 50.00) and (-0.7, 50.05).
CBoundary Ring(const std::string& name, int marks)
{
    CBoundary b;
    b.name = name;
    for (int i = 0; i < marks; ++i) {
        BoundaryMarkDef m;
        // The name is asked for before AddMark, while the boundary holds only the earlier marks.
        b.MakeDefaultMarkName(m.name);
        m.position = {(-1.0 + 0.1 * i) * kDeg, (50.0 + 0.05 * (i % 2)) * kDeg};
        b.AddMark(m);
    }
    return b;
}

// The folder and the mark editor are set through free functions and so outlast one test; the
// constructor sets both and the destructor puts both back, or the next test would inherit them.
struct BoundaryWindows : ::testing::Test {
    BoundaryWindows()
    {
        SetBoundaryFolder(drive.drive.folder());
        list.SetFileName("BDB1");
        // Deliberately not in alphabetical order, so that a row of the sorted window and a
        // position in the list differ. Positions count from 1: Harbour is 1, Anchorage 2, Fairway
        // 3.
        for (const char* name : {"Harbour", "Anchorage", "Fairway"})
            list.Add(Ring(name, 4));
        // Answers at once with a fixed position, so that Add on the Marks page finishes without a
        // second modal sheet.
        SetBoundaryMarkEditor([](BoundaryMarkDef& m, const CBoundary&) {
            m.position = {-1.5 * kDeg, 50.5 * kDeg};
            return true;
        });
    }
    ~BoundaryWindows() override
    {
        SetBoundaryMarkEditor({});
        SetBoundaryFolder("");
    }

    // Declared first and therefore destroyed last, after the list that keeps its file there.
    TestSettingsDrive drive;
    notifex::RecordingSink boxes;
    CBoundaryList list;
};

// Rows count from 0 in sorted order, the list from 1 in the order of adding. Row 2 must reach
// Harbour at position 1 and row 1 must reach Fairway at position 3; a mix-up of the two would hide
// or remove another boundary.
TEST_F(BoundaryWindows, ListWindowRemovesTheBoundaryOfTheClickedSortedRowAndSavesIt)
{
    CBoundaryListDlg dialog(list, nullptr, 2, nullptr, [](CBoundary&) { return 2; });
    dialog.show();
    // Sorted by name: Anchorage, Fairway, Harbour.
    ASSERT_EQ(dialog.List()->GetItemText(0, 1), "Anchorage");
    dialog.List()->ClearSelection();
    dialog.List()->SelectItem(2, true);
    EXPECT_EQ(dialog.DisplayButton()->text(), "Hide");
    QTest::mouseClick(dialog.DisplayButton(), Qt::LeftButton);
    EXPECT_FALSE(list.GetAt(1)->display);
    EXPECT_EQ(dialog.DisplayButton()->text(), "Display");

    dialog.List()->ClearSelection();
    dialog.List()->SelectItem(1, true);
    // The answer has to be ready before the click, because the question is asked and answered
    // while the click is handled.
    boxes.Script({notifex::kYes});
    QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(1)->name, "Harbour");
    EXPECT_EQ(list.GetAt(2)->name, "Anchorage");
    EXPECT_EQ(dialog.List()->GetItemCount(), 2);

    // What the window saved is what the list holds.
    CBoundaryList reread;
    reread.SetFileName("BDB1");
    ASSERT_EQ(reread.Read(), 1);
    ASSERT_EQ(reread.GetCount(), 2);
    // The earlier Hide has to be in the file as well as the removal.
    EXPECT_FALSE(reread.GetAt(1)->display);

    // A header click and the close box keep the order for the next opening.
    QTest::mouseClick(dialog.List()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(dialog.List()->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    // The window was already sorted by column 1, so clicking that header turns the order round,
    // which shows as a negative mode.
    EXPECT_EQ(dialog.Model().SortMode(), -2);
    dialog.close();
    EXPECT_EQ(BoundaryListDialogModel::ReadSortMode(), -2);
}

// The order the window keeps by itself for its next opening: when its settings file cannot be
// written (a folder stands in its place) the close says so once per run, naming the file.
TEST_F(BoundaryWindows, ASortOrderThatCannotBeSavedIsSaidOnceAtTheClose)
{
    // Makes sure that a settings file exists; the loop below then finds it by its content, since
    // the test does not know its path.
    ASSERT_TRUE(BoundaryListDialogModel::WriteSortMode(1));
    std::string path;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive.drive.path())) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("Sort Mode") != std::string::npos)
            path = entry.path().string();
    }
    ASSERT_FALSE(path.empty());
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);

    ReadRefusalsHere said;
    // Two openings, each with a changed order to save, so that a message at every close would give
    // two texts instead of one.
    for (int opening = 0; opening < 2; ++opening) {
        CBoundaryListDlg dialog(list, nullptr, 1, nullptr, [](CBoundary&) { return 2; });
        dialog.show();
        dialog.OnColumnClick(1);
        dialog.close();
    }
    const std::vector<std::string> texts = said.Take();
    ASSERT_EQ(texts.size(), 1u);
    // Finding the text at position 0 means that the message starts with it; what follows, the
    // reason, is left open.
    EXPECT_EQ(texts[0].rfind("The settings file \"" + path + "\" could not be saved", 0), 0u) << texts[0];
    std::filesystem::remove(path);
}

// Escape ends a dialog through reject, not through the close box, so the order changed by the
// column click is dropped and the stored 1 stays.
TEST_F(BoundaryWindows, EscapeLeavesTheStoredSortModeAlone)
{
    ASSERT_TRUE(BoundaryListDialogModel::WriteSortMode(1));
    CBoundaryListDlg dialog(list, nullptr, 1, nullptr, [](CBoundary&) { return 2; });
    dialog.show();
    dialog.OnColumnClick(1);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(BoundaryListDialogModel::ReadSortMode(), 1);
}

TEST_F(BoundaryWindows, SheetAddsMarksAndTakesTheGeneralFieldsOnOk)
{
    CBoundary boundary = Ring("BNDRY4", 2);
    const int result = EditBoundary(boundary, list, nullptr, nullptr, [](CColourPropertySheet& sheet) {
        // EditBoundary returns only when the sheet has ended, so the clicks are queued here and
        // run once the sheet's own event loop is going.
        QTimer::singleShot(0, [&sheet] {
            auto* general = static_cast<CBoundaryGeneralPP*>(sheet.GetPage(0));
            general->NameEdit()->setText(QStringLiteral("Outer Harbour"));
            // OK is pressed with the Marks page in front, so the name has to be taken from a page
            // that is no longer showing.
            sheet.SetActivePage(1);
            auto* marks = static_cast<CBoundaryMarksPP*>(sheet.GetPage(1));
            QTest::mouseClick(marks->AddButton(), Qt::LeftButton);
            QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        });
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(boundary.name, "Outer Harbour");
    ASSERT_EQ(boundary.GetMarkCount(), 3);
    EXPECT_EQ(boundary.GetMark(3)->name, "BM3");
}

// Without a replacement the mark pages open the boundary mark sheet.
TEST_F(BoundaryWindows, SheetAddsAMarkThroughTheMarkSheet)
{
    SetBoundaryMarkEditor({});
    CBoundary boundary = Ring("BNDRY4", 3);
    bool sawMarkSheet = false;
    const int result = EditBoundary(boundary, list, nullptr, nullptr, [&](CColourPropertySheet& sheet) {
        QTimer::singleShot(0, [&] {
            sheet.SetActivePage(1);
            // Queued before the click on Add, because that click does not return until the mark
            // sheet closes; this runs inside the mark sheet's loop.
            QTimer::singleShot(0, [&] {
                auto* markSheet = qobject_cast<CColourPropertySheet*>(QApplication::activeModalWidget());
                // The boundary sheet is modal too, so the active one must be a different sheet
                // before its OK is pressed.
                sawMarkSheet = markSheet && markSheet != &sheet;
                if (sawMarkSheet)
                    QTest::mouseClick(markSheet->OkButton(), Qt::LeftButton);
            });
            QTest::mouseClick(static_cast<CBoundaryMarksPP*>(sheet.GetPage(1))->AddButton(), Qt::LeftButton);
            QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        });
    });
    EXPECT_TRUE(sawMarkSheet);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(boundary.GetMarkCount(), 4);
    EXPECT_EQ(boundary.GetMark(4)->name, "BM4");
}

// The second run, for the missing marks, opens on the Marks page although the sheet was left on
// General.
TEST_F(BoundaryWindows, SheetRunsAgainOnTheMarksPage)
{
    // Two marks are too few, so the first OK brings up the question that the scripted Yes answers.
    CBoundary boundary = Ring("BNDRY4", 2);
    boxes.Script({notifex::kYes});
    std::vector<int> openedOn;
    const int result = EditBoundary(boundary, list, nullptr, nullptr, [&](CColourPropertySheet& sheet) {
        QTimer::singleShot(0, [&] {
            openedOn.push_back(sheet.GetActiveIndex());
            // The callback runs for each showing of the sheet. The first only presses OK; the
            // second adds the third mark, which lets OK succeed.
            if (openedOn.size() == 1) {
                QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
                return;
            }
            QTest::mouseClick(static_cast<CBoundaryMarksPP*>(sheet.GetPage(1))->AddButton(), Qt::LeftButton);
            QTest::mouseClick(sheet.OkButton(), Qt::LeftButton);
        });
    });
    EXPECT_EQ(openedOn, (std::vector<int>{0, 1}));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(boundary.GetMarkCount(), 3);
}

TEST_F(BoundaryWindows, SheetCancelChangesNothing)
{
    // A reference to the list's own boundary, not a copy, so that an edit written through before
    // Cancel would show here.
    CBoundary& boundary = *list.GetAt(1);
    const int result = EditBoundary(boundary, list, nullptr, nullptr, [](CColourPropertySheet& sheet) {
        QTimer::singleShot(0, [&sheet] {
            static_cast<CBoundaryGeneralPP*>(sheet.GetPage(0))->NameEdit()->setText(QStringLiteral("Changed"));
            sheet.SetActivePage(1);
            auto* marks = static_cast<CBoundaryMarksPP*>(sheet.GetPage(1));
            QTest::mouseClick(marks->AddButton(), Qt::LeftButton);
            QTest::mouseClick(sheet.CancelButton(), Qt::LeftButton);
        });
    });
    EXPECT_NE(result, 1);
    EXPECT_EQ(boundary.name, "Harbour");
    EXPECT_EQ(boundary.GetMarkCount(), 4);
}

TEST_F(BoundaryWindows, SheetWithTooFewMarksAsksAndNoKeepsTheBoundary)
{
    CBoundary boundary = Ring("BNDRY4", 2);
    boxes.Script({notifex::kNo});
    const int result = EditBoundary(boundary, list, nullptr, nullptr, [](CColourPropertySheet& sheet) {
        QTimer::singleShot(0, [&sheet] { QTest::mouseClick(sheet.OkButton(), Qt::LeftButton); });
    });
    // The same number as kIdCancel: answering No gives up the edit although OK was pressed.
    EXPECT_EQ(result, 2);
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_NE(boxes.boxes.back().text.find("only consists of 2 mark(s)"), std::string::npos);
    EXPECT_EQ(list.GetCount(), 3);
}

}  // namespace
