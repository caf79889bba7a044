// The overlay commands on the offscreen frame: each run from a state with scripted files and
// answers, then the databases, their files, the overlay and the boxes shown are checked.
#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "charts/NoticePages.h"
#include "controls/TestSettingsDrive.h"
#include "foundation/ProgramOptions.h"
#include "outside/notifex/RecordingSink.h"
#include "outside/overlays/OverlayFileLists.h"
#include "foundation/Zipper.h"
#include "overlays/Kml.h"
#include "overlays/ShapeTestFiles.h"
#include "overlays/WreckCommands.h"
#include "overlays/Wrecks.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace menurules;
using quorl::test::WriteFileBytes;

namespace {

// Two waypoints and one route, so a single load can fill both databases; the tests' counts of 2
// and 1 come from here.
const char* const kTrip = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <wpt lat="50.5" lon="-1.25"><name>Needles</name><desc>Fairway</desc></wpt>
  <wpt lat="50.6" lon="-1.3"><name>Nab</name></wpt>
  <rte><name>Round</name>
    <rtept lat="50.5" lon="-1.25"><name>A</name></rtept>
    <rtept lat="50.7" lon="-1.1"><name>B</name></rtept>
  </rte>
</gpx>
)";
// With no route in it, this file shows what a load does to a route database it has nothing for.
const char* const kWaypointsOnly = R"(<?xml version="1.0"?>
<gpx version="1.1" creator="test"><wpt lat="1" lon="2"><name>One</name></wpt></gpx>
)";
// The first two symbols have numbers of their own in the test that reads this; the third has none
// and tries the fallback.
const char* const kMarks = R"(<?xml version="1.0"?>
<gpx version="1.1" creator="test">
  <wpt lat="50.75" lon="-1.3"><name>Gurnard</name><sym>byb</sym></wpt>
  <wpt lat="50.76" lon="-1.31"><name>Snowden</name><sym>G</sym></wpt>
  <wpt lat="50.77" lon="-1.32"><name>Private</name><sym>Pink</sym></wpt>
</gpx>
)";

// The two hooks below are plain functions and can capture nothing, so what they answer and record
// sits at namespace scope. The fixture's constructor resets both.
bool g_online = false;
std::vector<std::string> g_pages;
bool Online() { return g_online; }
// Stores a copy, as a string_view may not outlast the call, and reports success without opening
// anything.
bool Record(std::string_view page)
{
    g_pages.emplace_back(page);
    return true;
}

// Members are made in the order written, and later ones lean on earlier ones: the drive gives the
// folder, the folder sets the database folders, and the hooks and the port are in place before the
// constructor's body makes the frame. Moving a member can change what the frame starts with.
struct OverlayCommands : ::testing::Test {
    TestSettingsDrive drive;
    std::string folder = drive.drive.path().string() + "/";
    shape_test::ScopedDatabaseFolders folders{folder};
    notifex::RecordingSink sink;
    // Copied before a test can change the global options; the destructor writes it back, which the
    // test that switches ProgramMode relies on.
    ProgramOptionsDef savedOptions = ProgramOptions;
    // What the install call returns is kept and installed again at the end, so the stub does not
    // stay behind for other tests.
    noticepages::InternetCheck check = noticepages::InstallInternetCheck(&Online);
    noticepages::PageOpener opener = noticepages::InstallPageOpener(&Record);
    bool loopback = UseLoopbackUdpPort();
    // Optional so that the constructor's body can empty the databases first and the destructor can
    // end the frame before the rest is undone.
    std::optional<CMainFrame> frame;
    std::vector<std::string> offered;  // the dialog titles the file chooser was shown

