// GPX and KML files as users hold them (written by earlier versions with their texts as held,
// cut off by a logger's lost power, padded by a memory card, damaged in the middle, with an
// entity declared or more after their end), opened on a program started as the user starts it:
// the GPX file through Overlays > GPX Load and its file dialog, the KML document packed as a KMZ
// archive through Overlays > KMZ Files > Load and Display. Each shows every record that ends
// before its damage, nothing else, and says the damage once with its line.
#include "app/AppTestSupport.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/KmzMenuForTests.h"
#include "app/MainFrame.h"
#include "app/OverlayRules.h"
#include "app/ProgramRunForTests.h"
#include "outside/notifex/RecordingSink.h"
#include "overlays/ExchangeFilesUsersHold.h"
#include "overlays/Gpx.h"
#include "overlays/Kml.h"
#include "platform/qt/Text1252.h"
#include "routes/WaypointList.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Utf16Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace exchangefiles;

// The boxes that name a line, each on one line of the test's output.
void SaidLines(const notifex::RecordingSink& sink)
{
    for (const auto& box : sink.boxes) {
        if (box.text.find("line ") == std::string::npos)
            continue;
        std::string text = box.text;
        for (char& c : text)
            if (c == '\n')
                c = '|';
        std::printf("[ said     ] %s\n", text.c_str());
    }
}

// A cut padded with NUL bytes is said as the same cut without them (the row before it).
void ExpectPaddingSaidAsTheCut(const Shape& shape, const notifex::RecordingSink& sink, std::string& cutSaid)
{
    std::string said;
    for (const auto& box : sink.boxes)
        if (!shape.said.empty() && box.text.find(shape.said) != std::string::npos)
            said = box.text;
    if (shape.what.find("padded with NUL bytes") != std::string::npos)
        EXPECT_EQ(said, cutSaid);
    cutSaid = said;
}

// The file's bytes as the test writes them: as they are, or in UTF-16 of either byte order.
using Encoding = std::function<std::string(const std::string&)>;

std::string AsTheyAre(const std::string& bytes)
{
    return bytes;
}

// Each shape of `gpxDocument` through Overlays > GPX Load, written as `encoded` says.
void LoadGpxShapes(CMainFrame& frame, const DemoDrive& drive, notifex::RecordingSink& sink,
                   const std::string& gpxDocument, const Encoding& encoded)
{
    std::string cutSaid;
    for (const Shape& shape : Shapes(gpxDocument, false)) {
        SCOPED_TRACE("GPX " + shape.what);
        const Kept kept = KeptOfGpx(shape.bytes.substr(0, shape.before));
        const std::string path = drive.path().string() + "/Ports.gpx";
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, encoded(shape.bytes)));
        sink.boxes.clear();
        sink.Script({notifex::kYes, notifex::kYes});  // the databases replaced by the file's
        const quorl::test::FileChooser answer(platform::qt::FromFileName(path));
        ASSERT_TRUE(ChooseMenuCommand(frame, menurules::kGpxLoad));
        EXPECT_TRUE(answer.Chose());

        const CGPX& gpx = *frame.GetGpx();
        EXPECT_EQ(gpx.waypoints.size(), kept.waypoints);
        EXPECT_EQ(gpx.routes.size(), kept.routes);
        std::size_t routePoints = 0;
        for (const auto& route : gpx.routes)
            routePoints += route->points.size();
        EXPECT_EQ(routePoints, kept.routePoints);
        std::printf("[ figures  ] GPX %s: %zu of %zu waypoints, %zu of %zu routes, %zu of %zu route points, %zu boxes\n",
                    shape.what.c_str(), gpx.waypoints.size(), kept.waypoints, gpx.routes.size(), kept.routes,
                    routePoints, kept.routePoints, sink.boxes.size());
        SaidLines(sink);
        EXPECT_EQ(static_cast<std::size_t>(::GetWaypointList().GetCount()), kept.waypoints);
        // Every name as it is held, whatever the file's encoding.
        for (std::size_t i = 0; i < std::min(kept.waypoints, gpx.waypoints.size()); ++i)
            EXPECT_EQ(gpx.waypoints[i].name, WaypointName(ThePorts(), i)) << "waypoint " << i;
        for (std::size_t r = 0; r < std::min(kept.routes, gpx.routes.size()); ++r)
            EXPECT_EQ(gpx.routes[r]->name, RouteName(static_cast<int>(r))) << "route " << r;
        EXPECT_EQ(BoxesSaying(sink, shape.said), shape.said.empty() ? 0 : 1);
        ExpectPaddingSaidAsTheCut(shape, sink, cutSaid);
    }
}

