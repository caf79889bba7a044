// A host of the library: loads libtessaly.so with dlopen, as a host application does, checks
// that it exports exactly its declared functions and classes, and drives the route classes
// through the exported symbols on objects laid out by the shared header.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDialog>
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <set>
#include <string>

#include "foundation/RegisteredMessages.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyHostUser.h"
#include "libs/tessaly/Waypoint.h"
#include "tests/support/LibraryHost.h"
#include "tests/support/TestSupport.h"

using quorl::test::ReadFileBytes;
using quorl::test::WriteFileBytes;

namespace {

using Library = quorl::test::LoadedLibrary;
using quorl::test::ListLines;
using tessaly_host::HostApplication;


// Mangled names of the exports the host calls.
constexpr const char* kRouteListConstructor = "_ZN7tessaly10CRouteListC1Ev";
// C1 and D1 name the complete-object constructor and destructor of the Itanium C++ ABI. D1 ends
// the object without freeing its memory, which these tests need because their objects sit in
// arrays on the stack; the deleting form, D0, would pass that address to operator delete.
constexpr const char* kRouteListDestructor = "_ZN7tessaly10CRouteListD1Ev";
// The number before each name is its length, so 10CRouteList is ten characters followed by the
// member's name. The closing v means no parameters: the object itself is not part of the name, and
// the host passes it as an explicit first argument.
constexpr const char* kRouteListLoadSettings = "_ZN7tessaly10CRouteList12LoadSettingsEv";
constexpr const char* kRouteListReadDatabase = "_ZN7tessaly10CRouteList12ReadDatabaseEv";
// The parameter is spelled as the __cxx11 std::string, so host and library must be built with the
// same libstdc++ string ABI. With the other ABI the exported name would differ and the lookup
// would find nothing.
constexpr const char* kRouteListAddRoute =
    "_ZN7tessaly10CRouteList8AddRouteERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE";
constexpr const char* kRouteListRemoveAll = "_ZN7tessaly10CRouteList9RemoveAllEv";
constexpr const char* kRouteConstructor = "_ZN7tessaly6CRouteC1Ev";
constexpr const char* kRouteDestructor = "_ZN7tessaly6CRouteD1Ev";
constexpr const char* kRouteOpen = "_ZN7tessaly6CRoute4OpenERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE";
// The K after _ZN marks a const member function. Dropping const from the declaration would change
// the exported name, and the lookup would no longer match.
constexpr const char* kRouteWriteFile = "_ZNK7tessaly6CRoute9WriteFileEv";
// Rd is a double by reference, S0_ repeats that type, and dd is two doubles by value: two results
// followed by two inputs.
constexpr const char* kSetPositionFromDegrees = "_ZN7tessaly22SetPositionFromDegreesERdS0_dd";
// A free function of the namespace, not a member. In its parameter, S_ stands for the namespace
// tessaly already spelled at the start, so PNS_10CRouteListE reads as a pointer to
// tessaly::CRouteList.
constexpr const char* kCloseRoutesDatabase = "_ZN7tessaly19CloseRoutesDatabaseEPNS_10CRouteListE";
constexpr const char* kWaypointListConstructor = "_ZN7tessaly13CWaypointListC1Ev";
constexpr const char* kWaypointListDestructor = "_ZN7tessaly13CWaypointListD1Ev";
constexpr const char* kWaypointListLoadSettings = "_ZN7tessaly13CWaypointList12LoadSettingsEv";

}  // namespace

// A function added to the library has to be entered in exports.txt for this test, and also in the
// table of calls in EveryExportedFunctionComesBackWithoutItsObjects, which is compared with the
// library separately.
TEST(TessalyHost, ExportsExactlyTheDeclaredSymbols)
{
    // binutils is a build dependency: without nm the list cannot be checked, which is a failure.
    EXPECT_TRUE(quorl::test::ExpectExportsExactly(TESSALY_LIBRARY_PATH,
                                                  std::filesystem::path(QUORL_SOURCE_DIR) / "libs/tessaly/exports.txt"))
        << "nm (binutils) is not installed";
}

