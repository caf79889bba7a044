/*
 * Checks that the folder choosers store a usable folder as a redirect and refuse the others with a
 * message. Each test works on its own settings drive and records message boxes instead of showing
 * them.
 */
#include "outside/setupkit/DataPathDlg.h"

#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/RecordingSink.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>

TEST(DataPathDlg, AChosenFolderBecomesTheFoldersRedirect)
{
    TestSettingsDrive drive;
    notifex::RecordingSink sink;
    const std::filesystem::path elsewhere = drive.drive.path() / "Boat Data";
    std::filesystem::create_directories(elsewhere);
    CMyDataPathDlg dialog;
    dialog.m_flag = 1;
    dialog.PathEdit()->setText(QString::fromStdString(elsewhere.string()));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    std::string folder;
    ASSERT_TRUE(GetRedirectedFolder(folder, kMyDataFolder));
    // The redirected folder comes back with a trailing slash, so the expected path gets one from
    // the empty component.
    EXPECT_EQ(std::filesystem::path(folder).lexically_normal(), (elsewhere / "").lexically_normal());
    EXPECT_TRUE(sink.boxes.empty());
}

TEST(DataPathDlg, AFolderThatCannotBeUsedIsRefusedAndNothingIsWritten)
{
    TestSettingsDrive drive;
    notifex::RecordingSink sink;
    // One path is relative, one has no existing parent, and one holds a line break, which would
    // split the redirect file's single line.
    for (const char* path : {"relative/folder", "/no/such/folder/anywhere", "/tmp/a\nb"}) {
        EXPECT_FALSE(WriteFolderRedirect(kMyChartsFolder, path)) << path;
        CMyChartPathDlg dialog;
        dialog.PathEdit()->setText(QString::fromLatin1(path));
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << path;
    }
    std::string folder;
    EXPECT_FALSE(GetRedirectedFolder(folder, kMyChartsFolder));
    // One box for each accept(); the direct WriteFolderRedirect calls fail silently.
    EXPECT_EQ(sink.boxes.size(), 3u);
}
