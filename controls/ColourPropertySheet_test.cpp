#include "controls/ColourButton.h"
#include "controls/ColourPropertyPage.h"
#include "controls/ColourPropertySheet.h"
#include "foundation/ConfigFile.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <filesystem>
#include <gtest/gtest.h>

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

namespace {

class SheetTest : public ::testing::Test {
protected:
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};

    static void AddPages(CColourPropertySheet& sheet, int count)
    {
        for (int i = 0; i < count; ++i)
            sheet.AddPage(new CColourPropertyPage(QStringLiteral("Page %1").arg(i)));
    }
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
        sheet.OkButton()->click();
        EXPECT_EQ(sheet.result(), QDialog::Accepted);
    }
    CConfigFile file;
    ASSERT_TRUE(file.OpenForRead("Route Properties_PS"));
    std::string line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "Active Page = 2");

    CColourPropertySheet again(QStringLiteral("Route Properties"));
    AddPages(again, 3);
    again.show();
    EXPECT_EQ(again.GetActiveIndex(), 2);

    // Another caption (another object's name) has a page of its own.
    CColourPropertySheet other(QStringLiteral("Route Properties 2"));
    AddPages(other, 3);
    other.show();
    EXPECT_EQ(other.GetActiveIndex(), 0);
}

TEST_F(SheetTest, CancelAndEscapeRememberThePageToo)
{
    {
        CColourPropertySheet sheet(QStringLiteral("Options"));
        AddPages(sheet, 2);
        sheet.show();
        sheet.SetActivePage(1);
        sheet.reject();  // Escape and the Cancel button end here
    }
    CColourPropertySheet again(QStringLiteral("Options"));
    AddPages(again, 2);
    again.show();
    EXPECT_EQ(again.GetActiveIndex(), 1);
}

TEST_F(SheetTest, ARememberedIndexPastThePageCountIsIgnored)
{
    Remember("Chart Options_PS", 3);
    CColourPropertySheet sheet(QStringLiteral("Chart Options"), nullptr, 1);
    AddPages(sheet, 3);
    sheet.show();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);  // the first page the caller asked for
    Remember("Chart Options_PS", -1);
    sheet.hide();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

TEST_F(SheetTest, ACaptionNeverTakesTheSettingsFileOutOfItsFolder)
{
    {
        CColourPropertySheet sheet(QStringLiteral("../../Waypoint a/b"));
        AddPages(sheet, 2);
        sheet.show();
        sheet.SetActivePage(1);
        sheet.accept();
    }
    // Exactly one new file, and it is in the settings folder.
    const std::string path = CConfigFile().MakeFilePath("../../Waypoint a/b_PS");
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    const auto settings = std::filesystem::path(CConfigFile().MakeFilePath("x")).parent_path();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), settings);
    CColourPropertySheet again(QStringLiteral("../../Waypoint a/b"));
    AddPages(again, 2);
    again.show();
    EXPECT_EQ(again.GetActiveIndex(), 1);
}

TEST_F(SheetTest, ButtonsSitAtTheBottomLeftOkThenCancel)
{
    CColourPropertySheet sheet(QStringLiteral("Buttons"));
    AddPages(sheet, 1);
    sheet.resize(400, 300);
    sheet.show();
    ASSERT_NE(sheet.OkButton(), nullptr);
    ASSERT_NE(sheet.CancelButton(), nullptr);
    EXPECT_EQ(sheet.OkButton()->text(), "Ok");
    EXPECT_EQ(sheet.CancelButton()->text(), "Cancel");
    EXPECT_EQ(sheet.OkButton()->x(), 15);
    EXPECT_EQ(sheet.CancelButton()->x(), sheet.OkButton()->geometry().right() + 1);
    EXPECT_EQ(sheet.OkButton()->geometry().bottom() + 1, 300 - 10);
    EXPECT_EQ(sheet.SheetWidth(), 400);

    CColourPropertySheet cancelOnly(QStringLiteral("Cancel only"));
    cancelOnly.SetShowOk(false);
    AddPages(cancelOnly, 1);
    cancelOnly.show();
    EXPECT_EQ(cancelOnly.OkButton(), nullptr);
    ASSERT_NE(cancelOnly.CancelButton(), nullptr);
    EXPECT_EQ(cancelOnly.CancelButton()->x(), 15);
}

TEST_F(SheetTest, APageThatRefusesToGoKeepsTheSheetOnIt)
{
    struct Strict : CColourPropertyPage {
        bool OnKillActive() override { return allowed; }
        bool allowed = false;
    };
    CColourPropertySheet sheet(QStringLiteral("Strict"));
    auto* strict = new Strict;
    sheet.AddPage(strict);
    AddPages(sheet, 1);
    sheet.show();
    sheet.SetActivePage(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());  // OK refused while the page's value is not acceptable
    strict->allowed = true;
    sheet.accept();
    EXPECT_FALSE(sheet.isVisible());
}
