// A file loaded again, through the load dialogs and exports a host calls: a load dialog opened
// again and closed with OK, nothing chosen, changes no file and leaves the host's lists as they
// were (a waypoint the user moved stays moved); the same file chosen again asks about the
// database of its name, and each answer does what it says - replace leaves one database of that
// name holding the file's objects and nothing of the old one behind, keep both makes
// "<title>(2)", cancel changes nothing - every other database byte for byte.
#include "libs/tessaly/qt/DolphinDlg.h"
#include "libs/tessaly/qt/ExchangeImportDlgs.h"
#include "libs/tessaly/qt/ExchangeLoadDlgs.h"
#include "libs/tessaly/qt/MergeRtzDlgs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/TextHelpers.h"
#include "foundation/DataFolders.h"
#include "libs/tessaly/BoundaryExports.h"
#include "libs/tessaly/ImportTestLoads.h"
#include "libs/tessaly/PlnTestFiles.h"
#include "libs/tessaly/RouteEditing.h"
#include "libs/tessaly/RouteExports.h"
#include "libs/tessaly/TakenNameAnswers.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/qt/LibraryEditControls.h"
#include "overlays/ShapeTestFiles.h"
#include "tests/support/TestSupport.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using namespace tessaly::test;
using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

// Runs `act` on the dialog of type `Dialog` once it is shown by `run`; what `run` returned.
template <class Dialog>
bool InDialog(const std::function<bool()>& run, const std::function<void(Dialog&)>& act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
    return run();
}

// Runs `run`, which shows the load dialog `Dialog`, pressing its "Load" with the file the user
// chooses (none: not pressed), then OK.
template <class Dialog>
bool LoadThenOk(const std::function<bool()>& run, TessalyScripted& user, const std::string& chosen)
{
    return InDialog<Dialog>(run, [&user, chosen](Dialog& dialog) {
        if (!chosen.empty()) {
            user.files = {chosen};
            dialog.OnLoad();
        }
        dialog.OnOK();
    });
}

// The host's lists as a start reads them, and a dialog of the library run on them.
struct Host : Lists {
    CGPX gpx;
    CKML kml;
    // Load GPX Data: "Load" with the file the user chooses (none: not pressed), then OK.
    bool LoadGpxFile(TessalyScripted& user, const std::string& chosen)
    {
        return LoadThenOk<CLoadGpxDlg>([this] { return LoadGpxData(&gpx, &waypoints, &routes); }, user, chosen);
    }
    bool LoadKmlFile(TessalyScripted& user, const std::string& chosen)
    {
        return LoadThenOk<CLoadKMLDlg>([this] { return LoadKMLData(&kml, &waypoints, &routes, &boundaries); }, user,
                                       chosen);
    }
    bool LoadRtzFile(TessalyScripted& user, const std::string& chosen)
    {
        return LoadThenOk<CLoadRTZDlg>([this] { return LoadRTZFile(&routes); }, user, chosen);
    }
    // Load PLN File: "Load" with the file the user chooses, then OK.
    bool LoadPlnFile(TessalyScripted& user, const std::string& chosen)
    {
        return LoadThenOk<CDolphinDlg>([this] { return LoadPLNFile(&routes); }, user, chosen);
    }
    // Import Shape File: "Select File" with the file, then "Import".
    bool ImportShapeFile(TessalyScripted& user, const std::string& chosen)
    {
        return InDialog<CImportShapeFileDlg>(
            [this] { return tessaly::ImportShapeFile(&waypoints, &routes, &boundaries); },
            [&user, chosen](CImportShapeFileDlg& dialog) {
                user.files = {chosen};
                dialog.SelectFile();
                dialog.OnImport();
            });
    }
};

