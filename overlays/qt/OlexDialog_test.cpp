/*
 * Runs the dialog against real gzip files in a temporary folder and checks the lists, the COlex
 * objects, the stored settings and the message boxes. Imports finish on another thread, so a test
 * starts one with ImportFile and then calls WaitForImport, which keeps the event loop going until
 * the result has been taken in. Settings are read back through a fresh COlex, which shows what was
 * really stored and not just held in memory.
 */
#include "overlays/qt/OlexDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTreeWidget>

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "app/FileStateForTests.h"
#include "foundation/FileReadLimit.h"
#include "foundation/GZip.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

class OlexDialogTest : public ::testing::Test {
protected:
    // Must be declared before the variables below, because the first of them is initialised from
    // its path.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    notifex::RecordingSink sink;
    COlex fish, kis;

    void SetUp() override
    {
        // Runs after the members are built, so the settings are looked up with the drive variables
        // already set.
        fish.LoadSettings("FishSAFE");
        kis.LoadSettings("KISOrca");
    }

    // Writes the text to a gzip file and returns its path. The name is fixed, so a second call in
    // the same test replaces the first file. The checks are EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    QString Plot(const std::string& text)
    {
        const std::string path = (drive.path() / "plot.gz").string();
        CGZip zip;
        EXPECT_TRUE(zip.Open(path, GZIP_WRITE));
        EXPECT_TRUE(zip.WriteText(text));
        EXPECT_TRUE(zip.Close());
        return QString::fromStdString(path);
    }

    // Runs the event loop until the import has been added, at most 30 s.
    static bool WaitForImport(const COlexDlg& dialog)
    {
        QDeadlineTimer deadline(30000);
        while (dialog.IsImporting() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // False when the time ran out with the import still going, which the callers turn into a
        // failed test.
        return !dialog.IsImporting();
    }
};

}  // namespace

TEST_F(OlexDialogTest, ImportFillsTheListsAndOkStoresTheChecks)
{
    COlexDlg dialog(fish, kis);
    // Five objects in four categories, as two of them are "Power". With three rows to a list, the
    // first list gets three categories and the second the remaining one.
    ASSERT_TRUE(dialog.ImportFile(COlexDlg::kKisOrca,
                                  Plot("K_Cables\nRute Power A\n1 1 0 x\n\nRute Telecomms B\n1 1 0 x\n\n"
                                       "Rute Power C\n1 1 0 x\n\nRute Cable In Use D\n1 1 0 x\n\n"
                                       "Rute Pipeline E\n1 1 0 x\n\n")));
    ASSERT_TRUE(WaitForImport(dialog));
    EXPECT_EQ(kis.objects.size(), 5u);
    EXPECT_EQ(kis.title, "Cables");
    QTreeWidget* first = dialog.List(COlexDlg::kKisOrca, 0);
    ASSERT_EQ(first->topLevelItemCount(), 3);  // three rows to a list for this set
    EXPECT_EQ(first->topLevelItem(0)->text(0), "Pipeline");
    EXPECT_EQ(first->topLevelItem(1)->text(0), "Power");
    EXPECT_EQ(first->topLevelItem(1)->text(1), "2");
    EXPECT_EQ(dialog.List(COlexDlg::kKisOrca, 1)->topLevelItemCount(), 1);
    EXPECT_TRUE(sink.boxes.empty());

    first->topLevelItem(1)->setCheckState(0, Qt::Checked);
    dialog.accept();
    // "Power" is the second row of the list but category 4, so this also checks that accept maps
    // rows back to categories.
    EXPECT_TRUE(kis.categories[4].shown);
    COlex reread;
    reread.LoadSettings("KISOrca");
    EXPECT_TRUE(reread.categories[4].shown);
    EXPECT_FALSE(fish.categories[4].shown);
}