// Follows one route list through its life: defaults with no settings file, a route added from a
// file, the two files written as a result, and the list emptied in memory and filled again from
// disk. The steps depend on each other, since the last read needs the database file that adding
// the route produced.
TEST(TessalyHost, RouteDatabaseThroughTheLoadedLibrary)
{
    // Locals are destroyed in reverse order, so the folder declared here outlives the environment
    // settings, the loaded library and everything that uses them. Each test makes its own folder
    // and so starts with no settings or databases from another.
    quorl::test::TempDir drive;
    // The temporary folder plays the part of drive C: the checks further down look for MySettings
    // and MyData directly beneath it.
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    Library library(TESSALY_LIBRARY_PATH);
    ASSERT_TRUE(library.IsLoaded()) << dlerror();

    // A mangled name of an ordinary function does not carry the return type, and a wrong one here
    // would still resolve and then misread the result. The type given to Get must therefore be
    // kept in step with the header by hand.
    const auto construct = library.Get<void (*)(tessaly::CRouteList*)>(kRouteListConstructor);
    const auto destroy = library.Get<void (*)(tessaly::CRouteList*)>(kRouteListDestructor);
    const auto loadSettings = library.Get<bool (*)(tessaly::CRouteList*)>(kRouteListLoadSettings);
    const auto readDatabase = library.Get<bool (*)(tessaly::CRouteList*)>(kRouteListReadDatabase);
    const auto addRoute = library.Get<bool (*)(tessaly::CRouteList*, const std::string&)>(kRouteListAddRoute);
    const auto removeAll = library.Get<void (*)(tessaly::CRouteList*)>(kRouteListRemoveAll);
    const auto setPosition = library.Get<bool (*)(double&, double&, double, double)>(kSetPositionFromDegrees);
    // One check covers the whole group before any pointer is used, since calling a null function
    // pointer would crash the test program instead of failing the test.
    ASSERT_TRUE(construct && destroy && loadSettings && readDatabase && addRoute && removeAll && setPosition);

    // The results come longitude first, but the degrees go in latitude first: 50.5 is the third
    // argument and ends up in lat. Both variables start at 1.0, so a call that wrote nothing could
    // not pass the check on lat below.
    double lon = 1.0, lat = 1.0;
    // Latitude 0 with longitude 0 is answered with false. The same position on the third line of
    // Old.RTA, in the next test, yields no waypoint.
    EXPECT_FALSE(setPosition(lon, lat, 0.0, 0.0));
    EXPECT_TRUE(setPosition(lon, lat, 50.5, -1.25));
    // The result is in radians: 50.5 degrees times 0.017453292519943 is about 0.88139.
    EXPECT_DOUBLE_EQ(lat, 50.5 * 0.017453292519943);

    // The host's list object, built and destroyed by the library's own code.
    alignas(tessaly::CRouteList) unsigned char storage[sizeof(tessaly::CRouteList)];
    // The cast creates nothing; the object exists from construct to destroy. Its size and
    // alignment come from the header the host was compiled with, so the library must have been
    // built from the same layout or its constructor would write past or beside what the host
    // reads.
    auto* list = reinterpret_cast<tessaly::CRouteList*>(storage);
    construct(list);
    // The fresh folder holds no Route_List.INI, so loading reports false. The list is still usable
    // afterwards, with the default database name and -1 for no active route.
    EXPECT_FALSE(loadSettings(list));
    EXPECT_EQ(list->m_databaseName, "Routes");
    EXPECT_EQ(list->m_activeRoute, -1);

    // An RTZ route added from the host's path: the library reads and recalculates it, and the
    // host reads the result straight from the shared layout.
    const std::filesystem::path rtz = drive.path() / "Passage.rtz";
    // Both waypoints lie on the same meridian, 0.1 degree of latitude apart, so the route has a
    // single leg whose length can be checked against a known geodesic.
    ASSERT_TRUE(WriteFileBytes(rtz, "<route><routeInfo routeName=\"Passage\"/><waypoints>"
                                    "<waypoint name=\"A\"><position lat=\"50.5\" lon=\"-1.25\"/></waypoint>"
                                    "<waypoint name=\"B\"><position lat=\"50.6\" lon=\"-1.25\"/></waypoint>"
                                    "</waypoints></route>"));
    EXPECT_TRUE(addRoute(list, rtz.string()));
    ASSERT_EQ(list->GetSize(), 1);  // inline in the header: reads the shared layout
    const tessaly::CRoute* route = list->GetAt(0);
    // An assertion, not an expectation, because the following lines read through the pointer.
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->m_name, "Passage");
    ASSERT_EQ(route->GetSize(), 2);
    // The leg's length is stored with the waypoint it starts from, here A. The tolerance of 5 mm
    // separates an ellipsoid from a sphere: with a mean radius of 6371 km, 0.1 degree would give
    // about 11119.5 m, some 4.5 m too short.
    EXPECT_NEAR(route->GetAt(0).LegDistance, 11123.964655, 0.005);  // GeodSolve: 11123.964655 m
    // With two waypoints there is one leg, so the total equals that leg's distance.
    EXPECT_NEAR(route->m_totalLength, 11123.96, 0.01);
    EXPECT_EQ(route->GetAt(1).Name, "B");

    // The database and the settings went where a host expects them: the routes folder, and
    // the host program's own folder of "MySettings".
    const std::filesystem::path settings = drive.path() / "MySettings" / TESSALY_HOST_NAME / "Route_List.INI";
    // The settings file ends its lines with CR LF, while the database file checked next uses a
    // bare LF. The comparisons are on whole file contents, so a change of line ending or of the
    // spaces around the equals sign fails them.
    EXPECT_EQ(ReadFileBytes(settings), "Name = Routes\r\nActive Route = -1\r\n");
    const std::filesystem::path database = drive.path() / "MyData" / "Routes" / "Routes.RFL";
    // The database records where the route is, by full path, and not its contents. Moving the RTZ
    // file would leave this entry pointing at the old place.
    EXPECT_EQ(ReadFileBytes(database), rtz.string() + "\n");

    // Emptying the list touches memory only. The read that follows finds Routes.RFL still in place
    // and brings the one route back, taking the list from 0 to 1 again.
    removeAll(list);
    EXPECT_EQ(list->GetSize(), 0);
    EXPECT_TRUE(readDatabase(list));
    EXPECT_EQ(list->GetSize(), 1);
    removeAll(list);
    // The storage is a plain byte array, so nothing ends the object automatically when the test
    // returns. This call has to come while the library is still loaded, because the destructor's
    // code lives there.
    destroy(list);
}

