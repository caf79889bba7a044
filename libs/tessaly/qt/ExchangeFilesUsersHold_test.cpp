// The library's GPX and KML imports over files as users hold them (written by earlier versions
// with their texts as held, cut off, padded with NUL bytes, damaged in the middle, with an
// entity declared or more after their end): each file chosen in the load dialog's file dialog
// through its "Load" button, the KML document as a plain file and packed as a KMZ archive. The
// dialog lists every record that ends before the damage and nothing else, and the damage is
// said once with its line.
#include "libs/tessaly/qt/ExchangeLoadDlgs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Zipper.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "overlays/ExchangeFilesUsersHold.h"
#include "overlays/Kml.h"
#include "tests/support/Utf16Text.h"

namespace tessaly {
namespace {

using namespace exchangefiles;

struct Loaded {
    std::size_t waypoints = 0, routes = 0, routePoints = 0;
    std::string lastRouteName;
    std::vector<std::string> waypointNames, routeNames;
};

// Runs `dialog` (LoadGpxData or LoadKMLData) and presses its "Load" with the file the user
// chooses; what the lists then hold, before Cancel puts them back.
template <class Dialog>
Loaded LoadThroughTheDialog(const std::function<void()>& run, CWaypointList& waypoints, CRouteList& routes)
{
    Loaded loaded;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->OnLoad();
        loaded.waypoints = static_cast<std::size_t>(waypoints.GetSize());
        loaded.routes = static_cast<std::size_t>(routes.GetSize());
        for (int w = 0; w < waypoints.GetSize(); ++w)
            loaded.waypointNames.push_back(waypoints.GetAt(w)->m_name);
        for (int r = 0; r < routes.GetSize(); ++r) {
            loaded.routePoints += static_cast<std::size_t>(routes.GetAt(r)->GetSize());
            loaded.lastRouteName = routes.GetAt(r)->m_name;
            loaded.routeNames.push_back(routes.GetAt(r)->m_name);
        }
        dialog->OnCancel();
    });
    run();
    return loaded;
}

// The file's bytes as the test writes them: as they are, or in UTF-16 of either byte order.
using Encoding = std::function<std::string(const std::string&)>;

std::string AsTheyAre(const std::string& bytes)
{
    return bytes;
}

// Every shape of the ports' GPX and KML documents (`gpxDocument`, `kmlDocument`), written as
// `encoded` says, through the load dialogs.
void LoadShapesThroughTheDialogs(const TessalyTestDrive& drive, const std::string& gpxDocument,
                                 const std::string& kmlDocument, const Encoding& encoded)
{
    TessalyScripted user;
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    const std::string folder = drive.drive.folder();

    for (const Shape& shape : Shapes(gpxDocument, false)) {
        SCOPED_TRACE("GPX " + shape.what);
        const Kept kept = KeptOfGpx(shape.bytes.substr(0, shape.before));
        const std::string path = folder + "Ports.gpx";
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, encoded(shape.bytes)));
        user.boxes.boxes.clear();
        user.files = {path};
        CGPX gpx;
        const Loaded loaded = LoadThroughTheDialog<CLoadGpxDlg>(
            [&] { LoadGpxData(&gpx, &waypoints, &routes); }, waypoints, routes);
        std::printf("[ figures  ] GPX %s: %zu of %zu waypoints, %zu of %zu routes, %zu of %zu route points\n",
                    shape.what.c_str(), loaded.waypoints, kept.waypoints, loaded.routes, kept.routes,
                    loaded.routePoints, kept.routePoints);
        EXPECT_EQ(loaded.waypoints, kept.waypoints);
        EXPECT_EQ(loaded.routes, kept.routes);
        EXPECT_EQ(loaded.routePoints, kept.routePoints);
        // Every name as it is held, whatever the file's encoding.
        for (std::size_t i = 0; i < std::min(kept.waypoints, loaded.waypointNames.size()); ++i)
            EXPECT_EQ(loaded.waypointNames[i], WaypointName(ThePorts(), i)) << "waypoint " << i;
        for (std::size_t r = 0; r < std::min(kept.routes, loaded.routeNames.size()); ++r)
            EXPECT_EQ(loaded.routeNames[r], RouteName(static_cast<int>(r))) << "route " << r;
        EXPECT_EQ(BoxesSaying(user.boxes, shape.said), shape.said.empty() ? 0 : 1);
    }

    for (const Shape& shape : Shapes(kmlDocument, true)) {
        const Kept kept = KeptOfKml(shape.bytes.substr(0, shape.before));
        const std::string document = folder + "Ports.kml";
        const std::string archive = folder + "Ports.kmz";
        ASSERT_TRUE(quorl::test::WriteFileBytes(document, encoded(shape.bytes)));
        std::filesystem::remove(archive);
        CZipper zip;
        ASSERT_TRUE(zip.OpenZip(archive));
        ASSERT_TRUE(zip.AddFileToZip(document, true));
        ASSERT_TRUE(zip.CloseZip());
        for (const std::string& path : {document, archive}) {
            SCOPED_TRACE("KML " + shape.what + " in " + path);
            user.boxes.boxes.clear();
            user.files = {path};
            CKML kml;
            const Loaded loaded = LoadThroughTheDialog<CLoadKMLDlg>(
                [&] { LoadKMLData(&kml, &waypoints, &routes, &boundaries); }, waypoints, routes);
            std::printf("[ figures  ] KML %s (%s): %zu of %zu route points\n", shape.what.c_str(),
                        path == archive ? "KMZ" : "KML", loaded.routePoints, kept.routePoints);
            // The line strings become one route, named after the last.
            EXPECT_EQ(loaded.routes, kept.routes > 0 ? 1u : 0u);
            EXPECT_EQ(loaded.routePoints, kept.routePoints);
            // Named after the last line string kept, as it is held (in lower case).
            if (kept.routes > 0)
                EXPECT_EQ(loaded.lastRouteName, Lower(RouteName(static_cast<int>(kept.routes) - 1)));
            for (std::size_t i = 0; i < std::min(kept.waypoints, kml.points.size()); ++i)
                EXPECT_EQ(kml.points[i].name, Lower(WaypointName(ThePorts(), i))) << "point " << i;
            EXPECT_EQ(kml.points.size(), kept.waypoints);
            EXPECT_EQ(BoxesSaying(user.boxes, shape.said), shape.said.empty() ? 0 : 1);
        }
    }
}

