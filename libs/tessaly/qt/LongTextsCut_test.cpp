// GPX and KML files one of whose texts runs past what a text may hold (a waypoint's note of
// 100 KiB, a placemark's name as long), taken in as a host takes them: the exports LoadGpxData
// and LoadKMLData, the file chosen through the dialog's "Load". Every record is read, the long
// text is cut at its bound, and the cut is said once, naming the file and the text.
#include "libs/tessaly/qt/ExchangeLoadDlgs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstddef>

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/Zipper.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/RouteList.h"
#include "libs/tessaly/TessalyScripted.h"
#include "libs/tessaly/TessalyTestDrive.h"
#include "libs/tessaly/Waypoint.h"
#include "overlays/LongTextsForTests.h"
#include "tests/support/TestSupport.h"

namespace tessaly {
namespace {

// Runs a load dialog's export and presses "Load" (the file answered by the test's user); `look`
// sees what the lists then hold, before Cancel puts them back.
template <class Dialog>
void LoadThroughTheDialog(const std::function<void()>& run, const std::function<void()>& look)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        dialog->OnLoad();
        look();
        dialog->OnCancel();
    });
    run();
    EXPECT_TRUE(shown);
}

// Loads the GPX file at `path` through the dialog's "Load", the file answered by `user`; `look`
// sees the waypoints read, before Cancel puts the lists back.
void LoadGpxThroughTheDialog(TessalyScripted& user, const std::string& path,
                             const std::function<void(CWaypointList&)>& look)
{
    user.files = {path};
    CGPX gpx;
    CWaypointList waypoints;
    CRouteList routes;
    LoadThroughTheDialog<CLoadGpxDlg>([&] { LoadGpxData(&gpx, &waypoints, &routes); }, [&] { look(waypoints); });
    waypoints.RemoveAll();
    routes.RemoveAll();
}

// The same for the KML or KMZ file at `path`, read into `kml`; `look` sees the routes read.
void LoadKmlThroughTheDialog(TessalyScripted& user, const std::string& path, CKML& kml,
                             const std::function<void(CRouteList&)>& look)
{
    user.files = {path};
    CWaypointList waypoints;
    CRouteList routes;
    CBoundaryList boundaries;
    LoadThroughTheDialog<CLoadKMLDlg>([&] { LoadKMLData(&kml, &waypoints, &routes, &boundaries); },
                                      [&] { look(routes); });
    waypoints.RemoveAll();
    routes.RemoveAll();
}

int BoxesNaming(const notifex::RecordingSink& sink, const std::string& path)
{
    int n = 0;
    for (const auto& box : sink.boxes)
        n += box.text.find(path) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace

TEST(TessalyLongTextsCut, AGpxWaypointsLongDescriptionIsCutAndSaidAndEveryWaypointRead)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    const std::string path = drive.drive.folder() + "Notes.gpx";
    ASSERT_TRUE(quorl::test::WriteFileBytes(path, longtexts::GpxWithALongDescription()));
    LoadGpxThroughTheDialog(user, path, [](CWaypointList& waypoints) {
        ASSERT_EQ(waypoints.GetSize(), 3);
        for (int i = 0; i < waypoints.GetSize(); ++i)
            EXPECT_EQ(waypoints.GetAt(i)->m_name, longtexts::kNames[i]);
        EXPECT_EQ(waypoints.GetAt(1)->m_description, longtexts::CutDescription());
        EXPECT_EQ(waypoints.GetAt(2)->m_description, "Quay");
    });
    EXPECT_EQ(BoxesNaming(user.boxes, path), 1);
    ASSERT_FALSE(user.boxes.boxes.empty());
    EXPECT_EQ(user.boxes.boxes.front().text, longtexts::CutSaid(path));
}

TEST(TessalyLongTextsCut, AKmlPlacemarksLongNameIsCutAndSaidAndEveryPlacemarkRead)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    const std::string folder = drive.drive.folder();
    const std::string document = folder + "doc.kml";
    const std::string archive = folder + "Fjords.kmz";
    ASSERT_TRUE(quorl::test::WriteFileBytes(
        document, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n"
                  "<Placemark><name>" +
                      std::string(100 << 10, 'x') +
                      "</name><Point><coordinates>6.15,62.47</coordinates></Point></Placemark>\n"
                      "<Placemark><name>Passage</name><LineString><coordinates>6.15,62.47 14.40,67.28 "
                      "18.96,69.65</coordinates></LineString></Placemark>\n"
                      "</Document></kml>\n"));
    CZipper zip;
    ASSERT_TRUE(zip.OpenZip(archive));
    ASSERT_TRUE(zip.AddFileToZip(document, true));
    ASSERT_TRUE(zip.CloseZip());

    struct Case {
        std::string path;
        std::string said;
    };
    const std::string cut = "a placemark's name at line 3 is longer than 64 KiB: its first 64 KiB are kept.";
    const Case cases[] = {
        {document, "The KML file \"" + document + "\": " + cut},
        {archive, "The KMZ archive \"" + archive + "\" is shown with texts cut at their bound:\nThe entry \"doc.kml\": " + cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        user.boxes.boxes.clear();
        CKML kml;
        LoadKmlThroughTheDialog(user, c.path, kml, [](CRouteList& routes) {
            ASSERT_EQ(routes.GetSize(), 1);
            EXPECT_EQ(routes.GetAt(0)->GetSize(), 3);
            EXPECT_EQ(routes.GetAt(0)->m_name, "passage");
        });
        ASSERT_EQ(kml.points.size(), 1u);
        EXPECT_EQ(kml.points[0].name, std::string(64 << 10, 'x'));
        EXPECT_EQ(BoxesNaming(user.boxes, c.path), 1);
        ASSERT_FALSE(user.boxes.boxes.empty());
        EXPECT_EQ(user.boxes.boxes.front().text, c.said);
    }
}

