// The chart print options and chart folio dialogs under the offscreen platform, driven through
// their controls.
#include "charts/CatalogueTestCharts.h"
#include "charts/ChartFavourites.h"
#include "charts/qt/ChartPrintOptionsDlg.h"
#include "charts/qt/GeoTIFFDoc.h"
#include "charts/qt/SelectChartFolio.h"
#include "controls/ColourButton.h"
#include "controls/ColourListBox.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/zadov/Zadov.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QString>
#include <QTimer>

#include <deque>
#include <filesystem>

namespace {

// Label mode 1 and three flags are set; the tests rely on the others, such as Waypoints, starting
// as false.
PrintOptionsDef SomeOptions()
{
    PrintOptionsDef o;
    o.LabelMode = 1;
    o.Routes = true;
    o.Vessel = true;
    o.TidalStreams = true;
    return o;
}

TEST(ChartPrintOptions, FillsTheControlsAndOkStoresThem)
{
    PrintOptionsDef options = SomeOptions();
    CChartPrintOptionsDlg dialog;
    // The dialog works on the caller's record through this pointer and writes to it on OK, so the
    // record is declared first and outlives the dialog.
    dialog.SetOptions(&options);
    EXPECT_EQ(dialog.windowTitle(), "Chart Print Options");
    EXPECT_EQ(dialog.TemplateId(), 243);
    ASSERT_EQ(dialog.LabelModeBox()->count(), 3);
    EXPECT_EQ(dialog.LabelModeBox()->itemText(2), "No Labels");
    EXPECT_EQ(dialog.LabelModeBox()->currentIndex(), 1);
    EXPECT_EQ(dialog.FlagBox(4)->text(), "EBLR's");
    EXPECT_EQ(dialog.FlagBox(4)->objectName(), "5259");
    EXPECT_EQ(dialog.FlagBox(11)->text(), "Tidal Streams");
    EXPECT_FALSE(dialog.FlagBox(0)->isChecked());
    EXPECT_TRUE(dialog.FlagBox(1)->isChecked());
    EXPECT_TRUE(dialog.FlagBox(5)->isChecked());
    EXPECT_TRUE(dialog.FlagBox(11)->isChecked());
    // With Cancel as the default button, pressing Enter does not store changes by accident.
    EXPECT_TRUE(dialog.CancelButton()->isDefault());

    // These changes go both ways: boxes 0 and 10 are switched on and box 1 off. Boxes 5 and 11 are
    // left alone, so Vessel and TidalStreams must come back as they went in.
    dialog.LabelModeBox()->setCurrentIndex(2);
    dialog.FlagBox(0)->setChecked(true);
    dialog.FlagBox(1)->setChecked(false);
    dialog.FlagBox(10)->setChecked(true);
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(options.LabelMode, 2);
    EXPECT_TRUE(options.Waypoints);
    EXPECT_FALSE(options.Routes);
    EXPECT_TRUE(options.AisTargets);
    EXPECT_TRUE(options.Vessel);
    EXPECT_TRUE(options.TidalStreams);
}

TEST(ChartPrintOptions, CancelLeavesTheRecordAndAnUnknownLabelModeSelectsNothing)
{
    PrintOptionsDef options = SomeOptions();
    {
        // The inner scope destroys the dialog before the record is compared, so a write made while
        // it closes would be noticed too.
        CChartPrintOptionsDlg dialog;
        dialog.SetOptions(&options);
        for (int i = 0; i < CChartPrintOptionsDlg::kFlagCount; ++i) dialog.FlagBox(i)->setChecked(true);
        dialog.LabelModeBox()->setCurrentIndex(0);
        dialog.CancelButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(options.LabelMode, 1);
    EXPECT_FALSE(options.Waypoints);
    EXPECT_TRUE(options.Routes);

    // The box has entries 0 to 2, so mode 5 matches none and the index becomes -1. Accepting
    // without a choice then stores that -1 in place of the 5.
    options.LabelMode = 5;
    CChartPrintOptionsDlg dialog;
    dialog.SetOptions(&options);
    EXPECT_EQ(dialog.LabelModeBox()->currentIndex(), -1);
    dialog.accept();
    EXPECT_EQ(options.LabelMode, -1);
}

// Ends the next modal dialog through `finish` as soon as it is shown.
template <class Finish>
void WhenModal(Finish finish)
{
    // A zero timer fires only once an event loop runs, which here is the modal dialog's own.
    // WhenModal must therefore be called before the call that opens the dialog. The callback is
    // captured by value because this function has returned by then. If another widget is modal, or
    // none is, nothing is done.
    QTimer::singleShot(0, [finish] {
        if (auto* dialog = qobject_cast<CChartPrintOptionsDlg*>(QApplication::activeModalWidget())) finish(*dialog);
    });
}

TEST(ChartPrintOptions, DoChartPrintOptionsTellsOkFromCancel)
{
    PrintOptionsDef options = SomeOptions();
    WhenModal([](CChartPrintOptionsDlg& d) {
        d.FlagBox(0)->setChecked(true);
        d.OkButton()->click();
    });
    EXPECT_TRUE(DoChartPrintOptions(options));
    EXPECT_TRUE(options.Waypoints);
    // This run starts with Waypoints true from the first one. The box is cleared and the dialog
    // rejected, so a true value afterwards shows that the change was thrown away.
    WhenModal([](CChartPrintOptionsDlg& d) {
        d.FlagBox(0)->setChecked(false);
        d.reject();
    });
    EXPECT_FALSE(DoChartPrintOptions(options));
    EXPECT_TRUE(options.Waypoints);
}

// Stands in for the name entry while it lives: the constructor installs it and keeps the previous
// asker, which the destructor puts back. Each question takes the next answer from the queue, and
// an empty queue acts as a cancelled entry.
class ScriptedNames : public zadov::Asker {
public:
    ScriptedNames() : old_(zadov::InstallAsker(this)) {}
    ~ScriptedNames() override { zadov::InstallAsker(old_); }
    bool Ask(std::string_view, std::string& name, QWidget*) override
    {
        // On entry the name holds the dialog's proposal, so it must be recorded before the answer
        // overwrites it.
        asked.push_back(name);
        if (answers.empty()) return false;
        name = answers.front();
        answers.pop_front();
        return true;
    }
    std::deque<std::string> answers;
    std::vector<std::string> asked;

private:
    zadov::Asker* old_;
};

// With nothing to select, OK ends the dialog as rejected.
TEST(SelectChartFolio, WithoutFoliosOffersNoDeleteOrRenameAndOkCancels)
{
    charttest::PrivateDrive drive;
    CChartFavourites favourites;
    CSelectChartFolio dialog(&favourites);
    EXPECT_EQ(dialog.windowTitle(), "Select Chart Folio");
    EXPECT_EQ(dialog.FolioList()->count(), 0);
    EXPECT_TRUE(dialog.DeleteButton()->isHidden());
    EXPECT_TRUE(dialog.RenameButton()->isHidden());
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// One story runs through three dialogs on the same folder and favourites, so each step depends on
// the files and the current name left by the step before.
TEST(SelectChartFolio, SelectsTheCurrentFolioAndRenamesDeletesAndStartsNewOnes)
{
    charttest::PrivateDrive drive;
    const std::string folder = GetFoliosFolder();
    // The files are written out of alphabetical order, so finding "East" at row 0 and the current
    // "North" at row 1 shows that the list is sorted.
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "West.CFF", "3\n"));
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "North.CFF", "1\n2\n"));
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + "East.CFF", "4\n"));
    CChartFavourites favourites;
    favourites.SetName("North");
    ScriptedNames names;
    notifex::RecordingSink boxes;

    CSelectChartFolio dialog(&favourites);
    ASSERT_EQ(dialog.FolioList()->count(), 3);
    EXPECT_EQ(dialog.FolioList()->item(0)->text(), "East");
    EXPECT_EQ(dialog.FolioList()->currentRow(), 1);
    EXPECT_FALSE(dialog.DeleteButton()->isHidden());

    // The answer must be queued before the click, since the question is asked and answered inside
    // it. A rename has to reach the list, the file and the favourites' current name alike.
    names.answers = {"North Sea"};
    dialog.RenameButton()->click();
    EXPECT_EQ(names.asked, (std::vector<std::string>{"North"}));
    EXPECT_EQ(dialog.FolioList()->item(1)->text(), "North Sea");
    EXPECT_TRUE(std::filesystem::exists(folder + "North Sea.CFF"));
    EXPECT_EQ(favourites.GetName(), "North Sea");

    names.answers = {"West"};  // taken: refused and said so
    dialog.RenameButton()->click();
    EXPECT_EQ(dialog.FolioList()->item(1)->text(), "North Sea");
    // One box in total also shows that the successful rename before it raised none.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(quorl::test::ReadFileBytes(folder + "West.CFF"), "3\n");

    // Row 0 is "East". Once it is deleted the list holds "North Sea" and "West", which makes
    // "West" row 1 below.
    dialog.FolioList()->setCurrentRow(0);
    dialog.DeleteButton()->click();
    EXPECT_FALSE(std::filesystem::exists(folder + "East.CFF"));
    ASSERT_EQ(dialog.FolioList()->count(), 2);

    dialog.FolioList()->setCurrentRow(1);
    dialog.OkButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(favourites.GetName(), "West");
    // Choosing a folio loads its contents as well as its name: "3\n" in West.CFF becomes the
    // single entry "3".
    EXPECT_EQ(favourites, (std::vector<std::string>{"3"}));

    // A new folio closes the dialog as accepted by itself, without OK, and empties the favourites
    // that held "3".
    CSelectChartFolio second(&favourites);
    names.answers = {"Solent"};
    second.NewButton()->click();
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_EQ(favourites.GetName(), "Solent");
    EXPECT_TRUE(favourites.empty());

    // The queue is empty again, as "Solent" was taken by the dialog before, so this question is
    // answered with false.
    CSelectChartFolio third(&favourites);
    third.NewButton()->click();  // no answer: cancelled, nothing changes
    EXPECT_NE(third.result(), QDialog::Accepted);
    EXPECT_EQ(favourites.GetName(), "Solent");
}

