/*
 * Exercises the list picker and the two report-list buttons without a person at the screen.
 * DoListSelect gets its answer from a scripted chooser, the buttons have their dialogs replaced
 * through askPath and askPrinter, and message boxes are collected in a RecordingSink. Output goes
 * to a TempDir, where the tests look at the CSV bytes and at whether the files exist.
 * CListSelectDlg is driven through its list widget, never shown.
 */
#include "outside/gridlane/Gridlane.h"

#include "controls/ListCtrl.h"
#include "outside/gridlane/ListButtons.h"
#include "outside/gridlane/ListSelectDlg.h"
#include "foundation/FileReadLimit.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <QListWidget>
#include <QPrinter>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Stands in for the dialog: it keeps the choice it was asked for in seen and replies with the
// scripted answer and confirm. The answer is passed on unfiltered, so a test can send repeated or
// out-of-range indices and see what DoListSelect makes of them.
struct ScriptedChooser : gridlane::Chooser {
    bool confirm = true;
    std::vector<int> answer;
    gridlane::ListChoice seen;
    bool Choose(const gridlane::ListChoice& choice, std::vector<int>& chosen) override
    {
        seen = choice;
        chosen = answer;
        return confirm;
    }
};

// Installs a chooser for one scope and hands back the pointer InstallChooser returned when the
// scope ends, also when a failed ASSERT leaves the test early. Declare it after the chooser:
// locals are destroyed in reverse order, so the chooser is uninstalled before it goes.
struct Installed {
    explicit Installed(gridlane::Chooser* c) : old(gridlane::InstallChooser(c)) {}
    ~Installed() { gridlane::InstallChooser(old); }
    gridlane::Chooser* old;
};

}  // namespace

TEST(DoListSelect, GivesTheChosenIndicesInListOrder)
{
    ScriptedChooser chooser;
    Installed installed(&chooser);
    const std::vector<std::string> names = {"Solent", "Poole", "Weymouth"};
    // Starts with a stale value, so the comparison below also proves that the earlier contents are
    // replaced rather than added to.
    std::vector<int> chosen = {42};

    // Out of order, with 2 repeated and 7 beyond the three names: what comes back is {0, 2},
    // sorted, without the repeat or the index that has no name.
    chooser.answer = {2, 0, 2, 7};
    EXPECT_TRUE(DoListSelect("Select Route Database to Delete", names, chosen, false));
    EXPECT_EQ(chosen, (std::vector<int>{0, 2}));
    EXPECT_EQ(chooser.seen.title, "Select Route Database to Delete");
    EXPECT_FALSE(chooser.seen.single);

    // A single choice keeps just one index even when the chooser gives two: {1, 2} becomes {1}.
    chooser.answer = {1, 2};
    EXPECT_TRUE(DoListSelect("Open", names, chosen, true));
    EXPECT_EQ(chosen, (std::vector<int>{1}));

    // The answer is still {1, 2} here, so the empty result comes from the refusal alone.
    chooser.confirm = false;
    EXPECT_FALSE(DoListSelect("Open", names, chosen, true));
    EXPECT_TRUE(chosen.empty());
    chooser.confirm = true;
    // Confirming with nothing chosen counts as no choice, and so does a list without names,
    // whatever the chooser would say.
    chooser.answer = {};
    EXPECT_FALSE(DoListSelect("Open", names, chosen, true));
    EXPECT_FALSE(DoListSelect("Open", {}, chosen, true));
}

TEST(ListSelectDlg, ChoosesOneOrMany)
{
    CListSelectDlg many("Delete", {"A", "B", "C"}, false);
    // Row 2 is selected before row 0 to show that Chosen() follows the list's order, not the order
    // of selection.
    many.List()->item(2)->setSelected(true);
    many.List()->item(0)->setSelected(true);
    EXPECT_EQ(many.Chosen(), (std::vector<int>{0, 2}));
    CListSelectDlg one("Open", {"A", "B", "C"}, true);
    one.List()->setCurrentRow(1);
    // In single mode the second row replaces the first, so one index is left.
    one.List()->setCurrentRow(2);
    EXPECT_EQ(one.Chosen(), (std::vector<int>{2}));
}

