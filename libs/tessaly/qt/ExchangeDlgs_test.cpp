/*
 * Drives the export, import and load dialogs without a user: a test builds the shared fixture,
 * opens a dialog on its lists, calls the press handlers directly and then looks at the lists, the
 * files on disk and the boxes caught by the sink. File dialogs are answered from names put into
 * the fixture beforehand. The load tests run the real modal loop, so what they do inside the
 * dialog is queued on a timer before that loop starts.
 */
#include "libs/tessaly/qt/ExchangeExportDlgs.h"
#include "libs/tessaly/qt/ExchangeImportDlgs.h"
#include "libs/tessaly/qt/ExchangeLoadDlgs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <ctime>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "libs/tessaly/ExchangeTestLists.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/qt/LibraryEditControls.h"
#include "outside/notifex/RecordingSink.h"

namespace tessaly {
namespace {

using namespace tessaly::test;
using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

// The order of the members matters: sink refers into user, so user has to be built first. A copy
// of the fixture would still refer to the boxes of the one it was copied from.
struct DialogFixture {
    TessalyTestDrive drive;
    TessalyScripted user;
    notifex::RecordingSink& sink = user.boxes;
    SmallLists lists;
};

TEST(TessalyExportToGpx, StartsFromTheListsAndWritesOnlyTickedRows)
{
    DialogFixture f;
    // Set before the dialog is built, because the caption is made once, in the constructor.
    f.lists.waypoints.m_databaseName = "Marks";
    CExportToGPX dialog(&f.lists.waypoints, &f.lists.routes, &f.lists.boundaries);
    EXPECT_EQ(dialog.WaypointBox()->text(), QStringLiteral("Export Waypoint From Marks"));
    EXPECT_TRUE(dialog.WaypointBox()->isEnabled());
    EXPECT_TRUE(dialog.WaypointBox()->isChecked());
    // Asserted, since the lines after it read row 0. Column 1 holds the count, here the 2
    // waypoints of the one route.
    ASSERT_EQ(dialog.RouteList()->GetItemCount(), 1);
    EXPECT_EQ(dialog.RouteList()->GetItemText(0, 1), "2");
    EXPECT_TRUE(dialog.RouteList()->GetCheck(0));
    EXPECT_EQ(dialog.FileNameEdit()->text(), QStringLiteral("ExportGPX"));

    // Only the route is unticked, so its name must be missing from the file while the waypoints
    // and the boundary "Area 1" are still there.
    dialog.RouteList()->SetCheck(0, false);
    dialog.FileNameEdit()->setText(QStringLiteral("Trip"));
    // A fixed moment keeps the time in the GPX metadata from changing between runs.
    dialog.clock = [] { return std::time_t(0); };
    dialog.OnGpx();
    const std::string text = ReadFileBytes(GetOutputSubFolder("GPX") + "Trip.GPX");
    EXPECT_NE(text.find("<wpt"), std::string::npos);
    EXPECT_EQ(text.find("Cowes Run"), std::string::npos);
    EXPECT_NE(text.find("<name>Area 1</name>"), std::string::npos);
    // A second settings object reads from disk, which shows that the press saved the name and did
    // not only hold it in the dialog.
    ExportGpxSettings saved;
    saved.Read();
    EXPECT_EQ(saved.fileName, "Trip");
}

// The dialog's settings cannot be saved (a folder stands where their file goes): the export is
// written all the same, and the box names the settings file and why.
TEST(TessalyExportToGpx, SettingsThatCannotBeSavedAreSaidWithWhy)
{
    DialogFixture f;
    const std::string settings = CConfigFile().MakeFilePath("ExportGPX");
    // A folder at the path of the settings file makes the save fail, while the export folder can
    // still be written.
    std::filesystem::create_directories(settings);
    CExportToGPX dialog(&f.lists.waypoints, &f.lists.routes, &f.lists.boundaries);
    dialog.FileNameEdit()->setText(QStringLiteral("Trip"));
    dialog.clock = [] { return std::time_t(0); };
    dialog.OnGpx();
    EXPECT_NE(ReadFileBytes(GetOutputSubFolder("GPX") + "Trip.GPX").find("<wpt"), std::string::npos);
    std::vector<std::string> said;
    std::string all;
    // Only boxes that name the settings path are counted. A box about the export itself may stand
    // beside them, so all texts are kept for the failure message.
    for (const notifex::Box& box : f.sink.boxes) {
        if (box.text.find(settings) != std::string::npos)
            said.push_back(box.text);
        all += box.text + "\n";
    }
    ASSERT_EQ(said.size(), 1u) << settings << "\n" << all;
    EXPECT_EQ(said[0], "The file \"" + settings + "\" could not be saved (a folder stands where the file goes); it keeps what it held.");
    EXPECT_TRUE(std::filesystem::is_directory(settings));
}

TEST(TessalyExportToGpx, EmptyWaypointListDisablesItsBox)
{
    DialogFixture f;
    CWaypointList none;
    CExportToGPX dialog(&none, &f.lists.routes, &f.lists.boundaries);
    // A disabled, unticked box cannot be ticked by the user, so an empty list can never be chosen
    // for export.
    EXPECT_FALSE(dialog.WaypointBox()->isEnabled());
    EXPECT_FALSE(dialog.WaypointBox()->isChecked());
}

TEST(TessalyExportToOlex, RecolouringARowSavesTheRoute)
{
    DialogFixture f;
    // The recoloured route is saved and then reopened through its path, so it gets a file name
    // first.
    f.lists.routes.GetAt(0)->SetFileName("Cowes Run");
    CExportToOLEX dialog(&f.lists.waypoints, &f.lists.routes, &f.lists.boundaries);
    EXPECT_EQ(dialog.RouteColour()->currentIndex(), 0);  // red
    EXPECT_EQ(dialog.WaypointColour()->currentIndex(), 2);  // magenta by default
    // The colour goes to the first selected row; without a selection OnRouteColour has no route to
    // change.
    dialog.RouteList()->SelectItem(0, true);
    // setCurrentIndex does not emit activated, the signal the dialog listens to, so the handler is
    // called by hand.
    dialog.RouteColour()->setCurrentIndex(1);
    dialog.OnRouteColour();
    EXPECT_EQ(f.lists.routes.GetAt(0)->m_normalColour, 0xFF0000u);
    // A fresh route read from the file shows that the colour was saved, not only set in memory.
    CRoute reread;
    ASSERT_TRUE(reread.Open(f.lists.routes.GetAt(0)->m_filePath));
    reread.ReadProperties();
    EXPECT_EQ(reread.m_normalColour, 0xFF0000u);
    // The company becomes the name of the Sodena file: "Acme" gives Acme.TXT.
    dialog.CompanyEdit()->setText(QStringLiteral("Acme"));
    dialog.OnSodena();
    EXPECT_FALSE(ReadFileBytes(GetOutputSubFolder("Sodena") + "Acme.TXT").empty());
}

TEST(TessalyCsvImportDlg, HeaderRolesColumnMenuAndImport)
{
    DialogFixture f;
    const std::string path = f.drive.drive.folder() + "Leg.csv";
    WriteFileBytes(path, "Name,Lat,Lon\nA,50 30 N,1 15 W\nB,50 40 N,1 20 W\n");
    CImportFromCsvDlg dialog(CsvImportKind::Route, nullptr, &f.lists.routes, nullptr);
    // Set before the file is taken, so that the first line is read as titles and not as a
    // waypoint.
    dialog.Table().header = true;
    ASSERT_TRUE(dialog.TakeFile(path));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Leg"));
    EXPECT_EQ(dialog.Table().titles, (std::vector<std::string>{"Waypoint", "Lat DMS", "Lon DMS"}));
    // Clearing takes the role away, and the column shows its word from the file again.
    dialog.OnColumnCommand(0, 100);  // Clear
    EXPECT_EQ(dialog.Table().titles[0], "Name");
    dialog.OnColumnCommand(0, 1);  // Waypoint Name/Number
    EXPECT_EQ(dialog.Table().RoleColumn("Waypoint"), 0);
    dialog.OnImport();
    // The fixture starts with one route, so the import makes it 2 and the new one stands at index
    // 1, named after the file.
    ASSERT_EQ(f.lists.routes.GetSize(), 2);
    EXPECT_EQ(f.lists.routes.GetAt(1)->m_name, "Leg");
    ASSERT_EQ(f.sink.boxes.size(), 1u);
    EXPECT_EQ(f.sink.boxes[0].title, "Data Import");
    EXPECT_EQ(f.sink.boxes[0].text, "Leg Imported\n\nTotal Number of Routes 2");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The same file again is refused when chosen.
    CImportFromCsvDlg again(CsvImportKind::Route, nullptr, &f.lists.routes, nullptr);
    EXPECT_FALSE(again.TakeFile(path));
    // The box of the import is still first in the sink, so the refusal is looked for at the back.
    EXPECT_EQ(f.sink.boxes.back().text, "Leg already being used!");
}

TEST(TessalyImportShapeDlg, ImportHiddenUntilAFileReads)
{
    DialogFixture f;
    CImportShapeFileDlg dialog(&f.lists.waypoints, &f.lists.routes, &f.lists.boundaries);
    // isHidden tells an explicit hide; isVisible would be false for every child here, since the
    // dialog is never shown.
    EXPECT_TRUE(dialog.ImportButton()->isHidden());
    dialog.TakeFile(f.drive.drive.folder() + "missing.shp");
    EXPECT_TRUE(dialog.ImportButton()->isHidden());
    // The path is remembered even though nothing could be read from it.
    ImportShapeOptions saved;
    saved.Read();
    EXPECT_EQ(saved.path, f.drive.drive.folder() + "missing.shp");
}

TEST(TessalyGpxSelector, AddsAndRemovesFiles)
{
    DialogFixture f;
    const std::string path = f.drive.drive.folder() + "A.gpx";
    WriteFileBytes(path, "<gpx version=\"1.1\"><wpt lat=\"50\" lon=\"-1\"><name>x</name></wpt></gpx>");
    CGPXFileList list;
    // The same path twice, one answer for each of the two presses below.
    f.user.files = {path, path};
    CFileSelectorDlg dialog(GpxSelectorFamily(&list));
    EXPECT_TRUE(dialog.DeleteButton()->isHidden());
    dialog.OnSelectFile();
    dialog.OnSelectFile();  // the same file again adds nothing
    ASSERT_EQ(dialog.List()->GetItemCount(), 1);
    EXPECT_EQ(dialog.List()->GetItemText(0, 0), "A");
    EXPECT_EQ(dialog.List()->GetItemText(0, 1), "1");
    EXPECT_EQ(dialog.List()->GetItemText(0, 2), "");
    // A double click below the rows asks for a file too.
    const std::string second = f.drive.drive.folder() + "B.gpx";
    WriteFileBytes(second, ReadFileBytes(path));
    f.user.files = {second};
    // With this size the point (5, 250) lies well below the single row. An item view takes its
    // mouse events through the viewport, so the event is sent there.
    dialog.resize(400, 300);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 250), QPointF(5, 250), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog.List()->viewport(), &doubleClick);
    ASSERT_EQ(list.GetSize(), 2);
    // Both rows go in one call. Once row 0 is gone the other moves up from 1 to 0, so the removal
    // has to allow for rows that shift.
    dialog.List()->SelectItem(0, true);
    dialog.List()->SelectItem(1, true);
    dialog.RemoveSelectedFiles();
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(dialog.List()->GetItemCount(), 0);
}

