// Flag pictures: found by code in either case, misses and broken files give none, the folder
// chosen by the environment or found among the install folders.

#include "foundation/qt/FlagPictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>

#include "tests/support/TestSupport.h"

namespace {

void SaveFlag(const std::filesystem::path& file, QRgb colour)
{
    QImage flag(16, 11, QImage::Format_RGB32);
    flag.fill(colour);
    ASSERT_TRUE(flag.save(QString::fromStdString(file.string()), "PNG"));
}

TEST(FlagPictures, FoundByCodeInEitherCaseAndMissesGiveNone)
{
    quorl::test::TempDir folder;
    SaveFlag(folder.path() / "gb.png", qRgb(200, 0, 100));
    std::ofstream(folder.path() / "fr.png") << "not a picture";
    CFlagPictures flags(QString::fromStdString(folder.path().string()));

    const QImage* gb = flags.Find("GB");
    ASSERT_NE(gb, nullptr);
    EXPECT_EQ(gb->size(), QSize(16, 11));
    EXPECT_EQ(gb->pixel(3, 3), qRgb(200, 0, 100));
    EXPECT_EQ(flags.Find("gb"), gb);  // kept, not loaded again

    for (const char* code : {"FR", "DE", "", "G", "GBR", "1B", "../gb"})
        EXPECT_EQ(flags.Find(code), nullptr) << code;

    // A miss is kept too: a flag added afterwards is not seen by this set.
    SaveFlag(folder.path() / "de.png", qRgb(0, 0, 0));
    EXPECT_EQ(flags.Find("DE"), nullptr);
    EXPECT_NE(CFlagPictures(flags.Folder()).Find("DE"), nullptr);

    EXPECT_EQ(CFlagPictures(QString()).Find("GB"), nullptr);
    EXPECT_EQ(CFlagPictures(QString::fromStdString((folder.path() / "none").string())).Find("GB"), nullptr);
}

TEST(FlagPictures, FolderFromTheEnvironmentOrTheInstalledPackage)
{
    {
        quorl::test::ScopedEnv chosen("QUORL_FLAG_FOLDER", "/somewhere/flags");
        EXPECT_EQ(FindFlagFolder(), QStringLiteral("/somewhere/flags"));
    }
    // tools/setup.sh installs famfamfam-flag-png, whose small flags are found without help.
    quorl::test::ScopedEnv none("QUORL_FLAG_FOLDER", nullptr);
    EXPECT_EQ(FindFlagFolder(), QStringLiteral("/usr/share/flags/countries/16x11"));
    CFlagPictures installed(FindFlagFolder());
    const QImage* gb = installed.Find("GB");
    ASSERT_NE(gb, nullptr);
    EXPECT_EQ(gb->size(), QSize(16, 11));
}

TEST(FlagPictures, SharedSetFollowsTheChosenFolder)
{
    quorl::test::TempDir folder;
    SaveFlag(folder.path() / "no.png", qRgb(10, 20, 30));
    UseFlagFolder(QString::fromStdString(folder.path().string()));
    ASSERT_NE(SharedFlagPictures().Find("NO"), nullptr);
    UseFlagFolder(QString());
    EXPECT_EQ(SharedFlagPictures().Find("NO"), nullptr);
}

}  // namespace