// A folio is named by its file: "Tromsø.CFF" is listed as "Tromsø", the name entry proposes it
// as the program's text reads it, and a typed name names the file of that name.
TEST(SelectChartFolio, FolioNamesBeyondAsciiReadAsTheirFilesAndTypedOnesNameTheirFiles)
{
    charttest::PrivateDrive drive;
    const std::string folder = GetFoliosFolder();
    // File names and the favourites' name are UTF-8, where ø is the two bytes C3 B8. The name
    // entry uses one byte a character, where it is F8, so the test checks the conversion both
    // ways.
    const std::string tromso = "Troms\xC3\xB8";
    ASSERT_TRUE(quorl::test::WriteFileBytes(folder + tromso + ".CFF", "1\n"));
    CChartFavourites favourites;
    favourites.SetName(tromso);
    ScriptedNames names;
    notifex::RecordingSink boxes;

    CSelectChartFolio dialog(&favourites);
    ASSERT_EQ(dialog.FolioList()->count(), 1);
    EXPECT_EQ(dialog.FolioList()->item(0)->text(), QString::fromUtf8("Troms\xC3\xB8"));
    EXPECT_EQ(dialog.FolioList()->currentRow(), 0);

    names.answers = {"Troms\xF8 Nord"};
    dialog.RenameButton()->click();
    EXPECT_EQ(names.asked, (std::vector<std::string>{"Troms\xF8"}));
    EXPECT_EQ(dialog.FolioList()->item(0)->text(), QString::fromUtf8("Troms\xC3\xB8 Nord"));
    EXPECT_TRUE(std::filesystem::exists(folder + tromso + " Nord.CFF"));
    EXPECT_EQ(favourites.GetName(), tromso + " Nord");
    EXPECT_TRUE(boxes.boxes.empty());

    // The first byte, CE, must become C3 8E and the last, E9, must become C3 A9. The "l" after
    // each escape ends it, as it is not a hexadecimal digit.
    names.answers = {"\xCEle de R\xE9"};
    dialog.NewButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(favourites.GetName(), "\xC3\x8Ele de R\xC3\xA9");
}

}  // namespace