// Each shape of `kmlDocument` packed as a KMZ archive through Overlays > KMZ Files > Load and
// Display, written as `encoded` says; the overlay's names are the names as held (in lower case).
void LoadKmlShapes(CMainFrame& frame, const DemoDrive& drive, notifex::RecordingSink& sink,
                   const std::string& kmlDocument, const Encoding& encoded)
{
    std::string cutSaid;
    for (const Shape& shape : Shapes(kmlDocument, true)) {
        SCOPED_TRACE("KML " + shape.what);
        const Kept kept = KeptOfKml(shape.bytes.substr(0, shape.before));
        ASSERT_TRUE(SaveFileListEntries("KMZ Files", {}));
        GetKmlFileList().Reload();
        const std::string document = drive.path().string() + "/doc.kml";
        const std::string archive = drive.path().string() + "/Ports.kmz";
        ASSERT_TRUE(quorl::test::WriteFileBytes(document, encoded(shape.bytes)));
        std::filesystem::remove(archive);
        ASSERT_TRUE(PackKmz(document, archive));
        sink.boxes.clear();
        ASSERT_TRUE(AddKmzThroughTheMenu(frame, archive));

        const CKMLFileList& list = GetKmlFileList();
        EXPECT_EQ(list.size(), 1u);
        const CKML nothing;
        const CKML& shown = list.empty() ? nothing : *list[0];
        EXPECT_EQ(shown.points.size(), kept.waypoints);
        EXPECT_EQ(shown.lines.size(), kept.routes);
        std::size_t linePoints = 0;
        for (const KMLLineDef& line : shown.lines)
            linePoints += line.points.size();
        EXPECT_EQ(linePoints, kept.routePoints);
        std::printf("[ figures  ] KML %s: %zu of %zu points, %zu of %zu lines, %zu of %zu line points, %zu boxes\n",
                    shape.what.c_str(), shown.points.size(), kept.waypoints, shown.lines.size(), kept.routes,
                    linePoints, kept.routePoints, sink.boxes.size());
        for (std::size_t i = 0; i < std::min(kept.waypoints, shown.points.size()); ++i)
            EXPECT_EQ(shown.points[i].name, Lower(WaypointName(ThePorts(), i))) << "point " << i;
        for (std::size_t r = 0; r < std::min(kept.routes, shown.lines.size()); ++r)
            EXPECT_EQ(shown.lines[r].name, Lower(RouteName(static_cast<int>(r)))) << "line " << r;
        EXPECT_EQ(BoxesSaying(sink, shape.said), shape.said.empty() ? 0 : 1);
        ExpectPaddingSaidAsTheCut(shape, sink, cutSaid);
        SaidLines(sink);
        if (!shape.said.empty() && !sink.boxes.empty())
            EXPECT_NE(sink.boxes.back().text.find(archive), std::string::npos) << sink.boxes.back().text;
    }
    ASSERT_TRUE(SaveFileListEntries("KMZ Files", {}));
    GetKmlFileList().Reload();
}

// Every shape of the ports' GPX and KML documents as earlier versions wrote them, the texts
// made `textsOf` (Windows-1252 as held, or UTF-8) and the files written as `encoded` says, on a
// program started as the user starts it.
void LoadEveryShape(const Encoding& textsOf, const Encoding& encoded)
{
    const std::vector<Port> ports = Ports();
    ASSERT_EQ(ports.size(), 212u);
    DemoDrive drive;
    notifex::RecordingSink sink;
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        const std::string gpxDocument = textsOf(GpxAsEarlierVersionsWrote(ports, drive.path().string() + "/Written.gpx"));
        ASSERT_NE(gpxDocument.find("<name>Cowes & Back 3</name>"), std::string::npos);
        ASSERT_NE(gpxDocument.find("<name>Rocks <Keep clear</name>"), std::string::npos);
        LoadGpxShapes(frame, drive, sink, gpxDocument, encoded);
        LoadKmlShapes(frame, drive, sink, textsOf(KmlAsEarlierVersionsWrote(ports)), encoded);
    });
}

}  // namespace

TEST(ExchangeFilesUsersHold, EveryRecordBeforeTheDamageIsShownAndTheDamageSaidOnce)
{
    LoadEveryShape(AsTheyAre, AsTheyAre);
}

// The same files with their texts in UTF-8, as a writer that converts saves them ("&" and "<"
// still bare): each shows the names as they are held.
TEST(ExchangeFilesUsersHold, UtfEightFilesShowTheNamesAsHeld)
{
    LoadEveryShape(Cp1252ToUtf8, AsTheyAre);
}

// The same files as programs on Windows save them, in UTF-16 of either byte order behind its
// byte-order mark (the names in their own characters, "&" and "<" still bare): each shape
// shows what its UTF-8 self shows, the names as they are held, and says its damage once with
// the same line.
TEST(ExchangeFilesUsersHold, UtfSixteenFilesShowWhatTheirUtfEightSelvesShow)
{
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "UTF-16LE" : "UTF-16BE");
        LoadEveryShape(Cp1252ToUtf8,
                       [little](const std::string& utf8) { return quorl::test::Utf16Xml(utf8, little, true); });
    }
}

// The files as earlier versions wrote them (Windows-1252 texts, "&" and "<" bare) behind the
// UTF-8 byte-order mark an editor on Windows puts before a file it saves: each shows what it
// shows without the mark.
TEST(ExchangeFilesUsersHold, FilesBehindAByteOrderMarkShowWhatTheyShowWithoutIt)
{
    LoadEveryShape(AsTheyAre, [](const std::string& bytes) { return "\xEF\xBB\xBF" + bytes; });
}