// Opens a text route with an unnamed and an unusable line in it, then writes it back, which shows
// how the library tidies such a file and that it sets a properties file beside it.
TEST(TessalyHost, RouteFilesThroughTheLoadedLibrary)
{
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    Library library(TESSALY_LIBRARY_PATH);
    ASSERT_TRUE(library.IsLoaded()) << dlerror();
    const auto construct = library.Get<void (*)(tessaly::CRoute*)>(kRouteConstructor);
    const auto destroy = library.Get<void (*)(tessaly::CRoute*)>(kRouteDestructor);
    const auto open = library.Get<bool (*)(tessaly::CRoute*, const std::string&)>(kRouteOpen);
    const auto writeFile = library.Get<void (*)(const tessaly::CRoute*)>(kRouteWriteFile);
    ASSERT_TRUE(construct && destroy && open && writeFile);

    const std::filesystem::path file = drive.path() / "Old.RTA";
    // Three lines, each a different case: a full one, one without a name, and one at 0, 0. The
    // last is dropped, which leaves two waypoints, and the unnamed one is called "Wpt 2" after its
    // place in the route, counted from 1.
    ASSERT_TRUE(WriteFileBytes(file, "A, 50.5, -1.25\r\n50.6, -1.25\r\nC, 0, 0\r\n"));
    alignas(tessaly::CRoute) unsigned char storage[sizeof(tessaly::CRoute)];
    auto* route = reinterpret_cast<tessaly::CRoute*>(storage);
    construct(route);
    ASSERT_TRUE(open(route, file.string()));
    // Asserted before the names are read, since index 1 exists only when two waypoints were kept.
    ASSERT_EQ(route->GetSize(), 2);
    EXPECT_EQ(route->GetAt(1).Name, "Wpt 2");
    EXPECT_EQ(route->m_computeMode, 1);  // no properties file: the defaults
    writeFile(route);
    // The file had three lines and is now down to two: writing replaces the contents with the
    // waypoints held in memory, so the line dropped on opening is gone from disk as well.
    EXPECT_EQ(ListLines(ReadFileBytes(file)).size(), 2u);
    // The properties go into a file with the route's own name and the extension INI, in the same
    // folder. The count fixes the number of lines written, so adding or removing a property means
    // changing it here.
    EXPECT_EQ(ListLines(ReadFileBytes(drive.path() / "Old.INI")).size(), 27u);
    destroy(route);
}

// Closes a route database that has a name, an active route and an entry, then closes it a second
// time. The waypoint list afterwards repeats the check of defaults made for the route list.
TEST(TessalyHost, DatabaseExportsThroughTheLoadedLibrary)
{
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    Library library(TESSALY_LIBRARY_PATH);
    ASSERT_TRUE(library.IsLoaded()) << dlerror();
    const auto construct = library.Get<void (*)(tessaly::CRouteList*)>(kRouteListConstructor);
    const auto destroy = library.Get<void (*)(tessaly::CRouteList*)>(kRouteListDestructor);
    const auto addRoute = library.Get<bool (*)(tessaly::CRouteList*, const std::string&)>(kRouteListAddRoute);
    const auto close = library.Get<bool (*)(tessaly::CRouteList*)>(kCloseRoutesDatabase);
    ASSERT_TRUE(construct && destroy && addRoute && close);

    alignas(tessaly::CRouteList) unsigned char storage[sizeof(tessaly::CRouteList)];
    auto* list = reinterpret_cast<tessaly::CRouteList*>(storage);
    construct(list);
    // The host sets these members directly through the shared layout, without a call into the
    // library. Both values differ from the state that closing leaves behind, an empty name and -1,
    // so the checks below can see that closing really changed them.
    list->m_databaseName = "Coast";
    list->m_activeRoute = 0;
    const std::filesystem::path file = drive.path() / "Leg.RTA";
    ASSERT_TRUE(WriteFileBytes(file, "A, 50.5, -1.25\r\nB, 50.6, -1.25\r\n"));
    // Puts a route at index 0, the one m_activeRoute already names, so the list is consistent by
    // the time it is closed.
    ASSERT_TRUE(addRoute(list, file.string()));
    // Closing does three things that the next checks take in turn: it empties the list, resets the
    // active route to -1 and saves settings without a database name.
    EXPECT_TRUE(close(list));
    EXPECT_EQ(list->GetSize(), 0);
    EXPECT_EQ(list->m_activeRoute, -1);
    const std::filesystem::path settings = drive.path() / "MySettings" / TESSALY_HOST_NAME / "Route_List.INI";
    // The empty name still gets its line, with the space after the equals sign kept.
    EXPECT_EQ(ReadFileBytes(settings), "Name = \r\nActive Route = -1\r\n");
    // The first close left the name empty, so there is no open database any more and the second
    // call answers false.
    EXPECT_FALSE(close(list));
    destroy(list);

    // The waypoint list: the host's object, the library's defaults.
    const auto wptConstruct = library.Get<void (*)(tessaly::CWaypointList*)>(kWaypointListConstructor);
    const auto wptDestroy = library.Get<void (*)(tessaly::CWaypointList*)>(kWaypointListDestructor);
    const auto wptLoad = library.Get<bool (*)(tessaly::CWaypointList*)>(kWaypointListLoadSettings);
    ASSERT_TRUE(wptConstruct && wptDestroy && wptLoad);
    alignas(tessaly::CWaypointList) unsigned char wptStorage[sizeof(tessaly::CWaypointList)];
    auto* waypoints = reinterpret_cast<tessaly::CWaypointList*>(wptStorage);
    wptConstruct(waypoints);
    // As with the route list, a missing settings file gives false while the constructed object
    // holds its defaults.
    EXPECT_FALSE(wptLoad(waypoints));
    EXPECT_EQ(waypoints->m_databaseName, "Waypoints");
    EXPECT_EQ(waypoints->m_symbolSize, 2);
    wptDestroy(waypoints);
}