    OverlayCommands()
    {
        g_online = false;
        g_pages.clear();
        // The databases are reached through free functions and outlive a test, so an earlier
        // test's objects or name would otherwise count here.
        for (CWaypointList* w : {&::GetWaypointList()}) {
            w->RemoveAll();
            w->name.clear();
        }
        ::GetRouteList().RemoveAll();
        ::GetRouteList().name.clear();
        frame.emplace();
    }
    ~OverlayCommands() override
    {
        // The frame is stopped, then destroyed, and only then are the databases emptied and the
        // hooks and options put back, so it does not outlive the stubs it was given.
        frame->StopEverything();
        frame.reset();
        ::GetWaypointList().RemoveAll();
        ::GetWaypointList().name.clear();
        ::GetRouteList().RemoveAll();
        ::GetRouteList().name.clear();
        noticepages::InstallInternetCheck(check);
        noticepages::InstallPageOpener(opener);
        ProgramOptions = savedOptions;
    }

    // The next file chooser answers with `name` in the test folder (written with `text`), or
    // with the name as it stands when `text` is null; no answer at all cancels.
    void Choose(const std::string& name, const char* text)
    {
        // Without text the folder is left off too, so an empty or blank name reaches the command
        // unchanged.
        const std::string path = text ? folder + name : name;
        // A failed ASSERT leaves only this helper, not the test, which then runs on without the
        // new chooser.
        if (text) ASSERT_TRUE(WriteFileBytes(path, text));
        // The chooser is called later, when a command asks for a file, so the local path is
        // captured by value.
        frame->SetOverlayFileChooser([this, path](const GpxOpenDialog& dialog, std::string& chosen) {
            offered.push_back(dialog.title);
            chosen = path;
            return true;
        });
    }
    // A database of one object under another name, already saved.
    void HoldWaypointDatabase(const std::string& name)
    {
        // Added, named and then written, in that order, so the saved file holds this object under
        // this name.
        CWaypoint w;
        w.name = "Mine";
        ::GetWaypointList().Add(w);
        ::GetWaypointList().SetFileName(name);
        ASSERT_GE(::GetWaypointList().Write(), 0);
    }
    void HoldRouteDatabase(const std::string& name)
    {
        CRoute r;
        r.name = "Kept";
        CWaypoint p;
        p.name = "P";
        r.AppendPoint(p);
        ::GetRouteList().Add(r);
        ::GetRouteList().SetFileName(name);
        ASSERT_GE(::GetRouteList().Write(), 0);
    }
};

struct GpxCase {
    const char* what;
    const char* heldWaypoints;  // name of a saved one-waypoint database, or null
    const char* heldRoutes;
    const char* file;           // chosen file name; null cancels
    const char* text;           // its content; null for a name that is not written
    // An initializer_list does not own its numbers. They last as long as the table because the
    // cases are brace-initialised in place; a copied case would still point at the table's
    // numbers.
    std::initializer_list<int> answers;
    // Expected afterwards.
    int waypoints;
    const char* waypointName;
    int routes;
    const char* routeName;
    const char* lastBox;  // text of the last box, or null for none
};