// What the host's lists show: each list's database, its active object and every object's name
// and first position.
std::string Shown(const Lists& lists)
{
    std::string text = "waypoints " + lists.waypoints.m_databaseName + " active " +
                       std::to_string(lists.waypoints.m_activeWaypoint) + ":";
    for (int i = 0; i < lists.waypoints.GetSize(); ++i)
        text += " " + lists.waypoints.GetAt(i)->m_name + "@" + std::to_string(lists.waypoints.GetAt(i)->m_latitude);
    text += "\nroutes " + lists.routes.m_databaseName + " active " + std::to_string(lists.routes.m_activeRoute) + ":";
    for (int i = 0; i < lists.routes.GetSize(); ++i)
        text += " " + lists.routes.GetAt(i)->m_name + "@" + std::to_string(lists.routes.GetAt(i)->GetAt(0).Latitude);
    text += "\nboundaries " + lists.boundaries.m_databaseName + ": " + std::to_string(lists.boundaries.GetSize());
    return text;
}

// The files made, changed or gone between two snapshots, one a line.
std::string Changes(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    std::string text;
    for (const auto& [path, bytes] : after)
        if (!before.count(path))
            text += "made " + path + "\n";
        else if (before.at(path) != bytes)
            text += "changed " + path + "\n";
    for (const auto& [path, bytes] : before)
        if (!after.count(path))
            text += "gone " + path + "\n";
    return text;
}

std::string SettingsFolder() { return fs::path(CConfigFile().MakeFilePath("Any")).parent_path().string() + "/"; }

struct LoadsOfAFileLoadedBefore : ImportTest {
    TessalyScripted user;
    // The data folders and the settings folder, every file with its bytes.
    std::map<std::string, std::string> Everything()
    {
        return FilesOfFolders({GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder(), SettingsFolder()});
    }
    std::string Rtz(const std::string& name)
    {
        return Source(name, "<route><routeInfo routeName=\"Passage\"/><waypoints>"
                            "<waypoint name=\"A\"><position lat=\"50.5\" lon=\"-1.25\"/></waypoint>"
                            "<waypoint name=\"B\"><position lat=\"50.6\" lon=\"-1.25\"/></waypoint>"
                            "</waypoints></route>");
    }
};

