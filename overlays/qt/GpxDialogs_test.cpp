/*
 * Drives the GPX dialogs through their own controls, without showing them, and checks what reaches
 * the files, the overlay and the message boxes. The fixture supplies empty lists, a settings
 * folder for tests and a sink that records the boxes. Exported files are read back with CGPX, so
 * the writer and the reader are tested together.
 */
#include "overlays/qt/GpxDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>
#include <string>

#include "controls/ListCtrl.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/RecordingSink.h"
#include "overlays/Gpx.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

namespace {

// Degrees to radians: positions are held in radians, so 50.662 degrees of latitude is stored as
// about 0.8842.
constexpr double kDeg = 0.017453292519943;

// The settings drive is a base class and not a member, so it is in place before the sink and the
// lists are constructed and is taken down after them.
class GpxDialogsTest : public ::testing::Test, protected TestSettingsDrive {
protected:
    notifex::RecordingSink sink;
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
};

TEST_F(GpxDialogsTest, ExportWritesTheCheckedObjectsAndTellsWhere)
{
    // Made while the lists are still empty and no settings have been written by this test, so it
    // shows the disabled waypoint box and the defaults.
    CExportToGPX empty(waypoints, routes, boundaries);
    EXPECT_FALSE(empty.WaypointsBox()->isEnabled());
    EXPECT_EQ(empty.FileNameEdit()->text(), "ExportGPX");
    EXPECT_EQ(empty.SymbolBox(1)->currentIndex(), 1);

    CWaypoint w;
    w.name = "Needles";
    w.position = {-1.5883 * kDeg, 50.662 * kDeg};
    waypoints.Add(w);
    // Two routes that differ only in name, so that the name alone tells which one was exported
    // once the first is unchecked.
    for (const char* name : {"A", "B"}) {
        CRoute r;
        r.name = name;
        r.AppendPoint(w);
        routes.Add(r);
    }
    CExportToGPX dialog(waypoints, routes, boundaries);
    EXPECT_TRUE(dialog.WaypointsBox()->isChecked());
    ASSERT_EQ(dialog.RouteList()->topLevelItemCount(), 2);
    dialog.RouteList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    dialog.SymbolBox(0)->setCurrentIndex(5);
    dialog.FileNameEdit()->setText("Race");
    ASSERT_TRUE(dialog.Export());
    // Exactly one box: the closing message, with nothing said about the settings.
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "GPX File Race\nWritten to\n" + GetMyOutputFolder());

    CGPX gpx;
    ASSERT_TRUE(gpx.Read(GetMyOutputFolder() + "Race.GPX")) << gpx.GetError();
    ASSERT_EQ(gpx.routes.size(), 1u);
    EXPECT_EQ(gpx.routes[0]->name, "B");
    // Entry 5, chosen in the waypoint symbol box above, comes back from the file as this name,
    // which shows that the index was turned into text on the way out.
    EXPECT_EQ(gpx.waypoints[0].symbol, "Pin, Red");
    CExportToGPX again(waypoints, routes, boundaries);  // the settings were kept
    EXPECT_EQ(again.FileNameEdit()->text(), "Race");
    EXPECT_EQ(again.SymbolBox(0)->currentIndex(), 5);
}

// An export that cannot be written says the file and why (a folder stands where it goes).
TEST_F(GpxDialogsTest, AnExportThatCannotBeWrittenSaysWhy)
{
    CWaypoint w;
    w.name = "Needles";
    w.position = {-1.5883 * kDeg, 50.662 * kDeg};
    waypoints.Add(w);
    const std::string path = GetMyOutputFolder() + "Race.GPX";
    // A folder with the file's own name blocks the write, and the folders above it are created as
    // well.
    std::filesystem::create_directories(path);
    CExportToGPX dialog(waypoints, routes, boundaries);
    dialog.FileNameEdit()->setText("Race");
    EXPECT_FALSE(dialog.Export());
    ASSERT_FALSE(sink.boxes.empty());
    // The last box is the one compared, so this test does not fix how many came before it.
    EXPECT_EQ(sink.boxes.back().text, "GPX File " + path + "\ncould not be written: a folder stands where the file goes.");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(GpxDialogsTest, TrackChecksFollowTheFlags)
{
    const std::string path = drive.folder() + "Tracks.gpx";
    quorl::test::WriteFileBytes(path, "<gpx><trk><name>One</name><trkseg><trkpt lat='1' lon='1'/></trkseg></trk>"
                                      "<trk><name>Two</name><trkseg><trkpt lat='1' lon='1'/></trkseg></trk></gpx>");
    CGPX gpx;
    ASSERT_TRUE(gpx.Read(path)) << gpx.GetError();
    CGpxTracksDlg dialog(gpx);
    // Both tracks are shown after a plain read, so the button starts by offering to clear them.
    EXPECT_EQ(dialog.SelectAllButton()->text(), "Clear ALL");
    // Setting the state in code emits itemChanged just as a click does, so the flag, the button's
    // text and the saved file all follow from this one line.
    dialog.TrackList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(gpx.tracks[1]->show);
    EXPECT_EQ(dialog.SelectAllButton()->text(), "Select ALL");
    // The display settings lie beside the GPX file under its base name, with one line for each
    // track by name, 1 for shown and 0 for hidden.
    EXPECT_EQ(quorl::test::ReadFileBytes(drive.folder() + "Tracks.INI"), "Waypoints = 0\r\nOne = 1\r\nTwo = 0\r\n");
    dialog.SelectOrClearAll();
    EXPECT_TRUE(gpx.tracks[1]->show);
    EXPECT_EQ(dialog.TrackList()->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(dialog.SelectAllButton()->text(), "Clear ALL");
    dialog.ShowDotsBox()->setChecked(false);
    EXPECT_FALSE(gpx.showDots);
}

TEST_F(GpxDialogsTest, TrackTableFollowsTheChosenTrack)
{
    CGPX gpx;
    for (int t = 0; t < 2; ++t) {
        auto track = std::make_unique<GpxTrackDef>();
        for (int k = 0; k < 3; ++k) {
            GpxTrkPtDef p;
            p.latitude = (50 + 0.01 * k) * kDeg;
            // The first track has time 0 at all its points and the second has 1000, 1060 and 1120,
            // so the two tables need different columns.
            p.time = t == 0 ? 0 : 1000 + 60.0 * k;
            track->points.push_back(p);
        }
        // These tracks are built by hand and not through Read, so their legs are computed here
        // before the table is made.
        ComputeTrackLegs(*track, gpx.ellipsoid);
        gpx.tracks.push_back(std::move(track));
    }
    CGpxTracksDisplayDlg dialog(gpx);
    EXPECT_EQ(dialog.Table()->GetColumnCount(), 5);
    EXPECT_EQ(dialog.Table()->GetItemCount(), 3);
    // Changing the index in code emits currentIndexChanged, which rebuilds the table. That is why
    // Table() is called afresh in each check and not kept in a variable.
    dialog.TrackBox()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Table()->GetColumnCount(), 10);
    // The third point lies 1120 - 1000 = 120 seconds after the first, shown as "02:00". The time
    // since the point before it would have been "01:00", so this column counts from the start of
    // the track.
    EXPECT_EQ(dialog.Table()->GetItemText(2, 8), "02:00");
}

}  // namespace