TEST_F(OverlayCommands, GpxImportReplacesOnlyWhatTheFileHoldsAndWhatTheUserAllows)
{
    // The rows share one folder, and the third depends on the first, which leaves a route file
    // named Solent Trip behind. In the third row the route database is empty, yet that file brings
    // a second question. The answers go in order: No keeps Mine with its 1 waypoint, Yes puts the
    // file's 1 route under Solent Trip. Reordering the rows would change which questions come.
    const GpxCase cases[] = {
        {"empty databases, file with both", nullptr, nullptr, "Solent Trip.gpx", kTrip, {}, 2, "Solent Trip", 1,
         "Solent Trip", nullptr},
        {"file without routes leaves the routes", nullptr, "Passages", "Marks.gpx", kWaypointsOnly, {}, 1, "Marks", 1,
         "Passages", nullptr},
        {"held waypoints kept on No, the route file written before replaced on Yes", "Mine", nullptr, "Solent Trip.gpx",
         kTrip, {notifex::kNo, notifex::kYes}, 1, "Mine", 1,
         "Solent Trip", nullptr},
        {"held waypoints replaced on Yes", "Mine", nullptr, "Marks.gpx", kWaypointsOnly, {notifex::kYes}, 1, "Marks", 0,
         "", nullptr},
        {"blank name", nullptr, nullptr, "   ", nullptr, {}, 0, "", 0, "", "Requires a file name"},
        {"cancelled", "Mine", nullptr, nullptr, nullptr, {}, 1, "Mine", 0, "", nullptr},
    };
    // Only the databases in memory are cleared between rows; their files stay on the drive.
    for (const GpxCase& c : cases) {
        SCOPED_TRACE(c.what);
        ::GetWaypointList().RemoveAll();
        ::GetWaypointList().name.clear();
        ::GetRouteList().RemoveAll();
        ::GetRouteList().name.clear();
        sink.boxes.clear();
        if (c.heldWaypoints) HoldWaypointDatabase(c.heldWaypoints);
        if (c.heldRoutes) HoldRouteDatabase(c.heldRoutes);
        // A chooser that returns false is the cancelled dialog; `Choose` cannot play it, since its
        // chooser returns true.
        if (c.file)
            Choose(c.file, c.text);
        else
            frame->SetOverlayFileChooser([](const GpxOpenDialog&, std::string&) { return false; });
        sink.Script(c.answers);
        frame->OnOverlayCommand(kGpxLoad);
        EXPECT_EQ(::GetWaypointList().GetCount(), c.waypoints);
        EXPECT_EQ(::GetWaypointList().name, c.waypointName);
        EXPECT_EQ(::GetRouteList().GetCount(), c.routes);
        EXPECT_EQ(::GetRouteList().name, c.routeName);
        if (c.lastBox) {
            ASSERT_FALSE(sink.boxes.empty());
            EXPECT_EQ(sink.boxes.back().text, c.lastBox);
        }
        // An import has to reach the disk and not only memory. Where the user kept Mine, this
        // checks that its file is still there.
        if (c.waypoints > 0) EXPECT_TRUE(std::filesystem::exists(::GetWaypointList().GetDatabasePath()));
    }
}

// A file with an empty elevation, a time without seconds and a point beyond the pole loads its
// other points, and the user is told once what was left out.
TEST_F(OverlayCommands, GpxWithUnreadableFieldsLoadsTheRestAndWarnsOnce)
{
    Choose("Mixed.gpx",
           "<gpx>\n<wpt lat=\"50.5\" lon=\"-1.25\"><name>A</name><ele></ele></wpt>\n"
           "<wpt lat=\"91\" lon=\"-1.25\"><name>B</name></wpt>\n"
           "<wpt lat=\"50.6\" lon=\"-1.3\"><name>C</name></wpt>\n"
           "<trk><trkseg><trkpt lat=\"50\" lon=\"-1\"><time>2024-03-01T10:20Z</time></trkpt>\n"
           "<trkpt lat=\"50.1\" lon=\"-1\"/></trkseg></trk>\n</gpx>\n");
    // Emptied so that the single box counted below can only come from this load.
    sink.boxes.clear();
    frame->OnOverlayCommand(kGpxLoad);
    EXPECT_EQ(::GetWaypointList().GetCount(), 2);
    EXPECT_EQ(::GetWaypointList().name, "Mixed");
    ASSERT_EQ(frame->GetGpx()->tracks.size(), 1u);
    EXPECT_EQ(frame->GetGpx()->tracks[0]->points.size(), 2u);
    ASSERT_EQ(sink.boxes.size(), 1u);
    // Both counts are looked for in the same box, and by part of the text, so the words around
    // them are not fixed here.
    EXPECT_NE(sink.boxes[0].text.find("Mixed.gpx: 1 point without a readable position left out (first at line 3"),
              std::string::npos)
        << sink.boxes[0].text;
    EXPECT_NE(sink.boxes[0].text.find("2 fields that could not be read left out (first at line 2"), std::string::npos)
        << sink.boxes[0].text;
}