TEST_F(LoadsOfAFileLoadedBefore, ALoadDialogOpenedAgainAndOkWithNothingChosenChangesNothing)
{
    fs::create_directories(SettingsFolder());
    struct Case {
        const char* what;
        // The file loaded through the dialog and OK, and what the user did since in the host.
        std::function<void(Host&)> earlier;
        // The dialog opened again and closed with OK, nothing chosen.
        std::function<bool(Host&)> again;
    };
    const Case cases[] = {
        {"Load GPX Data",
         [this](Host& host) {
             ASSERT_TRUE(host.LoadGpxFile(user, Source("Trip.gpx", Gpx(3, 1, 0))));
             ASSERT_EQ(host.waypoints.m_databaseName, "Trip");
             // The user moves a waypoint of "Trip" and makes another the active one.
             host.waypoints.GetAt(1)->m_latitude += 0.001;
             ASSERT_EQ(host.waypoints.GetAt(1)->WriteFile(), SaveOutcome::kWritten);
             host.waypoints.m_activeWaypoint = 2;
             host.waypoints.SaveSettings();
         },
         [this](Host& host) {
             // The dialog shows the file loaded before as it opens.
             bool shown = false;
             const bool ok = InDialog<CLoadGpxDlg>(
                 [&host] { return LoadGpxData(&host.gpx, &host.waypoints, &host.routes); },
                 [&shown](CLoadGpxDlg& dialog) {
                     shown = dialog.WaypointList()->GetItemCount() == 3;
                     dialog.OnOK();
                 });
             EXPECT_TRUE(shown);
             return ok;
         }},
        {"Load KML/KMZ Data",
         [this](Host& host) {
             ASSERT_TRUE(host.LoadKmlFile(user, Source("Coast.kml", Kml(4, 0))));
             ASSERT_EQ(host.routes.m_databaseName, "Coast");
             // The user opens databases of their own beside it.
             ASSERT_TRUE(ImportCsv(CsvImportKind::Waypoints, Source("Marks.csv", Csv(2, 0)), "Harbour"));
             OpenDatabase(host.waypoints, "Harbour");
             host.waypoints.SaveSettings();
         },
         [this](Host& host) { return host.LoadKmlFile(user, ""); }},
        {"Load RTZ (Route File)",
         [this](Host& host) {
             ASSERT_TRUE(host.LoadRtzFile(user, Rtz("Passage.rtz")));
             // The user opens another route database, of routes of their own.
             ASSERT_TRUE(ImportCsv(CsvImportKind::Route, Source("Quay.csv", Csv(3, 0)), "Harbour"));
             OpenDatabase(host.routes, "Harbour");
             host.routes.m_activeRoute = 0;
             host.routes.SaveSettings();
             ASSERT_EQ(host.routes.GetSize(), 1);
         },
         [this](Host& host) { return host.LoadRtzFile(user, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& folder :
             {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder(), SettingsFolder()})
            for (const auto& entry : fs::directory_iterator(folder))
                fs::remove_all(entry.path());
        std::string shown;
        std::map<std::string, std::string> before;
        {
            Host host;
            c.earlier(host);
            if (HasFatalFailure())
                return;
            shown = Shown(host);
            before = Everything();
            EXPECT_TRUE(c.again(host));
            EXPECT_EQ(Shown(host), shown);
        }
        EXPECT_EQ(Changes(before, Everything()), "");
        // The next start opens the same.
        EXPECT_EQ(Shown(Lists()), shown);
    }
}

// How a load of the kind is run through its dialog or export, and the databases it names
// after its file.
struct LoadKind {
    const char* what;
    // Writes the file of the title (its objects moved by `shift` degrees); its path.
    std::function<std::string(LoadsOfAFileLoadedBefore&, const std::string& title, double shift)> file;
    std::function<bool(LoadsOfAFileLoadedBefore&, Host&, const std::string& path)> load;
    std::vector<std::string> kinds;  // "waypoint", "route", "boundary", as asked, in order
};

std::string ListFile(const std::string& kind, const std::string& name)
{
    if (kind == "waypoint")
        return GetWaypointsFolder() + name + ".WPL";
    if (kind == "route")
        return GetRoutesFolder() + name + ".RFL";
    return GetBoundariesFolder() + name + ".BDL";
}

std::size_t ListedLines(const std::string& path)
{
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadListFile(path, lines)) << path;
    return lines.size();
}

// Every load that names databases after its file, as its dialog or export runs it.
std::vector<LoadKind> LoadKinds()
{
    return {
        {"Load GPX Data",
         [](auto& test, const std::string& title, double shift) {
             return test.Source(title + std::to_string(shift) + "/" + title + ".gpx", Gpx(3, 1, shift));
         },
         [](auto& test, Host& host, const std::string& path) { return host.LoadGpxFile(test.user, path); },
         {"waypoint", "route"}},
        {"Load KML/KMZ Data",
         [](auto& test, const std::string& title, double shift) {
             return test.Source(title + std::to_string(shift) + "/" + title + ".kml", Kml(4, shift));
         },
         [](auto& test, Host& host, const std::string& path) { return host.LoadKmlFile(test.user, path); },
         {"route"}},
        {"Import Shape File",
         [](auto& test, const std::string& title, double shift) {
             const std::string folder = test.source.folder() + title + std::to_string(shift);
             fs::create_directories(folder);
             return shape_test::WriteEveryKindShapeFile(folder + "/" + title, shift > 0 ? 2 : 1);
         },
         [](auto& test, Host& host, const std::string& path) { return host.ImportShapeFile(test.user, path); },
         {"route", "waypoint", "boundary"}},
        {"CSV waypoints with no database open",
         [](auto& test, const std::string& title, double shift) {
             return test.Source(title + std::to_string(shift) + "/" + title + ".csv", Csv(3, shift));
         },
         [](auto&, Host&, const std::string& path) { return ImportCsv(CsvImportKind::Waypoints, path, ""); },
         {"waypoint"}},
        {"Load PLN File",
         [](auto& test, const std::string& title, double shift) {
             std::vector<PlnWaypoint> points = kFivePlnWaypoints;
             for (PlnWaypoint& point : points)
                 point.lat += static_cast<float>(shift);
             return test.Source(title + std::to_string(shift) + "/" + title + ".pln", MakePln(title, 5, points));
         },
         [](auto& test, Host& host, const std::string& path) { return host.LoadPlnFile(test.user, path); },
         {"route"}},
    };
}

// Empty data folders, then the files "Harbour" and `title` of the kind, each loaded once.
void LoadFirst(LoadsOfAFileLoadedBefore& test, const LoadKind& kind, const std::string& title)
{
    for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
        for (const auto& entry : fs::directory_iterator(folder))
            fs::remove_all(entry.path());
    Host host;
    ASSERT_TRUE(kind.load(test, host, kind.file(test, "Harbour", 0.1)));
    ASSERT_TRUE(kind.load(test, host, kind.file(test, title, 0)));
}

TEST_F(LoadsOfAFileLoadedBefore, TheSameFileChosenAgainAsksAndDoesWhatTheAnswerSays)
{
    const std::vector<LoadKind> kinds = LoadKinds();
    for (const LoadKind& kind : kinds) {
        for (const int answer : {notifex::kYes, notifex::kNo, notifex::kCancel}) {
            SCOPED_TRACE(std::string(kind.what) + (answer == notifex::kYes  ? ", replace"
                                                   : answer == notifex::kNo ? ", keep both"
                                                                            : ", cancel"));
            // "Harbour" and "Trip", each loaded once; then the second file "Trip" is chosen.
            LoadFirst(*this, kind, "Trip");
            if (HasFatalFailure())
                return;
            const std::map<std::string, std::string> before = FilesOfFolders();
            const std::map<std::string, std::string> harbour = DatabaseFiles("Harbour");
            const std::string shownBefore = Shown(Lists());
            const std::string second = kind.file(*this, "Trip", 0.2);
            TakenNameAnswers answers(answer);
            {
                Host host;
                kind.load(*this, host, second);
            }

            // The question, by the program's own words, for each database of the file's name.
            ASSERT_FALSE(answers.asked.empty());
            EXPECT_EQ(answers.asked[0], "A " + kind.kinds[0] + " database with the name - \"Trip\" already exists.\n" +
                                            "Do you want to replace the existing " + kind.kinds[0] + " database?");
            EXPECT_EQ(answers.asked.size(), answer == notifex::kCancel ? 1u : kind.kinds.size());
            const std::map<std::string, std::string> after = FilesOfFolders();
            EXPECT_EQ(DatabaseFiles("Harbour"), harbour);
            if (answer == notifex::kCancel) {
                EXPECT_EQ(Changes(before, after), "");
                EXPECT_EQ(Shown(Lists()), shownBefore);
                continue;
            }
            if (answer == notifex::kNo) {
                // Both kept: "Trip" byte for byte, the file's objects in "Trip(2)".
                std::map<std::string, std::string> kept = after;
                std::erase_if(kept, [&before](const auto& file) { return !before.count(file.first); });
                EXPECT_EQ(Changes(before, kept), "");
                for (const std::string& list : kind.kinds)
                    EXPECT_EQ(ListedLines(ListFile(list, "Trip(2)")), ListedLines(ListFile(list, "Harbour"))) << list;
                continue;
            }
            // Replaced: one database "Trip" holding the file's objects (as many as the file
            // "Harbour" of the same kind gave), and nothing of the old one left behind.
            for (const std::string& list : kind.kinds) {
                EXPECT_FALSE(fs::exists(ListFile(list, "Trip(2)"))) << list;
                EXPECT_NE(after.at(ListFile(list, "Trip")), before.at(ListFile(list, "Trip"))) << list;
                EXPECT_EQ(ListedLines(ListFile(list, "Trip")), ListedLines(ListFile(list, "Harbour"))) << list;
            }
            std::map<std::string, std::string> named = DatabaseFiles("Harbour");
            named.merge(DatabaseFiles("Trip"));
            EXPECT_EQ(Changes(named, after), "");
        }
    }
}

// The list files of `kind` whose title equals `name` ignoring letter case.
std::vector<std::string> ListFilesNamed(const std::string& kind, const std::string& name)
{
    const fs::path wanted = ListFile(kind, name);
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(wanted.parent_path()))
        if (EqualsNoCase(entry.path().filename().string(), wanted.filename().string()))
            found.push_back(entry.path().string());
    return found;
}

