/*
 * Runs the buoy commands and dialogs against databases written to a temporary drive, with no user
 * interaction. The fixture points the program's C drive at a fresh folder, and each test then
 * opens a database by title, changes it through an import, a save or a dialog, and checks both the
 * record list and what was reported. A title without a file opens an empty database, so no test
 * needs prepared files. Positions are given in degrees and compared in radians, as the records
 * hold them.
 */
#include "outside/buoys/BuoyDialogs.h"
#include "foundation/DataFolders.h"

#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Members are built in order and destroyed in reverse, so `drive` must stay first: the environment
// values borrow its path, and the folder outlives them and the buoys.
class BuoyCommandsTest : public ::testing::Test {
protected:
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    CBuoys buoys;
};

TEST_F(BuoyCommandsTest, CsvImportTakesGoodLinesAndCountsTheOthers)
{
    ASSERT_TRUE(buoys.ReadDatabase("SOLENT"));
    const char* text =
        "Name,Latitude,Longitude,Symbol,Comment\r\n"
        "Bramble,50.7900,-1.2850,3,\"Bell, whistle\"\r\n"
        "\r\n"
        "North Pole,90,0\r\n"
        "Date line,-33.5,180\r\n"
        "Too far north,90.0001,0\r\n"
        "Too far east,10,180.5\r\n"
        "No position,,\r\n"
        ",50,1\r\n"
        "Bad symbol,50,1,32\r\n"
        "Half symbol,50,1,2.5\r\n"
        "Words,fifty,one\r\n";
    // Starts at -1 so that a count never written cannot pass for a real one.
    int skipped = -1;
    EXPECT_EQ(ImportBuoysFromCsvText(buoys, text, &skipped), 3);
    // The seven are the lines from "Too far north" to "Words". The header and the blank line count
    // neither as added nor as skipped. Exactly 90 and 180 degrees are still on the globe.
    EXPECT_EQ(skipped, 7);
    ASSERT_EQ(buoys.GetSize(), 3);
    const BuoyDef bramble = buoys.GetAt(0);
    EXPECT_EQ(bramble.name, "Bramble");
    EXPECT_NEAR(bramble.latitude, 50.79 * kDegree, 1e-12);
    EXPECT_NEAR(bramble.longitude, -1.285 * kDegree, 1e-12);
    EXPECT_EQ(bramble.symbol, 3);
    EXPECT_EQ(bramble.comment, "Bell, whistle");
    EXPECT_NEAR(buoys.GetAt(1).latitude, 90 * kDegree, 1e-12);
    EXPECT_NEAR(buoys.GetAt(2).longitude, 180 * kDegree, 1e-12);

    // Written: the database read again holds them.
    CBuoys again;
    ASSERT_TRUE(again.ReadDatabase("SOLENT"));
    EXPECT_EQ(again.GetSize(), 3);
}

TEST_F(BuoyCommandsTest, CsvImportStopsAtTheMostADatabaseHolds)
{
    // More buoys than a database file may hold would be written, and the next start would refuse
    // the whole file: the lines past the limit are left out instead.
    ASSERT_TRUE(buoys.ReadDatabase("MANY"));
    BuoyDef buoy;
    buoys.SetDefault(buoy);
    // Fills the list in memory to the limit without writing, so the import starts with no room
    // left.
    for (int i = 0; i < CBuoys::kMostBuoys; ++i)
        buoys.Add(buoy);
    int skipped = -1;
    EXPECT_EQ(ImportBuoysFromCsvText(buoys, "A,50,1\nB,50,1\nC,50,1\n", &skipped), 0);
    // "A,50,1" has a numeric latitude, so it is no header, and all three lines count as skipped.
    EXPECT_EQ(skipped, 3);
    EXPECT_EQ(buoys.GetSize(), CBuoys::kMostBuoys);
}

TEST_F(BuoyCommandsTest, CsvImportWithoutAnOpenDatabaseAddsNothing)
{
    int skipped = -1;
    EXPECT_EQ(ImportBuoysFromCsvText(buoys, "A,50,1\n", &skipped), 0);
    EXPECT_EQ(buoys.GetSize(), 0);
}