TEST_F(OverlayCommands, GpxCloseEmptiesOnlyTheDatabaseMadeFromTheFile)
{
    // Nothing is held yet, so no answer is scripted and both databases are made from the file;
    // closing must then take both back to 0.
    Choose("Solent Trip.gpx", kTrip);
    frame->OnOverlayCommand(kGpxLoad);
    ASSERT_TRUE(frame->GetGpx()->HasData());
    EXPECT_EQ(frame->GetGpxTitle(), "Solent Trip");
    EXPECT_TRUE(OverlayItem(kGpxClose, frame->OverlayMenuState()).enabled);
    frame->OnOverlayCommand(kGpxClose);
    EXPECT_FALSE(frame->GetGpx()->HasData());
    EXPECT_EQ(::GetWaypointList().GetCount(), 0);
    EXPECT_TRUE(::GetWaypointList().name.empty());
    EXPECT_EQ(::GetRouteList().GetCount(), 0);
    EXPECT_FALSE(OverlayItem(kGpxClose, frame->OverlayMenuState()).enabled);

    // A file whose waypoints the user kept out: closing it leaves the database alone.
    HoldWaypointDatabase("Mine");
    Choose("Marks.gpx", kWaypointsOnly);
    // One answer is enough, as the file has no routes to ask about. No keeps the waypoints out of
    // the database, yet the overlay still gets the file's data, so closing has something to close.
    sink.Script({notifex::kNo});
    frame->OnOverlayCommand(kGpxLoad);
    ASSERT_TRUE(frame->GetGpx()->HasData());
    frame->OnOverlayCommand(kGpxClose);
    EXPECT_FALSE(frame->GetGpx()->HasData());
    EXPECT_EQ(::GetWaypointList().GetCount(), 1);
    EXPECT_EQ(::GetWaypointList().name, "Mine");
}

TEST_F(OverlayCommands, SolentMarksBecomeWaypointsWithTheirSymbolsAndLeaveTheOverlay)
{
    Choose("Solent Marks 2026.gpx", kMarks);
    frame->OnOverlayCommand(kSolentMarksImport);
    // One title means the chooser was asked once, and its text shows that the import used its own
    // dialog and not the general GPX one.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], std::string("Solent Mark...."));
    CWaypointList& w = ::GetWaypointList();
    ASSERT_EQ(w.GetCount(), 3);
    EXPECT_EQ(w.name, "Solent Marks 2026");
    // In file order: byb gives 19, G gives 14, and Pink, which is not matched, keeps the symbol of
    // a newly made waypoint. Reading that from CWaypoint spares the test a change if the default
    // moves.
    const int symbols[] = {19, 14, CWaypoint().symbol};
    for (int i = 0; i < 3; ++i) {
        // GetAt counts from 1, so i = 0 reads the first mark. The ASSERT stops the test before a
        // null is dereferenced.
        ASSERT_NE(w.GetAt(i + 1), nullptr) << i;
        EXPECT_EQ(w.GetAt(i + 1)->flags, 1u) << i;
        EXPECT_EQ(w.GetAt(i + 1)->symbol, symbols[i]) << i;
    }
    EXPECT_FALSE(frame->GetGpx()->HasData());
    EXPECT_FALSE(OverlayItem(kGpxClose, frame->OverlayMenuState()).enabled);

    // An empty name is an accepted dialog without a file, not a cancel, so the import must answer
    // with its own warning.
    Choose("", nullptr);
    frame->OnOverlayCommand(kSolentMarksImport);
    ASSERT_FALSE(sink.boxes.empty());
    EXPECT_EQ(sink.boxes.back().text, "Requires name of Solent Marks File");
}

