/*
 * Checks the favourites list and the folio chooser against real files, comparing the list in
 * memory with the bytes or the existence of the folio file. The chooser is built on a
 * CChartFavourites object and changes it, so the last test looks at both after each step. The
 * steps within a test build on each other: indices refer to the list as the latest scan, rename or
 * deletion left it.
 */
#include "charts/ChartFavourites.h"

#include "charts/CatalogueTestCharts.h"
#include "charts/ChartFolios.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;
namespace fs = std::filesystem;

TEST(ChartFavourites, TheFirstAddCreatesTheDefaultFolio)
{
    charttest::PrivateDrive drive;
    CChartFavourites favourites;
    EXPECT_EQ(favourites.GetName(), "Chart Favourites");
    EXPECT_TRUE(favourites.empty());
    const std::string path = GetFoliosFolder() + "Chart Favourites.CFF";
    EXPECT_FALSE(fs::exists(path));

    favourites.Add("1234-2");
    favourites.Add("abc");
    favourites.Add("ABC");  // letter case makes another number
    EXPECT_EQ(ReadFileBytes(path), "1234-2\nabc\nABC\n");
    // With the file gone, its continued absence shows that adding a present number, or removing an
    // unknown one, does not save.
    fs::remove(path);
    favourites.Add("abc");  // present: nothing is written
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(favourites.Remove("ABc"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(favourites.Contains("ABC"));
    EXPECT_FALSE(favourites.Contains("Abc"));
    EXPECT_TRUE(favourites.Remove("abc"));
    // A successful Remove writes the whole list, so the deleted file comes back with both
    // remaining numbers.
    EXPECT_EQ(ReadFileBytes(path), "1234-2\nABC\n");

    // The settings hold only the folio's name; the second object gets its numbers from the folio
    // file.
    ASSERT_TRUE(favourites.SaveSettings());
    CChartFavourites back;
    EXPECT_EQ(back, (std::vector<std::string>{"1234-2", "ABC"}));
}

TEST(ChartFavourites, NameComesFromTheSettingsAndStaysInsideTheFoliosFolder)
{
    charttest::PrivateDrive drive;
    ASSERT_TRUE(WriteFileBytes(GetFoliosFolder() + "North.CFF", "0001\r\n0002\n"));
    {
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite("Chart Favourites"));
        file.WriteText("Chart Favourites", "North");
        ASSERT_TRUE(file.Close());
    }
    CChartFavourites favourites;
    EXPECT_EQ(favourites.GetName(), "North");
    // A line keeps everything but its LF.
    EXPECT_EQ(favourites, (std::vector<std::string>{"0001\r", "0002"}));

    // Only the name changes here, so the list still holds the two numbers from North, and Add
    // writes them together with the 9 to the new file.
    favourites.SetName("../../escape");
    favourites.Add("9");
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the path begins with the folios folder.
    EXPECT_EQ(favourites.FilePath().rfind(GetFoliosFolder(), 0), 0u) << favourites.FilePath();
    EXPECT_TRUE(fs::exists(favourites.FilePath()));

    // A settings file without the line gives an empty name.
    {
        CConfigFile file;
        ASSERT_TRUE(file.OpenForWrite("Chart Favourites"));
        ASSERT_TRUE(file.Close());
    }
    // Unlike in the first test the settings file exists and opens, so the default name is not
    // used.
    CChartFavourites empty;
    EXPECT_EQ(empty.GetName(), "");
}

TEST(ChartFolios, ListChooseRenameAndDelete)
{
    charttest::PrivateDrive drive;
    const std::string folder = GetFoliosFolder();
    CChartFavourites favourites;
    CChartFolioChoice choice(favourites);
    choice.Scan();
    EXPECT_TRUE(choice.Names().empty());
    EXPECT_EQ(choice.InitialSelection(), -1);
    EXPECT_FALSE(choice.Choose(-1));  // OK with nothing selected ends as cancelled

    ASSERT_TRUE(WriteFileBytes(folder + "North.CFF", "1\n"));
    ASSERT_TRUE(WriteFileBytes(folder + "east.cff", "2\n"));
    ASSERT_TRUE(WriteFileBytes(folder + "West.CFF", "3\n"));
    ASSERT_TRUE(WriteFileBytes(folder + "Notes.txt", ""));
    choice.Scan();
    // The order ignores letter case; a plain byte comparison would put "east" last. The extension
    // matches in either case, and Notes.txt is left out.
    EXPECT_EQ(choice.Names(), (std::vector<std::string>{"east", "North", "West"}));
    // The current name is still "Chart Favourites", which is not in the list, so the first entry
    // is selected.
    EXPECT_EQ(choice.InitialSelection(), 0);
    favourites.SetName("West");
    EXPECT_EQ(choice.InitialSelection(), 2);

    ASSERT_TRUE(choice.Choose(1));
    EXPECT_EQ(favourites.GetName(), "North");
    EXPECT_EQ(favourites, (std::vector<std::string>{"1"}));

    // Renaming keeps the folder and the extension; the current folio follows its file.
    ASSERT_TRUE(choice.Rename(1, "North Sea"));
    EXPECT_EQ(choice.Paths()[1], folder + "North Sea.CFF");
    EXPECT_EQ(choice.Names()[1], "North Sea");
    EXPECT_TRUE(fs::exists(folder + "North Sea.CFF"));
    EXPECT_FALSE(fs::exists(folder + "North.CFF"));
    EXPECT_EQ(favourites.GetName(), "North Sea");
    // Had the favourites kept the old name, this save would have created North.CFF again.
    favourites.Add("4");
    EXPECT_FALSE(fs::exists(folder + "North.CFF"));
    EXPECT_EQ(ReadFileBytes(folder + "North Sea.CFF"), "1\n4\n");

    // Renaming onto another folio would overwrite it: refused.
    EXPECT_FALSE(choice.Rename(2, "EAST"));
    EXPECT_EQ(ReadFileBytes(folder + "West.CFF"), "3\n");
    EXPECT_EQ(ReadFileBytes(folder + "east.cff"), "2\n");

    // Deleting entry 0 moves the others down by one, so "North Sea" is now at index 0.
    ASSERT_TRUE(choice.Delete(0));
    EXPECT_FALSE(fs::exists(folder + "east.cff"));
    EXPECT_EQ(choice.Names(), (std::vector<std::string>{"North Sea", "West"}));

    ASSERT_TRUE(choice.StartNew("Solent"));
    EXPECT_EQ(favourites.GetName(), "Solent");
    EXPECT_TRUE(favourites.empty());
    EXPECT_FALSE(fs::exists(folder + "Solent.CFF"));  // made by the first Add
}

}  // namespace