namespace {

// The host's window: counts the chart refresh messages the library posts it.
class RefreshCounter : public QWidget {
public:
    int refreshes = 0;

protected:
    // Overrides event() itself, so the message is seen whatever its number. Returning true marks
    // it as handled; everything else must go on to QWidget::event, which dispatches paint, show,
    // close and the other ordinary events.
    bool event(QEvent* event) override
    {
        // The message number is an unsigned integer while Qt's event type is an enumeration, so
        // the type is converted before the two are compared.
        if (static_cast<std::uint32_t>(event->type()) == UM_REFRESHT_CHART) {
            ++refreshes;
            return true;
        }
        return QWidget::event(event);
    }
};

}  // namespace

// Runs the dialog twice with the same list and window, once confirmed and once cancelled. The
// second run relies on what the first left behind: one refresh counted and route 1 active.
TEST(TessalyHost, ActivateRoutePostsTheChartRefreshToTheHostWindow)
{
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    // A QApplication must exist before any widget is constructed, and both the counter window
    // below and the library's dialog are widgets. Repeated calls return the same object.
    HostApplication();
    Library library(TESSALY_LIBRARY_PATH);
    ASSERT_TRUE(library.IsLoaded()) << dlerror();
    using Activate = bool (*)(QWidget*, tessaly::CRouteList*, tessaly::CWaypointList*);
    // QWidget is outside the namespace, hence the plain P7QWidget, while the two lists carry the
    // namespace reference S_. The window is the first argument, the routes the second and the
    // waypoints the third.
    const auto activate = library.Get<Activate>(
        "_ZN7tessaly13ActivateRouteEP7QWidgetPNS_10CRouteListEPNS_13CWaypointListE");
    const auto construct = library.Get<void (*)(tessaly::CRouteList*)>(kRouteListConstructor);
    const auto destroy = library.Get<void (*)(tessaly::CRouteList*)>(kRouteListDestructor);
    const auto addRoute = library.Get<bool (*)(tessaly::CRouteList*, const std::string&)>(kRouteListAddRoute);
    const auto removeAll = library.Get<void (*)(tessaly::CRouteList*)>(kRouteListRemoveAll);
    ASSERT_TRUE(activate && construct && destroy && addRoute && removeAll);

    alignas(tessaly::CRouteList) unsigned char storage[sizeof(tessaly::CRouteList)];
    auto* list = reinterpret_cast<tessaly::CRouteList*>(storage);
    construct(list);
    // The order of adding is the order of the rows: North becomes index 0 and South index 1. The
    // user picks South so that the result, 1, differs from both the initial -1 and a first row
    // taken by default.
    for (const char* name : {"North", "South"}) {
        const std::filesystem::path rtz = drive.path() / (std::string(name) + ".rtz");
        ASSERT_TRUE(WriteFileBytes(rtz, std::string("<route><routeInfo routeName=\"") + name +
                                            "\"/><waypoints>"
                                            "<waypoint name=\"A\"><position lat=\"50.5\" lon=\"-1.25\"/></waypoint>"
                                            "<waypoint name=\"B\"><position lat=\"50.6\" lon=\"-1.25\"/></waypoint>"
                                            "</waypoints></route>"));
        ASSERT_TRUE(addRoute(list, rtz.string()));
    }

    // The user picks the second route and presses OK; then, in a second run, cancels.
    auto pickSecondAndOk = [] {
        // This runs inside the event loop of the dialog, while activate() is still waiting, so the
        // active modal widget is the dialog just opened. An assertion that fails here leaves the
        // lambda, not the test around it.
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Activate Route");
        // The controls are found by object name, and those names are numbers: 7101 is the list of
        // routes, 1 the OK button and 2 the Cancel button used in the second run.
        auto* view = dialog->findChild<QAbstractItemView*>("7101");
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->model()->rowCount(), 2);
        // ClearAndSelect removes any selection the dialog made on opening, so row 1 is the only
        // one left; Rows widens the single cell to its whole row.
        view->selectionModel()->select(view->model()->index(1, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // click() runs the button's handlers before it returns, so the dialog has its answer by
        // the time this lambda ends.
        dialog->findChild<QPushButton*>("1")->click();
    };
    RefreshCounter host;
    // Must be queued before the call, because activate() does not return until the dialog is
    // closed. The zero delay means the lambda runs as soon as the dialog's own event loop starts
    // turning.
    QTimer::singleShot(0, pickSecondAndOk);
    // No waypoint list is given, and activating a route succeeds without one.
    EXPECT_TRUE(activate(&host, list, nullptr));
    EXPECT_EQ(list->m_activeRoute, 1);
    // The refresh is posted to the window's queue, not delivered during the call. With the
    // dialog's loop over, the queue has to be worked off here before the count can be relied on.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.refreshes, 1);

    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("2")->click(); });
    EXPECT_FALSE(activate(&host, list, nullptr));
    // Needed here as well, although nothing is expected: a refresh posted by mistake would still
    // be waiting in the queue, and the count would read 1 without having proved anything.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.refreshes, 1);
    // Cancelling leaves the earlier choice in force; it does not fall back to -1.
    EXPECT_EQ(list->m_activeRoute, 1);

    removeAll(list);
    destroy(list);
}

