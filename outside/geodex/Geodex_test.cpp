/*
 * Drives both dialogs without showing them: the tests set the boxes or edits, call accept() or
 * Compute() directly, then look at the datum, the dialog result and the message boxes the sink
 * recorded. Each test has its own temporary folder as drive C, so no settings carry over from
 * another test. Building a Frame loads the settings as a program start would, so a second Frame on
 * the same folder stands for a restart.
 */
#include "outside/geodex/Geodex.h"

#include "geodesy/Datum.h"
#include "geodesy/GeodesyConstants.h"

#include "app/FileStateForTests.h"
#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileReadLimit.h"
#include "outside/notifex/Notifex.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using quorl::test::ScopedEnv;
using quorl::test::TempDir;

// The main frame's objects: a display grid with its ellipsoid lent to the datum.
struct Frame {
    // The datum works on the grid, and the grid on the spheroid, by pointer. Declared in this
    // order, the datum is destroyed first and neither pointer outlives its target.
    CSpheroid spheroid;
    CGrid grid;
    CDatum datum;
    Frame(const std::string& drive)
    {
        grid.SetSpheroid(&spheroid);
        datum.SetGrid(&grid);
        datum.SetNtv2FileForTests(drive + "/none.gsb");
        // Loaded last, when the grid and spheroid are already linked, so that the settings reach
        // them too; the restart test reads the zone from the grid.
        datum.LoadSettings();
    }
};

class GeodexTest : public testing::Test {
protected:
    // Declared before the variable below, whose initialiser takes its path.
    TempDir drive;
    ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    notifex::RecordingSink sink;
};

TEST_F(GeodexTest, TheListsComeFromTheCatalogues)
{
    // Types -1 to 9 inclusive make 11.
    EXPECT_EQ(GeodeticSelection::DatumTypes().size(), 11u);
    EXPECT_EQ(GeodeticSelection::Entries(HelmertTable).size(), 58u);
    EXPECT_EQ(GeodeticSelection::Entries(HelmertTable)[2].text, "WGS 1984 to E.D. 50, UKOOA Recommended");
    EXPECT_EQ(GeodeticSelection::Entries(DatumToDatum).size(), 8u);
    EXPECT_EQ(GeodeticSelection::Entries(Nadcon).size(), 6u);
    // User types list files, and the fresh folder holds none.
    EXPECT_TRUE(GeodeticSelection::Entries(UserShift).empty());
    // One grid for each of the 60 UTM zones.
    EXPECT_EQ(GeodeticSelection::Grids(kFamilyUtm).size(), 60u);
    EXPECT_FALSE(GeodeticSelection::Grids(kFamilyNationalGrid).empty());
}

// A choice made in the selector is applied to the caller's datum in place and survives a
// restart: a new frame reading the settings holds the same datum and grid.
TEST_F(GeodexTest, AChoiceSurvivesARestart)
{
    std::string gridLabel;
    {
        Frame frame(drive.path().string());
        CGeodeticSelectorDlg dialog(frame.datum);
        // Selecting the type refills the entries through the connected signal, so the entry is set
        // afterwards; a choice made earlier would be lost. Family and grid follow the same order.
        dialog.TypeBox()->setCurrentIndex(dialog.TypeBox()->findData(int(DatumToDatum)));
        dialog.EntryBox()->setCurrentIndex(1);
        dialog.ReverseBox()->setChecked(true);
        dialog.FamilyBox()->setCurrentIndex(dialog.FamilyBox()->findData(int(kFamilyUtm)));
        dialog.GridBox()->setCurrentIndex(dialog.GridBox()->findData(32));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(sink.boxes.empty());
        EXPECT_EQ(frame.datum.GetDatumType(), DatumToDatum);
        EXPECT_EQ(frame.datum.m_TableIndex, 1u);
        EXPECT_EQ(frame.datum.m_Direction, -1);
        EXPECT_EQ(frame.datum.m_FromDatum, "LU(HAY)");
        EXPECT_EQ(frame.grid.m_UtmZone, 32);
        gridLabel = frame.grid.m_GridLabel;
    }
    // The first frame is gone by now, so whatever this one holds came from the files written by
    // accept().
    Frame restarted(drive.path().string());
    EXPECT_EQ(restarted.datum.GetDatumType(), DatumToDatum);
    EXPECT_EQ(restarted.datum.m_TableIndex, 1u);
    EXPECT_EQ(restarted.datum.m_Direction, -1);
    EXPECT_EQ(restarted.datum.m_FromDatum, "LU(HAY)");
    EXPECT_EQ(restarted.datum.m_Helmert.dX, -0.502);
    EXPECT_EQ(restarted.grid.m_GridLabel, gridLabel);
    EXPECT_EQ(restarted.grid.m_UtmZone, 32);
}