// A description whose bound falls inside a character, however the character comes (a
// reference, UTF-8 bytes, a CDATA section across the bound): the waypoint keeps exactly the
// description's beginning of whole characters within 64 KiB, nothing after the cut, and the
// cut is said; a description that ends at the bound is whole and not said.
TEST(TessalyLongTextsCut, ADescriptionCutAtItsBoundKeepsExactlyItsBeginning)
{
    constexpr std::size_t kBound = 64 << 10;
    struct Case {
        const char* what;
        std::string description;  // as written in the file
        std::string kept;         // as the waypoint holds it
        bool said;
    };
    const Case cases[] = {
        {"a reference across the bound", std::string(kBound - 2, 'x') + "&#8364;tail", std::string(kBound - 2, 'x'), true},
        {"a reference ending at the bound", std::string(kBound - 3, 'x') + "&#8364;", std::string(kBound - 3, 'x') + "\x80",
         false},
        {"a character of UTF-8 across the bound", std::string(kBound - 1, 'x') + "\xC3\x98tail", std::string(kBound - 1, 'x'),
         true},
        {"a CDATA section across the bound", std::string(kBound - 3, 'x') + "<![CDATA[ab<c>d]]>tail",
         std::string(kBound - 3, 'x') + "ab<", true},
        {"a CDATA section, then a reference past the bound",
         std::string(kBound - 4, 'x') + "<![CDATA[abcd]]>&#8364;", std::string(kBound - 4, 'x') + "abcd", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TessalyTestDrive drive;
        TessalyScripted user;
        const std::string path = drive.drive.folder() + "Cut.gpx";
        ASSERT_TRUE(quorl::test::WriteFileBytes(
            path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
                  "<wpt lat=\"62.47\" lon=\"6.15\"><name>Cut</name>\n<desc>" +
                      c.description +
                      "</desc></wpt>\n<wpt lat=\"67.28\" lon=\"14.40\"><name>After</name></wpt>\n</gpx>\n"));
        LoadGpxThroughTheDialog(user, path, [&c](CWaypointList& waypoints) {
            ASSERT_EQ(waypoints.GetSize(), 2);
            const std::string& kept = waypoints.GetAt(0)->m_description;
            EXPECT_EQ(kept.size(), c.kept.size());
            EXPECT_TRUE(kept == c.kept) << "ends in \"" << kept.substr(kept.size() - std::min<std::size_t>(8, kept.size()))
                                        << "\"";
            EXPECT_EQ(waypoints.GetAt(1)->m_name, "After");
        });
        const std::string said = path + ": a waypoint's description at line 4 is longer than 64 KiB: its first 64 KiB are kept.";
        int cuts = 0;
        std::string all;
        for (const auto& box : user.boxes.boxes) {
            cuts += box.text == said ? 1 : 0;
            all += box.text + "\n";
        }
        EXPECT_EQ(cuts, c.said ? 1 : 0) << all;
    }
}

// A description and a name of plain text and a CDATA section read whole through the GPX and
// the KML loads.
TEST(TessalyLongTextsCut, TextsOfPlainTextAndCdataReadWhole)
{
    TessalyTestDrive drive;
    TessalyScripted user;
    const std::string gpxPath = drive.drive.folder() + "Marks.gpx";
    ASSERT_TRUE(quorl::test::WriteFileBytes(
        gpxPath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"t\">\n"
                 "<wpt lat=\"51.68\" lon=\"-5.17\"><name>Bar <![CDATA[& Buoy]]></name>"
                 "<desc>Depth <![CDATA[<5m]]> at LW</desc></wpt>\n</gpx>\n"));
    LoadGpxThroughTheDialog(user, gpxPath, [](CWaypointList& waypoints) {
        ASSERT_EQ(waypoints.GetSize(), 1);
        EXPECT_EQ(waypoints.GetAt(0)->m_name, "Bar & Buoy");
        EXPECT_EQ(waypoints.GetAt(0)->m_description, "Depth <5m at LW");
    });

    const std::string kmlPath = drive.drive.folder() + "Passage.kml";
    ASSERT_TRUE(quorl::test::WriteFileBytes(
        kmlPath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>\n"
                 "<Placemark><name>Inner <![CDATA[<Sound>]]> passage</name><LineString><coordinates>6.15,62.47 "
                 "14.40,67.28</coordinates></LineString></Placemark>\n</Document></kml>\n"));
    CKML kml;
    LoadKmlThroughTheDialog(user, kmlPath, kml, [](CRouteList& routes) {
        ASSERT_EQ(routes.GetSize(), 1);
        EXPECT_EQ(routes.GetAt(0)->m_name, "inner <sound> passage");
    });
}

}  // namespace tessaly