// The objects of the database of `kind` the host opens through the library's Open command,
// choosing `name` in its list; what the list offered is kept in `offered`.
int OpenedObjects(TessalyScripted& user, const std::string& kind, const std::string& name,
                  std::vector<std::string>& offered)
{
    Lists host;
    user.picks = {name};
    const std::size_t choices = user.choices.size();
    int objects = -1;
    if (kind == "waypoint") {
        OpenDatabase(host.waypoints, "");
        objects = OpenWaypointDatabase(&host.waypoints) ? host.waypoints.GetSize() : -1;
    } else if (kind == "route") {
        OpenDatabase(host.routes, "");
        objects = OpenRoutesDatabase(&host.routes) ? host.routes.GetSize() : -1;
    } else {
        OpenDatabase(host.boundaries, "");
        objects = OpenBoundaryDatabase(&host.boundaries) ? host.boundaries.GetSize() : -1;
    }
    offered = user.choices.size() > choices ? user.choices.back().names : std::vector<std::string>{};
    return objects;
}

// "TRIP" loaded, then "Trip" and "trip", each answered to replace: the question names the
// database on disk as it is spelled there, and the one database of that name, spelled as it
// first was, holds the last file's objects - offered once by every Open list, opened from it,
// and at a next start - no list names a file that is gone, and no object file is another
// database's too.
TEST_F(LoadsOfAFileLoadedBefore, AFileNamedAsADatabaseButForLetterCaseReplacesThatDatabase)
{
    for (const LoadKind& kind : LoadKinds()) {
        SCOPED_TRACE(kind.what);
        LoadFirst(*this, kind, "TRIP");
        if (HasFatalFailure())
            return;
        double shift = 0.2;
        for (const std::string title : {"Trip", "trip"}) {
            SCOPED_TRACE(title);
            TakenNameAnswers answers(notifex::kYes);
            {
                Host host;
                EXPECT_TRUE(kind.load(*this, host, kind.file(*this, title, shift)));
            }
            shift += 0.1;
            ASSERT_EQ(answers.asked.size(), kind.kinds.size());
            for (std::size_t i = 0; i < kind.kinds.size(); ++i)
                EXPECT_EQ(answers.asked[i], "A " + kind.kinds[i] + " database with the name - \"TRIP\" already exists.\n" +
                                                "Do you want to replace the existing " + kind.kinds[i] + " database?");
        }

        const std::map<std::string, std::string> trip = DatabaseFiles("TRIP");
        const std::map<std::string, std::string> harbour = DatabaseFiles("Harbour");
        for (const auto& [path, bytes] : trip)
            EXPECT_FALSE(harbour.count(path)) << path << " is named by both databases";
        const Lists next;
        for (const std::string& list : kind.kinds) {
            SCOPED_TRACE(list);
            EXPECT_EQ(ListFilesNamed(list, "trip"), std::vector<std::string>{ListFile(list, "TRIP")});
            std::vector<std::string> lines;
            ASSERT_TRUE(ReadListFile(ListFile(list, "TRIP"), lines));
            for (const std::string& line : lines) {
                const fs::path named = line.find('/') == std::string::npos
                                           ? fs::path(ListFile(list, "TRIP")).parent_path() / line
                                           : fs::path(line);
                bool there = false;
                for (const auto& [path, bytes] : trip)
                    there = there || EqualsNoCase(fs::path(path).stem().string(), named.stem().string());
                EXPECT_TRUE(there) << line << " is gone";
            }
            const int expected = static_cast<int>(ListedLines(ListFile(list, "Harbour")));
            ASSERT_GT(expected, 0);
            std::vector<std::string> offered;
            EXPECT_EQ(OpenedObjects(user, list, "TRIP", offered), expected);
            EXPECT_EQ(std::count_if(offered.begin(), offered.end(),
                                    [](const std::string& name) { return EqualsNoCase(name, "trip"); }),
                      1);
            const int atNextStart = list == "waypoint" ? next.waypoints.GetSize()
                                    : list == "route"  ? next.routes.GetSize()
                                                       : next.boundaries.GetSize();
            const std::string named = list == "waypoint" ? next.waypoints.m_databaseName
                                      : list == "route"  ? next.routes.m_databaseName
                                                         : next.boundaries.m_databaseName;
            EXPECT_EQ(named, "TRIP");
            EXPECT_EQ(atNextStart, expected);
        }
    }
}

}  // namespace
}  // namespace tessaly
