/*
 * Runs the catalogue commands and their dialogs against small chart files written for each test.
 * Message boxes are answered and recorded by a sink, list choices by a scripted chooser, and modal
 * dialogs by an action queued before the call that opens them. The tests check the return value
 * together with what is left on disk, in the catalogue and in the settings. Scripts, choosers and
 * queued actions must therefore be in place before the command runs.
 */
#include "outside/dodi/Dodi.h"

#include "charts/CatalogueTestCharts.h"
#include "charts/ChartBoundary.h"
#include "charts/ChartCatalogue.h"
#include "controls/ColourPickerComboBox.h"
#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "outside/dodi/ChartBoundariesDlg.h"
#include "outside/dodi/ChartChooserDlg.h"
#include "outside/dodi/ChartPropertiesDlg.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The test framework builds a new fixture for each test, so recorded boxes and scripted answers do
// not carry over from one test to the next.
struct DodiTest : ::testing::Test {
    charttest::PrivateDrive folders;
    notifex::RecordingSink boxes;

    // Writes a chart into the folder "SET", which is also the pack name the pack test expects. The
    // returned path lets a test check whether the file still exists. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    std::string Chart(const std::string& number, int scale)
    {
        const std::string folder = GetChartsFolder() + "SET/";
        fs::create_directories(folder);
        std::string error;
        EXPECT_TRUE(chartfile::WriteChartFile(folder + number + ".GTX",
                                              charttest::PlacedChart(number, scale, 20, 20), &error))
            << error;
        return folder + number + ".GTX";
    }

    // Ends the next modal dialog from inside its loop.
    static void WhenShown(std::function<void(QDialog*)> action)
    {
        // Call this before the dialog opens: the zero timer fires once an event loop runs, which
        // is then the dialog's own. The action is captured by copy because the parameter is gone
        // by that time.
        QTimer::singleShot(0, [action] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            action(dialog);
        });
    }
};

std::unique_ptr<CCatalogueEntry> Entry(const std::string& number, int scale)
{
    auto e = std::make_unique<CCatalogueEntry>();
    e->m_number = number;
    e->m_title = "Title " + number;
    e->m_scale = scale;
    return e;
}

}  // namespace

TEST_F(DodiTest, LoadingFillsTheCatalogueAndNamesTheUnreadableFilesOnce)
{
    Chart("A1", 25000);
    Chart("B1", 50000);
    // The name has the chart extension but the content is no TIFF, so the file is found and then
    // refused, leaving two charts of three files.
    ASSERT_TRUE(quorl::test::WriteFileBytes(GetChartsFolder() + "SET/BAD.GTX", "not a tiff"));
    CChartCatalogue catalogue;
    EXPECT_EQ(LoadChartCatalogue(&catalogue), 2);
    EXPECT_EQ(catalogue.GetSize(), 2);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("BAD.GTX: the file cannot be opened as a TIFF file"), std::string::npos);
    EXPECT_EQ(LoadChartCatalogue(nullptr), 0);
}

TEST_F(DodiTest, SkippedChartsTextListsTheFirstAndCountsTheRest)
{
    // Three lines with a limit of 2 leave one to be counted.
    const std::string text = SkippedChartsText({"a", "b", "c"}, 2);
    EXPECT_NE(text.find("\na\nb\n... and 1 more"), std::string::npos);
}

TEST_F(DodiTest, PurgeAsksAndDeletesOnlyOnYes)
{
    // Of the two charts only WC1 is up for purging; A1 must survive both rounds, so the size goes
    // from 2 to 1.
    const std::string wc = Chart("WC1", 1000000);
    Chart("A1", 25000);
    CChartCatalogue catalogue;
    LoadChartCatalogue(&catalogue);
    // The answer is set before the command, which asks during the call.
    boxes.Script({notifex::kNo});
    EXPECT_EQ(PurgeChartsAsking(&catalogue), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].buttons, notifex::Box::Buttons::YesNo);
    EXPECT_NE(boxes.boxes[0].text.find("WC1"), std::string::npos);
    EXPECT_TRUE(fs::exists(wc));
    EXPECT_EQ(catalogue.GetSize(), 2);

    boxes.Script({notifex::kYes});
    EXPECT_EQ(PurgeChartsAsking(&catalogue), 1);
    EXPECT_FALSE(fs::exists(wc));
    EXPECT_EQ(catalogue.GetSize(), 1);
}