// Looks up the waypoint and boundary exports, then drives those that work without asking the user.
// The boundary list goes from empty to saved to closed, and the waypoint list is closed in vain
// and then saved under a new name.
TEST(TessalyHost, WaypointAndBoundaryDatabaseExportsThroughTheLoadedLibrary)
{
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    Library library(TESSALY_LIBRARY_PATH);
    ASSERT_TRUE(library.IsLoaded()) << dlerror();

    // Every export of the two families resolves by its name and argument types; those that
    // ask the user are driven with scripted answers by the library's own tests.
    for (const char* name : {"_ZN7tessaly19NewWaypointDatabaseEPNS_13CWaypointListE",
                             "_ZN7tessaly20OpenWaypointDatabaseEPNS_13CWaypointListE",
                             "_ZN7tessaly22DeleteWaypointDatabaseEv", "_ZN7tessaly19ReadWaypointWPTFileEv",
                             "_ZN7tessaly15LoadSolentMarksEPNS_13CWaypointListE",
                             "_ZN7tessaly25ExtractWaypointsFromRouteEPNS_13CWaypointListEP6CDatum",
                             "_ZN7tessaly13CWaypointList4SwapEii", "_ZN7tessaly16EditBoundaryMarkEPNS_6WptDefE",
                             "_ZN7tessaly19AddWaypointsToRouteEPNS_6CRouteE", "_ZN7tessaly14SelectWaypointEPNS_13CWaypointListEP6CDatum",
                             "_ZN7tessaly15ImportWaypointsEPNS_13CWaypointListE",
                             "_ZN7tessaly9CBoundary8InsertAtEiRKNS_6WptDefE", "_ZN7tessaly9CBoundary8RemoveAtEi", "_ZN7tessaly16EditWaypointListEPNS_13CWaypointListEP6CDatum", "_ZN7tessaly12EditWaypointEPNS_9CWaypointEbbP6CDatumPi", "_ZN7tessaly16EditBoundaryListEPNS_13CBoundaryListEb", "_ZN7tessaly12EditBoundaryEPNS_9CBoundaryEb", "_ZN7tessaly11AddBoundaryEPNS_13CBoundaryListEb", "_ZN7tessaly9CBoundary9SetColourEj",
                             "_ZN7tessaly16ActivateWaypointEP7QWidgetPNS_13CWaypointListEPNS_10CRouteListE",
                             "_ZN7tessaly21ActivateRouteWaypointEP7QWidgetPNS_13CWaypointListEPNS_10CRouteListE",
                             "_ZN7tessaly19NewBoundaryDatabaseEPNS_13CBoundaryListE",
                             "_ZN7tessaly20OpenBoundaryDatabaseEPNS_13CBoundaryListE",
                             "_ZN7tessaly19ReadDatabaseBDYFileEv", "_ZN7tessaly14AppendBoundaryEPNS_13CBoundaryListE",
                             "_ZN7tessaly14SaveBoundaryAsEPNS_13CBoundaryListE",
                             "_ZN7tessaly18DeleteBoundaryListEPNS_13CBoundaryListE"})
        EXPECT_NE(library.Get<void (*)()>(name), nullptr) << name;

    using BoundaryListCall = void (*)(tessaly::CBoundaryList*);
    // The three calls that take a list and return nothing share one type, as does adding by mouse;
    // those with an answer or other arguments are typed one by one below.
    const auto construct = library.Get<BoundaryListCall>("_ZN7tessaly13CBoundaryListC1Ev");
    const auto destroy = library.Get<BoundaryListCall>("_ZN7tessaly13CBoundaryListD1Ev");
    const auto removeAll = library.Get<BoundaryListCall>("_ZN7tessaly13CBoundaryList9RemoveAllEv");
    const auto addByMouse = library.Get<BoundaryListCall>("_ZN7tessaly18AddBoundaryByMouseEPNS_13CBoundaryListE");
    const auto available = library.Get<bool (*)()>("_ZN7tessaly26BoundaryListFilesAvailableEv");
    // PKc in the name is the const char* holding the database name. It comes before the list here,
    // while the matching waypoint function takes the list alone and finds a name itself.
    const auto saveAs =
        library.Get<bool (*)(const char*, tessaly::CBoundaryList*)>("_ZN7tessaly22SaveBoundaryDatabaseAsEPKcPNS_13CBoundaryListE");
    const auto close = library.Get<bool (*)(tessaly::CBoundaryList*)>("_ZN7tessaly21CloseBoundaryDatabaseEPNS_13CBoundaryListE");
    ASSERT_TRUE(construct && destroy && removeAll && addByMouse && available && saveAs && close);

    alignas(tessaly::CBoundaryList) unsigned char storage[sizeof(tessaly::CBoundaryList)];
    auto* boundaries = reinterpret_cast<tessaly::CBoundaryList*>(storage);
    construct(boundaries);
    // With a fresh folder there is no list file yet. The same question is asked again after
    // saving, when the answer must have changed to true.
    EXPECT_FALSE(available());
    // A list that was just constructed has no open database, so there is nothing to close; once it
    // is saved as Coast below, the same call returns true.
    EXPECT_FALSE(close(boundaries));
    // Needs no mouse and no window here: the call itself adds one boundary, names it BOUNDARY1 and
    // makes it the current one at index 0.
    addByMouse(boundaries);
    ASSERT_EQ(boundaries->GetSize(), 1);
    EXPECT_EQ(boundaries->GetAt(0)->m_fileTitle, "BOUNDARY1");
    EXPECT_EQ(boundaries->m_currentBoundary, 0);
    EXPECT_TRUE(saveAs("Coast", boundaries));
    EXPECT_TRUE(available());
    const std::filesystem::path folder = drive.path() / "MyData" / "Boundaries";
    // The list file holds the boundary's title alone, without folder or extension, unlike the
    // route database, which stores full paths.
    EXPECT_EQ(ReadFileBytes(folder / "Coast.BDL"), "BOUNDARY1\n");
    EXPECT_TRUE(close(boundaries));
    // Closing clears the database name, the same mark of a closed database that the route list
    // uses.
    EXPECT_EQ(boundaries->m_databaseName, "");
    removeAll(boundaries);
    destroy(boundaries);

    using WaypointListCall = void (*)(tessaly::CWaypointList*);
    const auto wptConstruct = library.Get<WaypointListCall>(kWaypointListConstructor);
    const auto wptDestroy = library.Get<WaypointListCall>(kWaypointListDestructor);
    const auto wptSaveAs = library.Get<bool (*)(tessaly::CWaypointList*)>("_ZN7tessaly22SaveWaypointDatabaseAsEPNS_13CWaypointListE");
    // The exported name is spelled DataBase, with a capital B, unlike its neighbours. Symbol names
    // are case-sensitive, so the spelling has to stay as it is.
    const auto wptClose = library.Get<bool (*)(tessaly::CWaypointList*)>("_ZN7tessaly21CloseWaypointDataBaseEPNS_13CWaypointListE");
    const auto wptCsv = library.Get<bool (*)(tessaly::CWaypointList*)>("_ZN7tessaly11ExportToCSVEPNS_13CWaypointListE");
    ASSERT_TRUE(wptConstruct && wptDestroy && wptSaveAs && wptClose && wptCsv);
    alignas(tessaly::CWaypointList) unsigned char wptStorage[sizeof(tessaly::CWaypointList)];
    auto* waypoints = reinterpret_cast<tessaly::CWaypointList*>(wptStorage);
    wptConstruct(waypoints);
    // A name set by the host alone: the list has no waypoints and nothing has been saved under it.
    // Closing is refused in this state and must leave the name as it was.
    waypoints->m_databaseName = "Harbour";
    EXPECT_FALSE(wptClose(waypoints));
    EXPECT_EQ(waypoints->m_databaseName, "Harbour");
    EXPECT_TRUE(wptSaveAs(waypoints));
    // Saving picks a new name of its own, WDB1, and puts it in place of Harbour. The list's name
    // then matches the file just written, WDB1.WPL.
    EXPECT_EQ(waypoints->m_databaseName, "WDB1");
    EXPECT_TRUE(std::filesystem::exists(drive.path() / "MyData" / "Waypoints" / "WDB1.WPL"));
    wptDestroy(waypoints);
}