TEST_F(OverlayCommands, DownloadPagesNeedTheInternetAndWarnAboutThePlotterFile)
{
    struct Case {
        int command;
        bool online;
        std::vector<std::string> boxes;
        std::size_t pages;
    };
    // Offline, the fishing page shows only the internet text: the check comes before the plotter
    // warning, and no page opens. The marks page gives no plotter warning even online.
    const Case cases[] = {
        {kFishSafePage, false, {kNoInternetText}, 0},
        {kKisOrcaPage, true, {kOlexWarningText}, 1},
        {kFishSafePage, true, {kOlexWarningText}, 1},
        {kSolentMarksPage, true, {}, 1},
        {kSolentMarksPage, false, {kNoInternetText}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        g_online = c.online;
        g_pages.clear();
        sink.boxes.clear();
        frame->OnOverlayCommand(c.command);
        std::vector<std::string> shown;
        for (const auto& box : sink.boxes) shown.push_back(box.text);
        EXPECT_EQ(shown, c.boxes);
        // Must be an ASSERT, because the next line reads the first page.
        ASSERT_EQ(g_pages.size(), c.pages);
        if (c.pages) EXPECT_EQ(g_pages[0], OverlayWebPageOf(c.command));
    }
}

TEST_F(OverlayCommands, WreckSearchWithoutObjectsWarnsAndSwitchesFlip)
{
    CWreckList& wrecks = *frame->GetWreckList();
    CWreckList& display = *frame->GetWreckSearchList();
    // Without wrecks the search is not offered.
    EXPECT_FALSE(SearchWrecksItem(wrecks).enabled);
    // Sent straight to the frame, past the disabled item: the command itself must also stay silent
    // without wrecks.
    frame->OnOverlayCommand(kWreckSearch);
    EXPECT_TRUE(sink.boxes.empty());

    auto* wreck = new WreckDef;
    wreck->data.SetWreckCategory(2);
    wrecks.AddResult(wreck);
    // With one wreck the search gets further, and now stops at the warning that there is nothing
    // to search around.
    frame->OnOverlayCommand(kWreckSearch);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, kNoSearchDataText);

    // A mixed state, to show that the button does not flip each switch by itself: true and false
    // become false and false, not false and true.
    display.showWrecks = true;
    display.showObstructions = false;
    frame->OnOverlayCommand(kWrecksButton);  // either on: both off
    EXPECT_FALSE(display.showWrecks);
    EXPECT_FALSE(display.showObstructions);
    // Starts from both off, as the button left them, so this shows the command turning both on.
    frame->OnOverlayCommand(kWreckSearchAreaByMouse);
    EXPECT_TRUE(display.showWrecks);
    EXPECT_TRUE(display.showObstructions);
    // The starting value is read and not assumed; only the flip is checked.
    const bool area = display.showSearchRadius;
    frame->OnOverlayCommand(kWreckSearchArea);
    EXPECT_EQ(display.showSearchRadius, !area);
    wrecks.RemoveAll();
}

TEST_F(OverlayCommands, BaseStationFollowsTheProgramMode)
{
    ProgramOptions.ProgramMode = kVesselMode;
    // The menu state is asked for again after each change of mode, so it must be built from the
    // options as they are now.
    EXPECT_EQ(OverlayItem(kAisBaseStation, frame->OverlayMenuState()),
              (ItemState{false, false, "AIS monitor mode only"}));
    ProgramOptions.ProgramMode = kAisMonitorMode;
    EXPECT_EQ(OverlayItem(kAisBaseStation, frame->OverlayMenuState()), (ItemState{true, false, "AIS Base Station"}));
}

}  // namespace

namespace {

// Shows the menus holding the command's item as the user opens them, then chooses the item.
void ChooseFromMenu(CMainFrame& frame, int command)
{
    QAction* item = nullptr;
    // Several actions may carry the name, such as ID_33313 for kKmlLoad. Only one whose parent is
    // a menu will do, since the walk below starts from that parent; if there are more, the last is
    // taken.
    for (QAction* action : frame.findChildren<QAction*>(QStringLiteral("ID_%1").arg(command)))
        if (qobject_cast<QMenu*>(action->parent())) item = action;
    ASSERT_NE(item, nullptr) << command;
    std::vector<QMenu*> chain;
    // Climbs from the item's own menu outwards and inserts at the front, so the outermost menu
    // comes first, as when a user opens them.
    for (auto* menu = qobject_cast<QMenu*>(item->parent()); menu; menu = qobject_cast<QMenu*>(menu->parent()))
        chain.insert(chain.begin(), menu);
    for (QMenu* menu : chain) emit menu->aboutToShow();
    // Qt ignores trigger() on a disabled action, so the menus are announced first to let their
    // handlers bring the item up to date.
    item->trigger();
}

// A zip archive of KML documents, each written to the folder first.
bool WriteKmz(const std::string& path, const std::vector<std::pair<std::string, std::string>>& documents,
              const std::string& folder)
{
    CZipper zip;
    if (!zip.OpenZip(path, false, folder)) return false;
    // The archive takes files by path, hence the write first. The first failure ends it with
    // false, before CloseZip, whose own result decides success.
    for (const auto& [name, text] : documents)
        if (!WriteFileBytes(folder + name, text) || !zip.AddFileToZip(folder + name, true)) return false;
    return zip.CloseZip();
}

}  // namespace

