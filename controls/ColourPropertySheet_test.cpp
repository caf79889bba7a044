/*
 * Opens, closes and reopens property sheets against a settings drive made for the test, and checks
 * which page is active, what was written and where the buttons lie. Showing a sheet reads the
 * remembered page, and accept() or reject() saves it through done(). Pages must be added before
 * show(), because a remembered index is ignored unless that page exists.
 */
#include "controls/ColourButton.h"
#include "controls/ColourPropertyPage.h"
#include "controls/ColourPropertySheet.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ConfigFile.h"

#include <QApplication>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

class SheetTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, and this member with it, so the drive lasts
    // through all the sheets a test opens.
    TestSettingsDrive settings;

    // The pages are not deleted here, since the sheet owns them once added. Numbering starts at 0
    // on every call.
    static void AddPages(CColourPropertySheet& sheet, int count)
    {
        for (int i = 0; i < count; ++i)
            sheet.AddPage(new CColourPropertyPage(QStringLiteral("Page %1").arg(i)));
    }
    // The page a sheet of that caption and page count opens on.
    static int OpenedPage(const QString& caption, int pages)
    {
        // This sheet is destroyed without accept() or reject(), so done() does not run and looking
        // leaves the remembered page as it was.
        CColourPropertySheet sheet(caption);
        AddPages(sheet, pages);
        sheet.show();
        return sheet.GetActiveIndex();
    }
    // Opens a sheet, goes to a page and closes it with Ok (accepted) or Cancel.
    static void CloseOnPage(const QString& caption, int pages, int page, bool accepted)
    {
        CColourPropertySheet sheet(caption);
        AddPages(sheet, pages);
        sheet.show();
        // The page is changed after show(), which would otherwise replace it with the remembered
        // one.
        sheet.SetActivePage(page);
        if (accepted)
            sheet.accept();
        else
            sheet.reject();  // Escape and the Cancel button end here
    }
    // Writes the index straight to the settings, so values can be tried that a sheet would not
    // save itself. A failed ASSERT leaves only this helper, not the test that called it.
    static void Remember(const std::string& group, int index)
    {
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite(group));
        file.WriteInt(CColourPropertySheet::kActivePageKey, index);
        ASSERT_TRUE(file.Close());
    }
};

}  // namespace

TEST_F(SheetTest, TheActivePageIsRememberedPerCaption)
{
    {
        CColourPropertySheet sheet(QStringLiteral("Route Properties"));
        AddPages(sheet, 3);
        sheet.show();
        EXPECT_EQ(sheet.GetActiveIndex(), 0);  // nothing remembered yet
        sheet.SetActivePage(2);
        // The click runs the whole path from button to accept() to done(). The page is written
        // before the dialog hides, so the hide event, which restores from the settings, reads back
        // page 2.
        sheet.OkButton()->click();
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
    }
    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead("Route Properties_PS"));
    std::string line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "Active Page = 2");

    EXPECT_EQ(OpenedPage(QStringLiteral("Route Properties"), 3), 2);
    // Another caption (another object's name) has a page of its own.
    EXPECT_EQ(OpenedPage(QStringLiteral("Route Properties 2"), 3), 0);
}

TEST_F(SheetTest, CancelAndEscapeRememberThePageToo)
{
    CloseOnPage(QStringLiteral("Options"), 2, 1, false);
    EXPECT_EQ(OpenedPage(QStringLiteral("Options"), 2), 1);
}

TEST_F(SheetTest, ARememberedIndexPastThePageCountIsIgnored)
{
    // Three pages have indexes 0 to 2, so 3 is the first one out of range.
    Remember("Chart Options_PS", 3);
    // Page 1 becomes current when AddPage() adds the second page, before anything is read from the
    // settings.
    CColourPropertySheet sheet(QStringLiteral("Chart Options"), nullptr, 1);
    AddPages(sheet, 3);
    sheet.show();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);  // the first page the caller asked for
    Remember("Chart Options_PS", -1);
    // Hiding reads the settings again, so the -1 just written is tried without opening another
    // sheet.
    sheet.hide();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

TEST_F(SheetTest, ACaptionNeverTakesTheSettingsFileOutOfItsFolder)
{
    const QString caption = QStringLiteral("../../Waypoint a/b");
    CloseOnPage(caption, 2, 1, true);
    // The file is in the settings folder, whatever the caption holds.
    const std::string path = CConfigFile().MakeFilePath("../../Waypoint a/b_PS");
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    // The parent folder of a harmless name gives the settings folder to compare with.
    const auto folder = std::filesystem::path(CConfigFile().MakeFilePath("x")).parent_path();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), folder);
    std::size_t files = 0;
    // The search covers the whole drive, so a second file written outside the settings folder
    // would be counted as well.
    for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(settings.drive.path()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u);
    EXPECT_EQ(OpenedPage(caption, 2), 1);
}

TEST_F(SheetTest, ButtonsSitAtTheBottomLeftOkThenCancel)
{
    CColourPropertySheet sheet(QStringLiteral("Buttons"));
    AddPages(sheet, 1);
    // The size is set before show(), which records it as the sheet width; showing enlarges the
    // sheet only if the tabs need more room.
    sheet.resize(400, 300);
    sheet.show();
    ASSERT_NE(sheet.OkButton(), nullptr);
    ASSERT_NE(sheet.CancelButton(), nullptr);
    EXPECT_EQ(sheet.OkButton()->text(), "Ok");
    EXPECT_EQ(sheet.CancelButton()->text(), "Cancel");
    EXPECT_EQ(sheet.OkButton()->x(), 15);
    // QRect::right() is the last pixel inside the rectangle, so one more is the first free column:
    // the buttons touch. The same holds for bottom() below, giving 290.
    EXPECT_EQ(sheet.CancelButton()->x(), sheet.OkButton()->geometry().right() + 1);
    EXPECT_EQ(sheet.OkButton()->geometry().bottom() + 1, 300 - 10);
    EXPECT_EQ(sheet.SheetWidth(), 400);

    CColourPropertySheet cancelOnly(QStringLiteral("Cancel only"));
    // This must come before show(), as the buttons are made once, on the first show.
    cancelOnly.SetShowOk(false);
    AddPages(cancelOnly, 1);
    cancelOnly.show();
    EXPECT_EQ(cancelOnly.OkButton(), nullptr);
    ASSERT_NE(cancelOnly.CancelButton(), nullptr);
    // Without an Ok button nothing moves the starting position along, so Cancel takes the place at
    // 15.
    EXPECT_EQ(cancelOnly.CancelButton()->x(), 15);
}

TEST_F(SheetTest, APageThatRefusesToGoKeepsTheSheetOnIt)
{
    // A page whose consent the test can switch, standing for one that holds an unacceptable value.
    struct Strict : CColourPropertyPage {
        bool OnKillActive() override { return allowed; }
        bool allowed = false;
    };
    CColourPropertySheet sheet(QStringLiteral("Strict"));
    auto* strict = new Strict;
    sheet.AddPage(strict);
    AddPages(sheet, 1);
    sheet.show();
    // The tab does change for a moment; OnTabChanged() asks the page being left, is refused and
    // sets the old index back.
    sheet.SetActivePage(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    // The refusal returns before any page's OnOK() and before done(), so nothing is saved either.
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());  // OK refused while the page's value is not acceptable
    strict->allowed = true;
    sheet.accept();
    EXPECT_FALSE(sheet.isVisible());
}