namespace {

// The chart document lists the notices the index names for its chart as it opens it.
TEST(ChartDocumentNotices, OpenedChartListsItsNoticesAndReportsAMissingOne)
{
    charttest::PrivateDrive drive;
    // The index names two notices for chart 1234, but only N1.TXT is written. The chart file is
    // "1234-2", so the entry must be found by the number before the hyphen.
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetNtmFolder() + "NTM.IDX", "3,2024\r\n1234,N1,N2\r\n"));
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetNtmFolder() + "N1.TXT", "1/2024 ENGLAND - Solent - Wreck.\r\n"));
    quorl::test::TempDir dir;
    const std::string path = dir.folder() + "1234-2.GTX";
    std::string error;
    ASSERT_TRUE(chartfile::WriteChartFile(path, charttest::PlacedChart("1234-2", 25000, 60, 40), &error)) << error;
    notifex::RecordingSink boxes;
    CGeoTIFFDoc document;
    // Opening still succeeds with a notice missing: the one that can be read is listed and the
    // other is reported in a single box.
    ASSERT_EQ(document.OpenChartFile(path), kChartSuccess);
    ASSERT_EQ(document.GetNotices()->size(), 1u);
    // The subject is the last part of the notice's heading, without its closing full stop.
    EXPECT_EQ((*document.GetNotices())[0]->m_subject, "Wreck");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("\"N2.TXT\" cannot be read"), std::string::npos) << boxes.boxes[0].text;
}

}  // namespace
