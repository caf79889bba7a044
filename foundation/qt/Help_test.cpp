/*
 * Runs the search for a help file over real files in a temporary folder, with a callback standing
 * in for the desktop's viewer. The callback notes each path it is handed and answers as the test
 * chose, while the message sink keeps the boxes shown, so a case can check both what was tried and
 * what the user was told.
 */
#include "foundation/qt/Help.h"

#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using quorl::test::TempDir;
using quorl::test::WriteFileBytes;

namespace {

struct HelpTest : ::testing::Test {
    TempDir folder;
    notifex::RecordingSink messages;
    std::vector<QString> opened;
    bool viewerWorks = true;

    bool Show(const char* name)
    {
        return ShowHelpContentsIn(folder.folder(), name, [this](const QUrl& url) {
            // Noted before the answer is given, so a path the viewer refuses is listed too.
            opened.push_back(url.toLocalFile());
            return viewerWorks;
        });
    }
    QString File(const char* name) { return QString::fromStdString(folder.folder() + name); }
};

}  // namespace

TEST_F(HelpTest, TheNamedCompiledHelpFileOpensWhateverTheLetterCaseOnDisk)
{
    // Sorts before the named file, so taking the first in name order would fail here.
    WriteFileBytes(folder.path() / "Another.chm", "x");
    WriteFileBytes(folder.path() / "KeeloraUK.chm", "x");
    EXPECT_TRUE(Show(kHelpContentsName));
    EXPECT_EQ(opened, std::vector<QString>{File("KeeloraUK.chm")});
    EXPECT_TRUE(messages.boxes.empty());
}

TEST_F(HelpTest, WithoutANameTheFirstCompiledHelpFileOpens)
{
    // Written before "a.CHM", so the order of creation does not give the answer.
    WriteFileBytes(folder.path() / "b.CHM", "x");
    WriteFileBytes(folder.path() / "a.CHM", "x");
    EXPECT_TRUE(Show(nullptr));
    EXPECT_EQ(opened, std::vector<QString>{File("a.CHM")});
}

TEST_F(HelpTest, WithoutACompiledHelpFileTheOlderHelpFileOpens)
{
    // The older file is found by extension alone; its name need not match the one asked for.
    WriteFileBytes(folder.path() / "Quorl.HLP", "x");
    EXPECT_TRUE(Show(kHelpContentsName));
    EXPECT_EQ(opened, std::vector<QString>{File("Quorl.HLP")});
}

TEST_F(HelpTest, NoHelpFileTellsTheUser)
{
    WriteFileBytes(folder.path() / "Readme.txt", "x");
    EXPECT_FALSE(Show(kHelpContentsName));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Help File Not Found");
}

TEST_F(HelpTest, AViewerThatFailsEndsInTheSameMessage)
{
    WriteFileBytes(folder.path() / "KeeloraUK.CHM", "x");
    // With no *.HLP to try next, the refusal leads to a single message.
    viewerWorks = false;
    EXPECT_FALSE(Show(kHelpContentsName));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Help File Not Found");
}

TEST_F(HelpTest, NoProgramFolderTellsTheUser)
{
    EXPECT_FALSE(ShowHelpContentsIn("", nullptr, [](const QUrl&) { return true; }));
    ASSERT_EQ(messages.boxes.size(), 1u);
}
