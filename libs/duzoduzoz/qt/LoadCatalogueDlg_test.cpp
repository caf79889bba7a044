/*
 * Runs the load dialog against small catalogues written to a temporary folder, and against a
 * folder with none. exec() returns only when the worker's end message has been handled, so the
 * results can be read straight after it. One test calls the progress handler directly, without a
 * worker.
 */
#include "libs/duzoduzoz/qt/LoadCatalogueDlg.h"
#include "libs/duzoduzoz/ArcsTestSet.h"

#include "foundation/RegisteredMessages.h"
#include "tests/support/TestSupport.h"

#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace duzoduzoz;

std::vector<testset::Chart> Charts(int count)
{
    std::vector<testset::Chart> charts;
    // Numbers run from 200, so 25 charts end at 224.
    for (int i = 0; i < count; ++i)
        charts.push_back({std::to_string(200 + i), "02032021", "Chart", {{50, -1}, {50.5, -1}, {50.5, -0.5}}, 0});
    return charts;
}

TEST(LoadCatalogueDlg, RunsTheWorkerAndHandsTheEntriesOverWhenItEnds)
{
    quorl::test::TempDir dir;
    testset::ArcsSetWriter{dir.folder()}.Write(Charts(25));
    ArcsCatalogueArray catalogue;
    // If this entry survived, the size below would be 26.
    catalogue.push_back(std::make_unique<ARCS_CatListDef>());  // emptied by the load
    CLoadCatalogueDlg dialog;
    dialog.SetCatalogue(&catalogue);
    dialog.SetRoot(dir.folder());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Loading Chart Catalogue ......"));
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_FALSE(dialog.IsLoading());
    EXPECT_EQ(dialog.Status(), kArcsOk);
    ASSERT_EQ(catalogue.size(), 25u);
    // Chart numbers are padded with spaces to eight characters.
    EXPECT_STREQ(catalogue[24]->ChartNumber, "224     ");
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 25);
    EXPECT_EQ(dialog.ProgressBar()->value(), 25);
}

TEST(LoadCatalogueDlg, EscapeDoesNotCloseItWhileTheWorkerRuns)
{
    quorl::test::TempDir dir;
    testset::ArcsSetWriter{dir.folder()}.Write(Charts(300));
    ArcsCatalogueArray catalogue;
    CLoadCatalogueDlg dialog;
    dialog.SetCatalogue(&catalogue);
    dialog.SetRoot(dir.folder());
    bool wasLoading = false;
    // Escape as soon as the dialog runs: while the worker is loading it is ignored.
    QTimer::singleShot(0, &dialog, [&] {
        // The state is noted at the moment of the attempt, because the full count is checked only
        // if the load was still running then.
        wasLoading = dialog.IsLoading();
        dialog.reject();
        dialog.close();
    });
    EXPECT_EQ(dialog.exec(), 1);  // ended by the worker, not by the user
    if (wasLoading) EXPECT_EQ(catalogue.size(), 300u);
}

TEST(LoadCatalogueDlg, ProgressMessagesSetRangeThenPosition)
{
    CLoadCatalogueDlg dialog;
    // Count 0 makes the second argument the new maximum; the later count of 12 moves only the
    // position.
    EXPECT_EQ(dialog.OnProgressBar(0, 40), 0);
    EXPECT_EQ(dialog.ProgressBar()->maximum(), 40);
    EXPECT_EQ(dialog.OnProgressBar(12, 40), 0);
    EXPECT_EQ(dialog.ProgressBar()->value(), 12);
}

TEST(LoadCatalogueDlg, AFailedLoadLeavesTheArrayEmptyAndSaysWhy)
{
    quorl::test::TempDir dir;  // no catalogue at all
    ArcsCatalogueArray catalogue;
    CLoadCatalogueDlg dialog;
    dialog.SetCatalogue(&catalogue);
    dialog.SetRoot(dir.folder());
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_TRUE(catalogue.empty());
    // A load that fails still ends through the worker's message, so exec() gives 1 and only
    // Status() tells the failure.
    EXPECT_EQ(dialog.Status(), kArcsNoPointerFile);
    EXPECT_EQ(dialog.Problems().size(), 1u);
}

}  // namespace
