// The casualty dialogs on the offscreen platform: caption and name, OK hidden for a casualty
// without a position (and OK by keyboard then cancels), Delete only when offered, the grid
// controls hidden for a datum without a grid, the drift shown in knots, and the list's columns
// and its add, edit and delete through a scripted opener.

#include "tides/qt/CasualtyDialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/EditAngle.h"
#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "foundation/Units.h"
#include "geodesy/Datum.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

class CasualtyDialogs : public ::testing::Test {
protected:
    CasualtyDialogs()
    {
        geographicals.SelectDatum(-1, 0, 1);
        CasualtyDef c;
        c.Reset(100.0);
        list.casualties.push_back(c);
    }
    double Now() const { return now; }

    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    CDatum geographicals;
    CCasualty list;
    double now = 7200.0;
};

TEST_F(CasualtyDialogs, NewCasualtyWithoutPositionCannotBeAccepted)
{
    CCasualtyEditor editor(list, &geographicals, 0, false, [this] { return Now(); });
    CCasualtyDlg dialog(editor, {});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Casulty 1"));
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("Casulty 1"));
    EXPECT_TRUE(dialog.OkButton()->isHidden());
    EXPECT_TRUE(dialog.DeleteButton()->isHidden());
    EXPECT_TRUE(dialog.GridGroup()->isHidden());
    dialog.accept();  // Return pressed while OK is hidden
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // A position entered makes OK available; the new report restarts the drift.
    dialog.LatitudeEdit()->SetAngle(50.5 * kDeg);
    dialog.LongitudeEdit()->SetAngle(-1.0 * kDeg);
    emit dialog.LatitudeEdit()->editingFinished();
    EXPECT_FALSE(dialog.OkButton()->isHidden());
    EXPECT_DOUBLE_EQ(list.casualties[0].reportedTime, now);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CasualtyDialogs, DeleteSetsTheFlagAndDriftShowsInKnots)
{
    ASSERT_TRUE(SetSpeedUnit(1));  // knots
    list.casualties[0].name = "Raft";
    list.casualties[0].useTides = true;
    list.casualties[0].streamRate = 0.5;
    CCasualtyEditor editor(list, nullptr, 0, true, [this] { return Now(); });
    CCasualtyDlg dialog(editor, {});
    EXPECT_EQ(dialog.DriftLabel()->text(), QStringLiteral("1.0"));
    EXPECT_FALSE(dialog.DeleteButton()->isHidden());
    dialog.DeleteButton()->click();
    EXPECT_TRUE(dialog.Deleted());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(CasualtyDialogs, ListAddsEditsAndDeletesThroughTheOpener)
{
    CCasualtyListEditor editor(list, &geographicals, [this] { return Now(); });
    CCasualtyListDlg dialog(editor, {});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Casullty List"));
    EXPECT_EQ(dialog.List()->columnCount(), 4);
    EXPECT_EQ(dialog.List()->rowCount(), 1);
    EXPECT_TRUE(dialog.EditButton()->isHidden());  // nothing selected

    // Add: the opener names it on opening and accepts it with a position.
    std::vector<std::string> opened;
    dialog.SetOpener([&](CCasualtyEditor& casualty) {
        casualty.Open();
        opened.push_back(casualty.Caption());
        casualty.SetLatitude(50.0 * kDeg);
        return casualty.Accept("", {});
    });
    dialog.OnEdit();  // Edit with nothing selected adds
    ASSERT_EQ(dialog.List()->rowCount(), 2);
    EXPECT_EQ(opened.back(), "Casulty 2");
    EXPECT_EQ(dialog.List()->item(1, 0)->text(), QStringLiteral("Casulty 2"));

    // Edit, then Delete from inside the dialog: removed.
    dialog.List()->selectRow(0);
    EXPECT_FALSE(dialog.EditButton()->isHidden());
    dialog.SetOpener([](CCasualtyEditor& casualty) {
        casualty.Delete();
        return false;
    });
    dialog.OnEdit();
    ASSERT_EQ(dialog.List()->rowCount(), 1);
    EXPECT_EQ(list.casualties[0].name, "Casulty 2");

    dialog.List()->selectRow(0);
    dialog.OnDelete();
    EXPECT_EQ(dialog.List()->rowCount(), 0);
    EXPECT_TRUE(list.casualties.empty());
}

}  // namespace

TEST_F(CasualtyDialogs, DisplaySettingsThatCannotBeSavedAreSaidOnceAndTheCasualtyIsKept)
{
    // A folder where the casualty settings file goes.
    std::filesystem::create_directories(GetMySettingsFolder() + CCasualty::kSettingsName + ".INI");
    ReadRefusalsHere said;
    for (int time = 0; time < 2; ++time) {
        CCasualtyEditor editor(list, &geographicals, 0, false, [this] { return Now(); });
        CCasualtyDlg dialog(editor, {});
        dialog.LatitudeEdit()->SetAngle(50.5 * kDeg);
        dialog.LongitudeEdit()->SetAngle(-1.0 * kDeg);
        emit dialog.LatitudeEdit()->editingFinished();
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(list.casualties.size(), 1u);
    const std::vector<std::string> texts = said.Take();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("The casualty display settings could not be saved", 0), 0u) << texts[0];
}