TEST_F(GeodexTest, AUserFileThatCannotBeReadIsNotTaken)
{
    Frame frame(drive.path().string());
    // Written before the type is selected, because the folder is listed at that moment.
    quorl::test::WriteFileBytes(GetGlobalDataFolder() + "Broken.GSF", "only\ntwo lines\n");
    CGeodeticSelectorDlg dialog(frame.datum);
    dialog.TypeBox()->setCurrentIndex(dialog.TypeBox()->findData(int(UserShift)));
    ASSERT_EQ(dialog.EntryBox()->count(), 1);
    dialog.accept();
    // accept() returned early, so the result is still that of a dialog not accepted.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(sink.boxes.size(), 1u);
    // The message says which file and what is wrong with it.
    EXPECT_NE(sink.boxes[0].text.find("Broken.GSF"), std::string::npos) << sink.boxes[0].text;
    EXPECT_NE(sink.boxes[0].text.find("is short"), std::string::npos) << sink.boxes[0].text;
    // Nothing was written: a restart keeps the earlier datum.
    CConfigFile file;
    EXPECT_FALSE(file.OpenForRead("Datum"));
}

TEST_F(GeodexTest, AUserFileRefusedForItsSizeIsSaidOnceAndNotTaken)
{
    const RefusalsInBoxes refusalsInBoxes;
    Frame frame(drive.path().string());
    const std::string path = GetGlobalDataFolder() + "Huge.GSF";
    // 2 << 30 is 2,147,483,648 bytes, one more than a 32-bit int can hold, hence the 64-bit
    // operand. The file is sparse, so it takes hardly any disk space.
    MakeSparseFile(path, static_cast<off_t>(std::uint64_t{2} << 30));
    CGeodeticSelectorDlg dialog(frame.datum);
    dialog.TypeBox()->setCurrentIndex(dialog.TypeBox()->findData(int(UserShift)));
    ASSERT_EQ(dialog.EntryBox()->count(), 1);
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // The refusal names the file and its kind; no second box calls it missing or unreadable.
    ASSERT_EQ(sink.boxes.size(), 1u);
    // rfind from position 0 that yields 0 means the text begins with this string.
    EXPECT_EQ(sink.boxes[0].text.rfind("The datum file \"" + path + "\" holds ", 0), 0u) << sink.boxes[0].text;
    CConfigFile file;
    EXPECT_FALSE(file.OpenForRead("Datum"));
}

TEST_F(GeodexTest, TestComputationShowsTheGridPointAndTheWayBack)
{
    Frame frame(drive.path().string());  // the default: UKOOA on UTM zone 31
    CWgs84GeogToGridDlg dialog(frame.datum);
    dialog.LatitudeEdit()->setText("52.5");
    dialog.LongitudeEdit()->setText("3.25");
    dialog.Compute();
    const std::string text = dialog.ResultLabel()->text().toStdString();
    // Zone 31 has its central meridian at 3 degrees east with easting 500,000. A quarter of a
    // degree further east at this latitude is about 17 km, which gives 517 thousand.
    EXPECT_NE(text.find("Easting 517"), std::string::npos) << text;
    // Nine decimals are printed and five are compared, so 52.500004 passes and 52.49999 does not.
    EXPECT_NE(text.find("Back: 52.50000"), std::string::npos) << text;
    // A decimal comma is refused, and the label then asks for decimal degrees.
    dialog.LatitudeEdit()->setText("52,5");
    dialog.Compute();
    EXPECT_NE(dialog.ResultLabel()->text().toStdString().find("decimal degrees"), std::string::npos);
}

}  // namespace