// Every exported function, called once through the loaded library the way a host without the
// objects would call it: with no list, no route and no answers. Each must come back without a
// crash; any window one shows is closed at once, as a user pressing Escape would.
TEST(TessalyHost, EveryExportedFunctionComesBackWithoutItsObjects)
{
    quorl::test::TempDir drive;
    quorl::test::ScopedEnv c{"QUORL_DRIVE_C", drive.path().c_str()};
    quorl::test::ScopedEnv d{"QUORL_DRIVE_D", nullptr};
    quorl::test::ScopedEnv e{"QUORL_DRIVE_E", nullptr};
    HostApplication();
    Library library(TESSALY_LIBRARY_PATH);
    ASSERT_TRUE(library.IsLoaded()) << dlerror();

    int closed = 0;
    QTimer closer;
    // A repeating timer, because one call may open several windows in turn. It fires while a
    // window runs its own event loop, which is what lets a blocked call return; reject() ends a
    // dialog as cancelled, and other modal windows are simply closed.
    QObject::connect(&closer, &QTimer::timeout, [&closed] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            ++closed;
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            else
                window->close();
        }
    });
    // Started before the first call, since a function that opens a window would otherwise wait for
    // an answer forever. Each tick dismisses at most one window, so nested ones go from the top
    // down.
    closer.start(20);

    // Each row pairs a symbol with a lambda that casts the address back to a callable type;
    // without captures, the lambdas convert to plain function pointers. Object pointers can all be
    // void* because only null is passed, and a small result such as bool may be ignored. A
    // std::string is different: returned or passed by value it travels through a hidden address,
    // so MakeNewBoundaryName and OpenGPX must be cast with that type spelled out.
    const std::pair<const char*, void (*)(void*)> calls[] = {
        {"_ZN7tessaly10MergeRouteEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // MergeRoute
        {"_ZN7tessaly11AddBoundaryEPNS_13CBoundaryListEb", [](void* f) { reinterpret_cast<void (*)(void*, bool)>(f)(nullptr, false); }},  // AddBoundary
        {"_ZN7tessaly11ExportToCSVEPNS_13CWaypointListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // ExportToCSV
        {"_ZN7tessaly11ExportToCSVEPNS_6CRouteE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // ExportToCSV
        {"_ZN7tessaly11LoadGpxDataEP4CGPXPNS_13CWaypointListEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*, void*, void*)>(f)(nullptr, nullptr, nullptr); }},  // LoadGpxData
        {"_ZN7tessaly11LoadKMLDataEP4CKMLPNS_13CWaypointListEPNS_10CRouteListEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*, void*, void*, void*)>(f)(nullptr, nullptr, nullptr, nullptr); }},  // LoadKMLData
        {"_ZN7tessaly11LoadPLNFileEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // LoadPLNFile
        {"_ZN7tessaly11LoadRTEFileEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // LoadRTEFile
        {"_ZN7tessaly11LoadRTZFileEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // LoadRTZFile
        {"_ZN7tessaly11RemoveRouteEPNS_10CRouteListEPSt6vectorIjSaIjEE", [](void* f) { reinterpret_cast<void (*)(void*, void*)>(f)(nullptr, nullptr); }},  // RemoveRoute
        {"_ZN7tessaly12EditBoundaryEPNS_9CBoundaryEb", [](void* f) { reinterpret_cast<void (*)(void*, bool)>(f)(nullptr, false); }},  // EditBoundary
        {"_ZN7tessaly12EditWaypointEPNS_9CWaypointEbbP6CDatumPi", [](void* f) { reinterpret_cast<void (*)(void*, bool, bool, void*, void*)>(f)(nullptr, false, false, nullptr, nullptr); }},  // EditWaypoint
        {"_ZN7tessaly12NewRouteFileEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // NewRouteFile
        {"_ZN7tessaly13ActivateRouteEP7QWidgetPNS_10CRouteListEPNS_13CWaypointListE", [](void* f) { reinterpret_cast<void (*)(void*, void*, void*)>(f)(nullptr, nullptr, nullptr); }},  // ActivateRoute
        {"_ZN7tessaly13EditRouteListEPNS_10CRouteListEP6CDatumP7CMagVarP16CMagHdgDevnGraphP6CNP159P13CTidalDiamond", [](void* f) { reinterpret_cast<void (*)(void*, void*, void*, void*, void*, void*)>(f)(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }},  // EditRouteList
        {"_ZN7tessaly13ExportGPXFileEPNS_13CWaypointListEPNS_10CRouteListEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*, void*, void*)>(f)(nullptr, nullptr, nullptr); }},  // ExportGPXFile
        {"_ZN7tessaly14AppendBoundaryEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // AppendBoundary
        {"_ZN7tessaly14ExportOLEXFileEPNS_13CWaypointListEPNS_10CRouteListEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*, void*, void*)>(f)(nullptr, nullptr, nullptr); }},  // ExportOLEXFile
        {"_ZN7tessaly14ImportBoundaryEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // ImportBoundary
        {"_ZN7tessaly14SaveBoundaryAsEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // SaveBoundaryAs
        {"_ZN7tessaly14SelectWaypointEPNS_13CWaypointListEP6CDatum", [](void* f) { reinterpret_cast<void (*)(void*, void*)>(f)(nullptr, nullptr); }},  // SelectWaypoint
        {"_ZN7tessaly15ImportShapeFileEPNS_13CWaypointListEPNS_10CRouteListEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*, void*, void*)>(f)(nullptr, nullptr, nullptr); }},  // ImportShapeFile
        {"_ZN7tessaly15ImportWaypointsEPNS_13CWaypointListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // ImportWaypoints
        {"_ZN7tessaly15LoadSolentMarksEPNS_13CWaypointListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // LoadSolentMarks
        {"_ZN7tessaly16ActivateWaypointEP7QWidgetPNS_13CWaypointListEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*, void*, void*)>(f)(nullptr, nullptr, nullptr); }},  // ActivateWaypoint
        {"_ZN7tessaly16AddRouteDatabaseEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // AddRouteDatabase
        {"_ZN7tessaly16EditBoundaryListEPNS_13CBoundaryListEb", [](void* f) { reinterpret_cast<void (*)(void*, bool)>(f)(nullptr, false); }},  // EditBoundaryList
        {"_ZN7tessaly16EditBoundaryMarkEPNS_6WptDefE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // EditBoundaryMark
        {"_ZN7tessaly16EditWaypointListEPNS_13CWaypointListEP6CDatum", [](void* f) { reinterpret_cast<void (*)(void*, void*)>(f)(nullptr, nullptr); }},  // EditWaypointList
        {"_ZN7tessaly16NewRouteDatabaseEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // NewRouteDatabase
        {"_ZN7tessaly18AddBoundaryByMouseEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // AddBoundaryByMouse
        {"_ZN7tessaly18DeleteBoundaryListEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // DeleteBoundaryList
        {"_ZN7tessaly18ImportRouteFromCSVEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // ImportRouteFromCSV
        {"_ZN7tessaly18OpenRoutesDatabaseEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // OpenRoutesDatabase
        {"_ZN7tessaly19AddWaypointsToRouteEPNS_6CRouteE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // AddWaypointsToRoute
        {"_ZN7tessaly19CloseRoutesDatabaseEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // CloseRoutesDatabase
        {"_ZN7tessaly19MakeNewBoundaryNameB5cxx11Ev", [](void* f) { reinterpret_cast<std::string (*)()>(f)(); }},  // MakeNewBoundaryName
        {"_ZN7tessaly19NewBoundaryDatabaseEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // NewBoundaryDatabase
        {"_ZN7tessaly19NewWaypointDatabaseEPNS_13CWaypointListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // NewWaypointDatabase
        {"_ZN7tessaly19ReadDatabaseBDYFileEv", [](void* f) { reinterpret_cast<void (*)()>(f)(); }},  // ReadDatabaseBDYFile
        {"_ZN7tessaly19ReadWaypointWPTFileEv", [](void* f) { reinterpret_cast<void (*)()>(f)(); }},  // ReadWaypointWPTFile
        {"_ZN7tessaly20OpenBoundaryDatabaseEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // OpenBoundaryDatabase
        {"_ZN7tessaly20OpenWaypointDatabaseEPNS_13CWaypointListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // OpenWaypointDatabase
        {"_ZN7tessaly21ActivateRouteWaypointEP7QWidgetPNS_13CWaypointListEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*, void*, void*)>(f)(nullptr, nullptr, nullptr); }},  // ActivateRouteWaypoint
        {"_ZN7tessaly21CloseBoundaryDatabaseEPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // CloseBoundaryDatabase
        {"_ZN7tessaly21CloseWaypointDataBaseEPNS_13CWaypointListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // CloseWaypointDataBase
        {"_ZN7tessaly22DeleteWaypointDatabaseEv", [](void* f) { reinterpret_cast<void (*)()>(f)(); }},  // DeleteWaypointDatabase
        {"_ZN7tessaly22SaveBoundaryDatabaseAsEPKcPNS_13CBoundaryListE", [](void* f) { reinterpret_cast<void (*)(const char*, void*)>(f)("Probe", nullptr); }},  // SaveBoundaryDatabaseAs
        {"_ZN7tessaly22SaveWaypointDatabaseAsEPNS_13CWaypointListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // SaveWaypointDatabaseAs
        {"_ZN7tessaly22SetPositionFromDegreesERdS0_dd", [](void* f) { double lon = 0.0, lat = 0.0; reinterpret_cast<bool (*)(double&, double&, double, double)>(f)(lon, lat, 0.0, 0.0); }},  // SetPositionFromDegrees
        {"_ZN7tessaly25ExtractWaypointsFromRouteEPNS_13CWaypointListEP6CDatum", [](void* f) { reinterpret_cast<void (*)(void*, void*)>(f)(nullptr, nullptr); }},  // ExtractWaypointsFromRoute
        {"_ZN7tessaly26BoundaryListFilesAvailableEv", [](void* f) { reinterpret_cast<void (*)()>(f)(); }},  // BoundaryListFilesAvailable
        {"_ZN7tessaly7GPXLoadEPNS_12CGPXFileListE", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // GPXLoad
        {"_ZN7tessaly7KMLLoadEP12CKMLFileList", [](void* f) { reinterpret_cast<void (*)(void*)>(f)(nullptr); }},  // KMLLoad
        {"_ZN7tessaly7OpenGPXENSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEP4CGPXPNS_13CWaypointListEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(std::string, void*, void*, void*)>(f)(std::string(), nullptr, nullptr, nullptr); }},  // OpenGPX
        {"_ZN7tessaly8CloseGPXEP4CGPXPNS_13CWaypointListEPNS_10CRouteListE", [](void* f) { reinterpret_cast<void (*)(void*, void*, void*)>(f)(nullptr, nullptr, nullptr); }},  // CloseGPX
        {"_ZN7tessaly9EditRouteEPNS_6CRouteEP6CDatumP7CMagVarP16CMagHdgDevnGraphP6CNP159P13CTidalDiamond", [](void* f) { reinterpret_cast<void (*)(void*, void*, void*, void*, void*, void*)>(f)(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); }},  // EditRoute
    };
    std::set<std::string> called;
    for (const auto& [name, call] : calls) {
        // Adds the symbol to every failure reported within this turn of the loop, including one
        // raised inside the call, which would otherwise not say which function was running.
        SCOPED_TRACE(name);
        void* function = library.Get<void*>(name);
        ASSERT_NE(function, nullptr);
        // Returning at all is the result being checked; what the function answers is not looked
        // at.
        call(function);
        called.insert(name);
    }
    // This one is found by its plain name, so it has C linkage, and it is called apart from the
    // table because its text is compared.
    const auto version = library.Get<const char* (*)()>("TessalyLibraryVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version(), "1.0.0.0");
    // Entered by hand, as it has no row in the table but does appear among the exports.
    called.insert("TessalyLibraryVersion");

    // Every exported function of the library is in the table (its classes' members are
    // driven by the tests above and by the library's own tests).
    const std::set<std::string> exported = tessaly_host::ExportedFunctions(TESSALY_LIBRARY_PATH);
    // Members are filtered out by what follows the first name: in _ZN7tessaly10CRouteListC1Ev the
    // ten characters are followed by C, so it is skipped, while
    // _ZN7tessaly19MakeNewBoundaryNameB5cxx11Ev continues with B, an ABI tag, and counts as a
    // function.
    for (const std::string& symbol : exported)
        EXPECT_TRUE(called.count(symbol)) << "exported function never called: " << symbol;
    // The extra one is TessalyLibraryVersion. The loop above finds exports without a row; the
    // count finds the reverse, such as a row entered twice or a symbol the filter does not report.
    // It also fails when the set is empty, in which case the loop has nothing to check.
    EXPECT_EQ(exported.size(), std::size(calls) + 1);
}