TEST_F(OlexDialogTest, CancelKeepsCategoriesAndRemoveLeavesTheOtherSet)
{
    // A category needs a count to get a row, so one is set by hand in place of an import.
    fish.categories[1].count = 1;
    fish.categories[1].shown = true;
    fish.filePath = "/data/fish.gz";
    kis.filePath = "/data/kis.gz";
    kis.SaveSettings();
    {
        // The inner block ends the first dialog before the second is made over the same sets.
        COlexDlg dialog(fish, kis);
        dialog.List(COlexDlg::kFishSafe, 0)->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        dialog.reject();
    }
    EXPECT_TRUE(fish.categories[1].shown);

    COlexDlg dialog(fish, kis);
    dialog.Remove(COlexDlg::kFishSafe);
    EXPECT_TRUE(fish.filePath.empty());
    EXPECT_EQ(dialog.List(COlexDlg::kFishSafe, 0)->topLevelItemCount(), 0);
    COlex reread;
    // Removing one set saves its settings, and this checks that the other set's stored path
    // survives.
    reread.LoadSettings("KISOrca");
    EXPECT_EQ(reread.filePath, "/data/kis.gz");
}

// What the one reader refused, said on the import's thread.
static std::mutex gRefusalsLock;
static std::vector<std::string> gRefusals;
// Called from the import's thread while the test runs on its own, hence the lock.
static void RecordRefusal(const std::string& text)
{
    std::lock_guard lock(gRefusalsLock);
    gRefusals.push_back(text);
}

TEST_F(OlexDialogTest, AFileRefusedForItsSizeIsSaidOnceAndWhatWasImportedStays)
{
    // The sink is shared by the whole program, so the earlier one is kept and put back at the end.
    const ReadRefusalSink previous = SetReadRefusalSink(&RecordRefusal);
    gRefusals.clear();
    COlexDlg dialog(fish, kis);
    ASSERT_TRUE(dialog.ImportFile(COlexDlg::kFishSafe, Plot("t\nRute Pipeline\n1 1 0 x\n")));
    ASSERT_TRUE(WaitForImport(dialog));
    ASSERT_EQ(fish.objects.size(), 1u);
    // Counts after the good import, compared after the refused one to show that nothing was added
    // or cleared.
    const std::array<int, kOlexCategories> counts = [&] {
        std::array<int, kOlexCategories> c{};
        for (int i = 0; i < kOlexCategories; ++i)
            c[i] = fish.categories[i].count;
        return c;
    }();

    const std::string path = (drive.path() / "huge.gz").string();
    // 2 << 30 is 2,147,483,648 bytes. The file is sparse, so the test need not write that much
    // data.
    MakeSparseFile(path, static_cast<off_t>(std::uint64_t{2} << 30));
    dialog.ImportFile(COlexDlg::kFishSafe, QString::fromStdString(path));
    ASSERT_TRUE(WaitForImport(dialog));

    // The refusal is the one message: no box says the file cannot be opened.
    ASSERT_EQ(gRefusals.size(), 1u);
    // rfind from position 0 can match only at the start, so this checks the beginning of the text
    // and leaves the sizes after it open.
    EXPECT_EQ(gRefusals[0].rfind("The Olex plot file \"" + path + "\" holds ", 0), 0u) << gRefusals[0];
    EXPECT_TRUE(sink.boxes.empty()) << sink.boxes.front().text;
    EXPECT_EQ(fish.objects.size(), 1u);
    for (int i = 0; i < kOlexCategories; ++i)
        EXPECT_EQ(fish.categories[i].count, counts[i]) << i;
    SetReadRefusalSink(previous);
}

TEST_F(OlexDialogTest, EmptyNamesAndBadFilesAreReported)
{
    COlexDlg dialog(fish, kis);
    // Spaces alone are trimmed to an empty name. The warning comes at once and no import starts,
    // so there is nothing to wait for.
    EXPECT_FALSE(dialog.ImportFile(COlexDlg::kFishSafe, "   "));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "Requires a file name");

    // The unknown line stands inside an object. It is reported in a second box, yet the object
    // around it is still imported.
    ASSERT_TRUE(dialog.ImportFile(COlexDlg::kFishSafe, Plot("t\nRute Pipeline\nNONSENSE\n1 1 0 x\n")));
    ASSERT_TRUE(WaitForImport(dialog));
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_NE(sink.boxes[1].text.find("READNONSENSE"), std::string::npos);
    EXPECT_EQ(fish.objects.size(), 1u);
}