TEST_F(BuoyCommandsTest, SaveAsKeepsTheOpenDatabaseWhenTheNewFileCannotBeWritten)
{
    ASSERT_TRUE(buoys.ReadDatabase("FIRST"));
    BuoyDef b;
    buoys.SetDefault(b);
    buoys.Add(b);
    ASSERT_TRUE(buoys.WriteDatabase());
    // A folder where the file should go: nothing can be written there.
    std::filesystem::create_directories(GetBuoysFolder() + "BLOCKED.BOY");
    EXPECT_FALSE(buoys.WriteDatabaseAs("BLOCKED"));
    EXPECT_EQ(buoys.GetFileName(), "FIRST");
    EXPECT_EQ(buoys.GetSize(), 1);

    EXPECT_TRUE(buoys.WriteDatabaseAs("SECOND"));
    EXPECT_EQ(buoys.GetFileName(), "SECOND");
    // The folder BLOCKED.BOY has the right extension but is not listed as a database.
    EXPECT_EQ(ListBuoyDatabases(), (std::vector<std::string>{"FIRST", "SECOND"}));
}

TEST_F(BuoyCommandsTest, EditDialogGivesBackTheRecordAndRefusesAPositionOffTheGlobe)
{
    BuoyDef buoy;
    buoys.SetDefault(buoy);
    buoy.latitude = -45.5 * kDegree;
    buoy.longitude = 179.25 * kDegree;
    buoy.symbol = 5;
    buoy.character = {BuoyCharacter::kFlashing, 2, "R", 10.0, ""};
    buoy.comment = "Racon";
    CEditBuoyDlg dialog(buoys, buoy);
    BuoyDef out;
    ASSERT_TRUE(dialog.Store(out));
    EXPECT_EQ(out.name, buoy.name);
    // The tolerance is wider than in the CSV test because the position passes through the dialog's
    // text fields; 1e-8 radians is about 6 cm on the ground.
    EXPECT_NEAR(out.latitude, buoy.latitude, 1e-8);
    EXPECT_NEAR(out.longitude, buoy.longitude, 1e-8);
    EXPECT_EQ(out.symbol, 5);
    EXPECT_EQ(out.character.rhythm, BuoyCharacter::kFlashing);
    EXPECT_EQ(out.character.group, 2);
    EXPECT_EQ(CBuoys::MakeCharacteristics(out.character), CBuoys::MakeCharacteristics(buoy.character));
    EXPECT_EQ(out.comment, "Racon");

    struct Case {
        const char* latitude;
        const char* longitude;
        const char* name;
    };
    // The first three cases each spoil one coordinate; the last has a good position, so only its
    // empty name can be refused.
    for (const Case& c : {Case{"90.5", "0", "A"}, Case{"0", "-180.01", "A"}, Case{"north", "0", "A"},
                          Case{"10", "10", ""}}) {
        dialog.latitudeEdit->setText(QString::fromLatin1(c.latitude));
        dialog.longitudeEdit->setText(QString::fromLatin1(c.longitude));
        dialog.nameEdit->setText(QString::fromLatin1(c.name));
        std::string reason;
        BuoyDef refused = out;
        EXPECT_FALSE(dialog.Store(refused, &reason)) << c.latitude << " " << c.longitude;
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(refused.name, out.name);  // unchanged
    }
}

TEST_F(BuoyCommandsTest, SymbolSizeDialogTellsWhetherAnythingChanged)
{
    buoys.m_symbolSize = 2;
    CBuoySymbolSizeDlg dialog(buoys);
    EXPECT_FALSE(dialog.Apply(buoys));
    // The index in the combo is the size itself, 0 to 4, and index 1 of a label combo means shown.
    dialog.sizeCombo->setCurrentIndex(4);
    dialog.commentLabel->setCurrentIndex(1);
    EXPECT_TRUE(dialog.Apply(buoys));
    EXPECT_EQ(buoys.m_symbolSize, 4);
    EXPECT_TRUE(buoys.m_labelComment);
}

}  // namespace