// Overlays > KMZ/KML Files > Load and Display with a sound archive, a file that is no zip
// archive, a plain KML file and an archive with nothing to show in the list: the sound one is
// shown, and each of the others is said once by its name and why, in the words the start uses.
TEST_F(OverlayCommands, KmzFilesTheMenuDoesNotShowAreSaidEachByName)
{
    const std::string kml = R"(<?xml version="1.0"?><kml><Document>)";
    const std::string point = "<Placemark><Point><coordinates>-1.3,50.7</coordinates></Point></Placemark>";
    const std::string sound = folder + "Sound.kmz", notZip = folder + "Damaged.kmz", plain = folder + "Plain.kml",
                      empty = folder + "Empty.kmz";
    ASSERT_TRUE(WriteKmz(sound, {{"doc.kml", kml + point + "</Document></kml>"}}, folder));
    // Begins with the letters PK, as a zip archive does, so a look at those two alone would not
    // find it out.
    ASSERT_TRUE(WriteFileBytes(notZip, "PK but not really a zip archive"));
    ASSERT_TRUE(WriteFileBytes(plain, kml + point + "</Document></kml>"));
    ASSERT_TRUE(WriteKmz(empty, {{"none.kml", kml + "</Document></kml>"}}, folder));
    struct Said {
        std::string path;
        std::string start;  // the box begins so
    };
    const std::vector<Said> said = {
        {notZip, "The KMZ archive \"" + notZip + "\" is not shown: it is not a zip archive"},
        {plain, "The KML file \"" + plain + "\" is not shown: KML files are shown only inside a KMZ archive"},
        {empty, "The KMZ archive \"" + empty + "\" is not shown: no KML file at its top level holds"},
    };

    // The command opens a modal dialog and returns only when that closes, so the dialog has to be
    // filled from a timer running in its event loop. Ticks before it is up find no such window and
    // wait for the next. `edited` tells a filled dialog from one that never came.
    bool edited = false;
    QTimer edit;
    QObject::connect(&edit, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<COverlayFileListDlg*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Stopped before the dialog is touched, so that a further tick cannot add the files twice.
        edit.stop();
        for (const std::string& path : {sound, notZip, plain, empty}) dialog->AddFile(path);
        edited = true;
        dialog->accept();
    });
    edit.start(10);
    sink.boxes.clear();
    ChooseFromMenu(*frame, kKmlLoad);
    edit.stop();
    ASSERT_TRUE(edited);

    ASSERT_EQ(GetKmlFileList().size(), 1u);
    EXPECT_EQ(GetKmlFileList()[0]->path, sound);
    std::string all;
    for (const notifex::Box& box : sink.boxes) all += box.text + "\n---\n";
    // Three boxes in all and exactly one for each refused path leave no room for a box about the
    // sound archive.
    EXPECT_EQ(sink.boxes.size(), said.size()) << all;
    for (const Said& one : said) {
        int count = 0;
        for (const notifex::Box& box : sink.boxes) count += box.text.rfind(one.start, 0) == 0 ? 1 : 0;
        EXPECT_EQ(count, 1) << one.path << "\n" << all;
    }

    // The list is shared beyond this frame, so its saved entries are emptied and read again;
    // otherwise Sound.kmz would still be in it for a later test.
    ASSERT_TRUE(SaveFileListEntries("KMZ Files", {}));
    GetKmlFileList().Reload();
}