TEST_F(DodiTest, TheChooserPreselectsTheGivenChartAndReturnsTheChosenOne)
{
    CChartCatalogue catalogue;
    catalogue.Add(Entry("A1", 25000));
    catalogue.Add(Entry("B2", 50000));
    catalogue.Add(Entry("C3", 75000));
    std::vector<CCatalogueEntry*> entries{catalogue.GetAt(0), catalogue.GetAt(1), catalogue.GetAt(2)};

    // Built but not run, so the preselection and the row texts can be read without an event loop.
    CChartChooserDlg dialog("Charts Available", entries, "B2");
    EXPECT_EQ(dialog.windowTitle(), "Charts Available");
    EXPECT_EQ(dialog.List()->model()->rowCount(), 3);
    EXPECT_EQ(dialog.SelectedRow(), 1);
    EXPECT_EQ(dialog.List()->model()->index(2, 0).data().toString().toStdString(), "C3   Title C3   1:75000");

    std::string number = "B2";
    int scale = 0;
    WhenShown([](QDialog* d) {
        // The cast holds because the modal dialog at this point is the chooser opened by
        // DoChartOnlyList.
        static_cast<CChartChooserDlg*>(d)->SelectRow(2);
        d->accept();
    });
    EXPECT_TRUE(DoChartOnlyList("Position on Charts", number, scale, entries, nullptr));
    EXPECT_EQ(number, "C3");
    EXPECT_EQ(scale, 75000);

    WhenShown([](QDialog* d) { d->reject(); });
    EXPECT_FALSE(DoChartOnlyList("Position on Charts", number, scale, entries, nullptr));
    // Still the number from the accepted round, since cancelling writes nothing.
    EXPECT_EQ(number, "C3");
    // No action is queued here: an empty list has to return without opening a dialog, or the test
    // would wait in it.
    EXPECT_FALSE(DoChartOnlyList("Position on Charts", number, scale, {}, nullptr));

    // Starts at -1 so that the 0 expected below shows the index was really written.
    int index = -1;
    number = "A1";
    WhenShown([](QDialog* d) { d->accept(); });
    EXPECT_TRUE(DoChartList(number, index, &catalogue, nullptr));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(number, "A1");
}

TEST_F(DodiTest, TheBoundariesDialogEditsTheObjectOnOkOnly)
{
    CChartBoundary boundary;
    boundary.m_bands[kGeneralBand].colour = 33023;  // orange: not among the picker's colours
    {
        // The inner scope ends this dialog before the next one is built, and the changed box must
        // be lost with the rejection.
        CChartBoundariesDlg dialog(&boundary);
        EXPECT_FALSE(dialog.ShowBox()->isChecked());
        EXPECT_TRUE(dialog.UseBox(kPortBand)->isChecked());
        dialog.ShowBox()->setChecked(true);
        dialog.reject();
    }
    EXPECT_EQ(boundary.m_showRaster, 0);

    CChartBoundariesDlg dialog(&boundary);
    dialog.ShowBox()->setChecked(true);
    dialog.LabelBox()->setChecked(true);
    dialog.UseBox(kOceanBand)->setChecked(false);
    // Moves the picker off its starting row; accept() stores a colour only when the row has
    // changed.
    dialog.ColourBox(kCoastalBand)->SelectColour(0);
    dialog.accept();
    EXPECT_EQ(boundary.m_showRaster, 1);
    EXPECT_EQ(boundary.m_label, 1);
    EXPECT_EQ(boundary.m_thick, 0);
    EXPECT_EQ(boundary.m_bands[kOceanBand].use, 0);
    EXPECT_EQ(boundary.m_bands[kCoastalBand].colour, 0u);
    EXPECT_EQ(boundary.m_bands[kGeneralBand].colour, 33023u);  // untouched, so kept
    CChartBoundary saved;  // the settings were written
    // The first object started with 0 here, so the 1 can only come from the stored settings.
    EXPECT_EQ(saved.m_showRaster, 1);
    EXPECT_EQ(saved.m_bands[kOceanBand].use, 0);
}

