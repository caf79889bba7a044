// A database a load names after a file whose title holds dots ("gis.osm_places_free_1.gpx",
// "27GLQKF3.igc.kml", "2024.06.15 Solent.bdy") opens again by the title it is listed under,
// with its objects, and the next start opens it too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "foundation/DataFolders.h"
#include "libs/tessaly/BoundaryExports.h"
#include "libs/tessaly/ImportTestLoads.h"
#include "libs/tessaly/ProgramDatabaseTestFiles.h"
#include "libs/tessaly/RouteExports.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/WaypointExports.h"
#include "libs/tessaly/qt/LoadDialogTestRuns.h"
#include "libs/tessaly/qt/ExchangeLoadDlgs.h"
#include "tests/support/TestSupport.h"

namespace tessaly {
namespace {

using namespace tessaly::test;

// One family's open database as a host sees it: its name and, per object, how many points.
struct Held {
    std::string name;
    std::vector<int> objects;
    bool operator==(const Held&) const = default;
    friend void PrintTo(const Held& held, std::ostream* out)
    {
        *out << "\"" << held.name << "\" with " << held.objects.size() << " objects of";
        for (const int points : held.objects)
            *out << " " << points;
        *out << " points";
    }
};

Held HeldBy(const CWaypointList& list)
{
    return {list.m_databaseName, std::vector<int>(static_cast<std::size_t>(list.GetSize()), 1)};
}

Held HeldBy(const CRouteList& list)
{
    Held held{list.m_databaseName, {}};
    for (int i = 0; i < list.GetSize(); ++i)
        held.objects.push_back(list.GetAt(i)->GetSize());
    return held;
}

Held HeldBy(const CBoundaryList& list)
{
    Held held{list.m_databaseName, {}};
    for (int i = 0; i < list.GetSize(); ++i)
        held.objects.push_back(list.GetAt(i)->GetSize());
    return held;
}

// Opens `name` through the family's Open with a host list that has no database open, then
// again (it is open now); what the host's list held after the first.
template <class List>
Held OpenTwice(TessalyScripted& user, bool (*open)(List*), const std::string& name)
{
    List list;
    user.picks = {name, name};
    user.boxes.boxes.clear();
    EXPECT_TRUE(open(&list));
    const Held held = HeldBy(list);
    EXPECT_TRUE(user.boxes.boxes.empty());
    EXPECT_FALSE(open(&list));
    EXPECT_EQ(user.boxes.boxes.size(), 1u);
    if (!user.boxes.boxes.empty())
        EXPECT_EQ(user.boxes.boxes.back().text, name + " is already open");
    EXPECT_EQ(HeldBy(list), held);
    list.RemoveAll();
    return held;
}

TEST(TessalyDatabasesNamedWithDots, EveryLoadedDatabaseOpensAgainByItsListedTitle)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
        std::filesystem::create_directories(folder);
    const std::string sources = drive.drive.folder();
    const auto source = [&sources](const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(quorl::test::WriteFileBytes(sources + name, bytes));
        return sources + name;
    };

    // The loads, each through its dialog's Load and OK or its export, as a user runs them.
    user.files = {source("gis.osm_places_free_1.gpx", Gpx(5, 1, 0.0)),
                  source("2024.06.15 Solent.gpx", Gpx(3, 0, 0.2)), source("27GLQKF3.igc.kml", Kml(4, 0.0)),
                  source("2024.06.15 Solent.bdy", ProgramBoundaryFile())};
    for (int gpx = 0; gpx < 2; ++gpx) {
        Lists lists;
        CGPX reader;
        LoadAndOk<CLoadGpxDlg>([&] { LoadGpxData(&reader, &lists.waypoints, &lists.routes); });
    }
    {
        Lists lists;
        CKML reader;
        LoadAndOk<CLoadKMLDlg>([&] { LoadKMLData(&reader, &lists.waypoints, &lists.routes, &lists.boundaries); });
    }
    ReadDatabaseBDYFile();
    ASSERT_TRUE(user.files.empty());

    struct Case {
        const char* family;
        std::string name;
        std::function<Held()> open;     // through the family's Open, with no database open
        std::function<Held()> started;  // the host's list as the next start reads it
        Held loaded;
    };
    const auto waypoints = [&user](const std::string& name) {
        return Case{"waypoints", name, [&user, name] { return OpenTwice(user, &OpenWaypointDatabase, name); },
                    [] { return HeldBy(Lists().waypoints); }, {}};
    };
    const auto routes = [&user](const std::string& name) {
        return Case{"routes", name, [&user, name] { return OpenTwice(user, &OpenRoutesDatabase, name); },
                    [] { return HeldBy(Lists().routes); }, {}};
    };
    const auto boundaries = [&user](const std::string& name) {
        return Case{"boundaries", name, [&user, name] { return OpenTwice(user, &OpenBoundaryDatabase, name); },
                    [] { return HeldBy(Lists().boundaries); }, {}};
    };
    std::vector<Case> cases = {waypoints("gis.osm_places_free_1"), waypoints("2024.06.15 Solent"),
                               routes("gis.osm_places_free_1"), routes("27GLQKF3.igc"),
                               boundaries("2024.06.15 Solent")};
    cases[0].loaded = {"gis.osm_places_free_1", {1, 1, 1, 1, 1}};
    cases[1].loaded = {"2024.06.15 Solent", {1, 1, 1}};
    cases[2].loaded = {"gis.osm_places_free_1", {3}};
    cases[3].loaded = {"27GLQKF3.igc", {4}};
    cases[4].loaded = {"2024.06.15 Solent", {3}};

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.name);
        ASSERT_EQ(user.picks.size(), 0u);
        const Held opened = c.open();
        ASSERT_FALSE(user.choices.empty());
        const std::vector<std::string>& listed = user.choices.back().names;
        EXPECT_NE(std::find(listed.begin(), listed.end(), c.name), listed.end());
        EXPECT_EQ(opened, c.loaded);
        EXPECT_EQ(c.started(), c.loaded);
    }
}

}  // namespace
}  // namespace tessaly