TEST(TessalyExchangeFilesUsersHold, TheLoadDialogsListEveryRecordBeforeTheDamageAndSayItOnce)
{
    const std::vector<Port> ports = Ports();
    ASSERT_EQ(ports.size(), 212u);
    TessalyTestDrive drive;
    const std::string gpxDocument = GpxAsEarlierVersionsWrote(ports, drive.drive.folder() + "Written.gpx");
    ASSERT_FALSE(gpxDocument.empty());
    LoadShapesThroughTheDialogs(drive, gpxDocument, KmlAsEarlierVersionsWrote(ports), AsTheyAre);
}

// The same files with their texts in UTF-8, as a writer that converts saves them ("&" and "<"
// still bare): each lists the names as they are held.
TEST(TessalyExchangeFilesUsersHold, UtfEightFilesListTheNamesAsHeld)
{
    TessalyTestDrive drive;
    const std::string gpxDocument = Cp1252ToUtf8(GpxAsEarlierVersionsWrote(ThePorts(), drive.drive.folder() + "Written.gpx"));
    ASSERT_NE(gpxDocument.find("<name>Rocks <Keep clear</name>"), std::string::npos);
    LoadShapesThroughTheDialogs(drive, gpxDocument, Cp1252ToUtf8(KmlAsEarlierVersionsWrote(ThePorts())), AsTheyAre);
}

// The same files in UTF-16 of either byte order behind its byte-order mark (the names in their
// own characters, "&" and "<" still bare), as programs on Windows save them: each lists what its
// UTF-8 self lists, the names as they are held, and says its damage once with the same line.
TEST(TessalyExchangeFilesUsersHold, UtfSixteenFilesListWhatTheirUtfEightSelvesList)
{
    const std::vector<Port> ports = Ports();
    ASSERT_EQ(ports.size(), 212u);
    TessalyTestDrive drive;
    const std::string gpxDocument = Cp1252ToUtf8(GpxAsEarlierVersionsWrote(ports, drive.drive.folder() + "Written.gpx"));
    ASSERT_NE(gpxDocument.find("<name>Rocks <Keep clear</name>"), std::string::npos);
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "UTF-16LE" : "UTF-16BE");
        LoadShapesThroughTheDialogs(
            drive, gpxDocument, Cp1252ToUtf8(KmlAsEarlierVersionsWrote(ports)),
            [little](const std::string& utf8) { return quorl::test::Utf16Xml(utf8, little, true); });
    }
}

}  // namespace
}  // namespace tessaly