TEST_F(DodiTest, ChartPropertiesShowTheHeaderOfTheOpenChart)
{
    CGeoTiffChart chart;
    // The chart is written as "1234-2", while its properties show it as "ZQ1234 B".
    ASSERT_EQ(chart.Open(Chart("1234-2", 25000)), kChartSuccess);
    const auto rows = ChartPropertyRows(chart);
    auto value = [&](const std::string& caption) {
        for (const auto& [c, v] : rows)
            if (c == caption) return v;
        // Spelt as std::string because the return type is deduced and must match that of the
        // values; a lost caption then fails with a readable text.
        return std::string("missing");
    };
    EXPECT_EQ(value("Chart"), "ZQ1234 B");
    EXPECT_EQ(value("Scale"), "1:25000");
    EXPECT_EQ(value("Dates"), "15 Mar 2024, 01 Jan 2020, n/a");
    EXPECT_EQ(value("Datum"), "WGS 84");
    EXPECT_EQ(value("Image"), "20 x 20 pixels");
    WhenShown([](QDialog* d) { d->accept(); });
    ViewChartProperties(&chart);
    // No action is queued for this call, so a null chart must not open a dialog.
    ViewChartProperties(nullptr);
}

namespace {

// Chooses the list entry given, or cancels with -1.
struct ScriptedChooser final : gridlane::Chooser {
    int pick = 0;
    std::vector<std::string> names;
    bool Choose(const gridlane::ListChoice& choice, std::vector<int>& chosen) override
    {
        // Noted before the cancel check, so the offered names can be examined after a cancelled
        // choice too.
        names = choice.names;
        if (pick < 0) return false;
        chosen = {pick};
        return true;
    }
};

}  // namespace

TEST_F(DodiTest, RemoveChartPackOffersThePacksAndDeletesOnlyOnYes)
{
    const std::string chart = Chart("A1", 25000);
    CChartCatalogue catalogue;
    LoadChartCatalogue(&catalogue);
    ASSERT_EQ(catalogue.GetSize(), 1);
    ScriptedChooser chooser;
    // The chooser is a local object, so the previous one is put back before the test ends.
    gridlane::Chooser* previous = gridlane::InstallChooser(&chooser);
    // Cancelling the list ends the command before its yes/no question, so no answer is scripted
    // yet.
    chooser.pick = -1;
    EXPECT_EQ(RemoveChartPack(&catalogue), 0);
    EXPECT_EQ(chooser.names, (std::vector<std::string>{"SET"}));
    chooser.pick = 0;
    boxes.Script({notifex::kNo});
    EXPECT_EQ(RemoveChartPack(&catalogue), 0);
    EXPECT_TRUE(fs::exists(chart));
    boxes.Script({notifex::kYes});
    EXPECT_EQ(RemoveChartPack(&catalogue), 1);
    EXPECT_FALSE(fs::exists(chart));
    // A1 was the only chart, so removing its pack empties the catalogue.
    EXPECT_TRUE(catalogue.IsEmpty());
    gridlane::InstallChooser(previous);
}

// The catalogue file is written before any chart file is deleted: when it cannot be (a folder
// where it goes), the failure is said once by the file's name, the command takes out nothing,
// and the charts and their files stay.
TEST_F(DodiTest, ACatalogueThatCannotBeWrittenKeepsThePackAndIsSaidOnce)
{
    const std::string chart = Chart("A1", 25000);
    const std::string other = GetChartsFolder() + "OTHER/B1.GTX";
    fs::create_directories(GetChartsFolder() + "OTHER");
    std::string error;
    ASSERT_TRUE(chartfile::WriteChartFile(other, charttest::PlacedChart("B1", 50000, 20, 20), &error)) << error;
    CChartCatalogue catalogue;
    LoadChartCatalogue(&catalogue);
    ASSERT_EQ(catalogue.GetSize(), 2);
    // Made after the load, so that the two charts are already in the catalogue when the write is
    // blocked.
    fs::create_directories(GetChartsFolder() + "Folio.CAT");

    ScriptedChooser chooser;
    gridlane::Chooser* previous = gridlane::InstallChooser(&chooser);
    chooser.pick = 0;
    // The user agrees, so the 0 returned below comes from the failed write and not from a refusal.
    boxes.Script({notifex::kYes});
    // Set up just before the command, so that what is taken from it below belongs to this removal.
    ReadRefusalsHere refusals;
    EXPECT_EQ(RemoveChartPack(&catalogue), 0);
    // Restored ahead of the ASSERT below, which would leave the test early with the local chooser
    // still installed.
    gridlane::InstallChooser(previous);
    const std::vector<std::string> said = refusals.Take();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("\"" + GetChartsFolder() + "Folio.CAT\" could not be written"), std::string::npos);
    EXPECT_EQ(boxes.boxes.size(), 1u);  // the question only
    EXPECT_TRUE(fs::exists(chart));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(catalogue.GetSize(), 2);
    EXPECT_EQ(catalogue.GetChartPacks().size(), 2u);
}