TEST(ListButtons, ExportAndPrintTheGivenList)
{
    notifex::RecordingSink sink;
    quorl::test::TempDir dir;
    CMyListCtrl list;
    list.AddColumn("Name");
    CCsvListCtrlBtn csv;
    csv.SetListCtrl(&list);
    // The path ends in .txt on purpose: the export is expected at routes.CSV, with the extension
    // replaced.
    csv.askPath = [&] { return dir.folder() + "routes.txt"; };
    CPrintListCtrlBtn print;
    print.SetListCtrl(&list);
    // Printing to a PDF file needs neither a printer nor a dialog; returning true plays the part
    // of the user's OK.
    print.askPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(dir.folder() + "routes.pdf"));
        return true;
    };

    // An empty list is refused.
    EXPECT_FALSE(csv.Export());
    EXPECT_FALSE(print.PrintList());
    // One box from each button. This is an ASSERT because the next line indexes into the boxes.
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[0].text, "No Data in Table");

    // The comma in the name forces quotes around the cell. The expected bytes hold this row and
    // its CRLF only, without a line for the column heading "Name".
    list.InsertItem(0, "Needles, West");
    EXPECT_TRUE(csv.Export());
    EXPECT_EQ(quorl::test::ReadFileBytes(dir.path() / "routes.CSV"), "\"Needles, West\"\r\n");
    EXPECT_TRUE(print.PrintList());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "routes.pdf"));

    csv.askPath = [] { return std::string(); };  // cancelled
    EXPECT_FALSE(csv.Export());
}

// A CSV that cannot be written (a folder stands where it goes) is said with the file and why.
TEST(ListButtons, ACsvThatCannotBeWrittenSaysWhy)
{
    notifex::RecordingSink sink;
    quorl::test::TempDir dir;
    CMyListCtrl list;
    list.AddColumn("Name");
    list.InsertItem(0, "Needles");
    CCsvListCtrlBtn csv;
    csv.SetListCtrl(&list);
    csv.askPath = [&] { return dir.folder() + "routes.txt"; };
    // A directory with the target's name makes the write fail on any file system, without
    // depending on permissions.
    std::filesystem::create_directories(dir.path() / "routes.CSV");
    EXPECT_FALSE(csv.Export());
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text,
              "The list could not be written to " + dir.folder() + "routes.CSV: a folder stands where the file goes.");
}

// A list whose CSV would be past the CSV file's limit: the refusal is said once, by the file's
// name and figures, and no second box says the file was not written.
TEST(ListButtons, ACsvRefusedForItsSizeIsSaidOnce)
{
    notifex::RecordingSink sink;
    quorl::test::TempDir dir;
    CMyListCtrl list;
    list.AddColumn("Name");
    // One cell of 33 MiB is enough to take the CSV past the limit.
    list.InsertItem(0, std::string((std::size_t{33} << 20), 'N'));
    CCsvListCtrlBtn csv;
    csv.SetListCtrl(&list);
    csv.askPath = [&] { return dir.folder() + "routes.txt"; };
    // The lambda below captures nothing, so it writes to a static. That outlives the test body,
    // hence the clear before each run.
    static std::vector<std::string> said;
    said.clear();
    const ReadRefusalSink previous = SetReadRefusalSink([](const std::string& text) { said.push_back(text); });
    EXPECT_FALSE(csv.Export());
    // Put back before the ASSERT, which would leave the function and skip the restoring if it
    // failed.
    SetReadRefusalSink(previous);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(dir.folder() + "routes.CSV"), std::string::npos) << said[0];
    EXPECT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "routes.CSV"));
}

// The names chosen from are file names: each shows as the file name reads, one whose bytes are
// no UTF-8 (named in Windows-1252 by an earlier version) as it was typed.
TEST(ListSelectDlg, ShowsEachNameAsTheFileNameReads)
{
    // The first two names are valid UTF-8 and must come through unchanged. The third holds a lone
    // 0xF8, which is not valid UTF-8; in Windows-1252 it is the letter that UTF-8 writes as C3 B8,
    // as expected for item 2 below.
    const std::vector<std::string> names = {"Troms\xC3\xB8", "\xC3\x8Ele de R\xC3\xA9", "Troms\xF8 1998", "Harbour"};
    CListSelectDlg dialog("Select Waypoint Database to Open", names, true);
    ASSERT_EQ(dialog.List()->count(), 4);
    EXPECT_EQ(dialog.List()->item(0)->text(), QString::fromUtf8("Troms\xC3\xB8"));
    EXPECT_EQ(dialog.List()->item(1)->text(), QString::fromUtf8("\xC3\x8Ele de R\xC3\xA9"));
    EXPECT_EQ(dialog.List()->item(2)->text(), QString::fromUtf8("Troms\xC3\xB8 1998"));
    EXPECT_EQ(dialog.List()->item(3)->text(), QStringLiteral("Harbour"));
}