TEST(TessalyLoadGpxDlg, ExportRunsTheDialog)
{
    DialogFixture f;
    const std::string path = f.drive.drive.folder() + "Trip.gpx";
    WriteFileBytes(path, "<gpx version=\"1.1\"><wpt lat=\"50\" lon=\"-1\"><name>x</name></wpt></gpx>");
    f.user.files = {path};
    CGPX gpx;
    // Queued first because LoadGpxData does not return until the dialog closes. The timer fires
    // inside its event loop, when the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CLoadGpxDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->OnLoad();
        EXPECT_EQ(dialog->WaypointList()->GetItemCount(), 1);
        // Ends the modal loop with acceptance, which LoadGpxData reports as true.
        dialog->OnOK();
    });
    EXPECT_TRUE(LoadGpxData(&gpx, &f.lists.waypoints, &f.lists.routes));
    EXPECT_EQ(f.lists.waypoints.m_databaseName, "Trip");
}

// A file the load dialog cannot load is said once, by its reason; the dialog's own warning is
// for a name that holds nothing, and for a file that holds no waypoint or route to list.
TEST(TessalyLoadGpxDlg, AFileNotLoadedIsSaidOnce)
{
    DialogFixture f;
    const std::string folder = f.drive.drive.folder();
    const struct Case {
        const char* what;
        std::string name;   // chosen in the file dialog
        std::string bytes;  // written there first, unless empty
        std::string said;   // the one box holds it
    } cases[] = {
        {"no XML", folder + "Noise.gpx", "GPX\x01\x02 nothing of XML", folder + "Noise.gpx: line 1"},
        {"no GPX", folder + "Shapes.gpx", "<kml><Document/></kml>", folder + "Shapes.gpx: not a GPX file"},
        {"missing", folder + "Gone.gpx", "", folder + "Gone.gpx: the file cannot be opened"},
        {"a blank name", "   ", "", "Requires a file name"},
        {"tracks alone", folder + "Tracks.gpx",
         "<gpx version=\"1.1\"><trk><trkseg><trkpt lat=\"50\" lon=\"-1\"/></trkseg></trk></gpx>",
         "Requires a file name"},
    };
    // The missing file and the blank name have no bytes, so nothing is written for them.
    for (const Case& c : cases)
        if (!c.bytes.empty())
            ASSERT_TRUE(WriteFileBytes(c.name, c.bytes));
    // The boxes each load showed, looked at once the dialog has closed.
    std::vector<std::vector<std::string>> said;
    CGPX gpx;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CLoadGpxDlg*>(QApplication::activeModalWidget());
        // The list of boxes then stays empty, and the size check after the load fails.
        if (!dialog)
            return;
        for (const Case& c : cases) {
            // Cleared for each case, so that the count of one is not raised by the boxes of
            // another.
            f.sink.boxes.clear();
            f.user.files = {c.name};
            dialog->OnLoad();
            // Shows boxes that were put off, so that they are counted with the case that caused
            // them.
            notifex::ShowDeferredBoxesNow();
            said.emplace_back();
            for (const auto& box : f.sink.boxes)
                said.back().push_back(box.text);
        }
        dialog->OnCancel();
    });
    LoadGpxData(&gpx, &f.lists.waypoints, &f.lists.routes);
    // Asserted before the loop, which pairs said[i] with cases[i] by index.
    ASSERT_EQ(said.size(), std::size(cases));
    for (std::size_t i = 0; i < said.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(said[i].size(), 1u) << (said[i].empty() ? "" : said[i].back());
        if (!said[i].empty())
            EXPECT_NE(said[i][0].find(cases[i].said), std::string::npos) << said[i][0];
    }
}

}  // namespace
}  // namespace tessaly
