// Export Database then Import Database, chosen from the Routes, Waypoints and Boundaries menus of
// a started program with the files chosen in their dialogs, give every record back equal: the
// waypoints and route of a GPX file GPSBabel wrote (tools/gpx_references/
// line_breaks_by_gpsbabel.gpx, descriptions on several lines, with CR, tabs and « » ¶), and
// databases whose names and descriptions hold every kind of line break, tabs and the export's
// own marks as a skipper's typing and other programs leave them. A record damaged in the
// exported file is said with its line and counted, and the import is never called a success.
#include "app/BoxesAtInputs.h"
#include "app/DatabaseCommands.h"
#include "app/DemoFrameTestSupport.h"
#include "app/OverlayRules.h"
#include "app/ProgramRunForTests.h"
#include "app/StartDriveForTests.h"
#include "foundation/AngleText.h"
#include "foundation/DataFolders.h"
#include "outside/notifex/Notifex.h"
#include "platform/qt/Text1252.h"
#include "routes/Boundary.h"
#include "routes/BoundaryFile.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/RouteFile.h"
#include "routes/RouteList.h"
#include "routes/Waypoint.h"
#include "routes/WaypointFile.h"
#include "routes/WaypointList.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dbcommands::Item;
using dbcommands::Kind;
constexpr double kRadians = 0.017453292519943295;

// What a database may hold in a text: line breaks of every kind (a multi-line box keeps Enter
// as a bare line feed, files of Windows programs hold CR LF, of old Mac programs CR), tabs,
// and the bytes the export marks its texts with (« » ¶ and the escape byte 0x7F).
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = {
        "Anchor in 4m\nGood holding in mud",
        "Visitors' pontoon\r\nCall on VHF 80",
        "Fuel berth\rOpen 0800-1800",
        "Depth\t2.4m\tat LW",
        "Section \xB6 4, see \xABNotes\xBB and \x7F" "n, \x7F\x7F, \x7F",
        "\nthree\r\n\rbreaks\n\n",
        "\x7Fn\x7Fp\x7F" "c at the start",
        "",
    };
    return texts;
}

std::string Position(const tagXY& position)
{
    return FormatAngle(position.y, ANGLE_LATITUDE, ANGLE_DM) + " " + FormatAngle(position.x, ANGLE_LONGITUDE, ANGLE_DM);
}

// Every field the text export carries, one text per object.
std::string Described(const CWaypoint& w)
{
    return w.name + "|" + w.description.str() + "|" + w.filePath.str() + "|" + Position(w.position) + "|" +
           std::to_string(w.labelMode) + "|" + std::to_string(w.symbol) + "|" + std::to_string(w.flags) + "|" +
           std::to_string(w.showArrivalCircle) + "|" + std::to_string(w.arrivalRadius);
}

std::vector<std::string> Records(Kind kind)
{
    std::vector<std::string> records;
    if (kind == Kind::Waypoints) {
        const CWaypointList& list = GetWaypointList();
        for (int i = 1; i <= list.GetCount(); ++i)
            records.push_back(Described(*list.GetAt(i)));
    } else if (kind == Kind::Routes) {
        const CRouteList& list = GetRouteList();
        for (int i = 1; i <= list.GetCount(); ++i) {
            const CRoute& r = *list.GetAt(i);
            std::string text = r.name + "|" + r.description + "|" + std::to_string(r.display) + "|" +
                               std::to_string(r.showLegLabels) + "|" + std::to_string(r.sailingMethod) + "|" +
                               std::to_string(r.normalColour) + "|" + std::to_string(r.lineWidth);
            for (int k = 1; k <= r.GetPointCount(); ++k)
                text += "\n  point " + Described(*r.PlacedWaypoint(k));
            records.push_back(text);
        }
    } else {
        const CBoundaryList& list = GetBoundaryList();
        for (int i = 1; i <= list.GetCount(); ++i) {
            const CBoundary& b = *list.GetAt(i);
            std::string text = b.name + "|" + b.description + "|" + std::to_string(b.display) + "|" +
                               std::to_string(b.filled) + "|" + std::to_string(b.colour);
            for (int k = 1; k <= b.GetMarkCount(); ++k) {
                const BoundaryMarkDef& m = *b.GetMark(k);
                text += "\n  mark " + m.name + "|" + m.description.str() + "|" + Position(m.position) + "|" +
                        std::to_string(m.symbol);
            }
            records.push_back(text);
        }
    }
    return records;
}

const char* Word(Kind kind) { return dbcommands::TextsOf(kind).kindWord; }

CWaypoint Point(const std::string& name, const std::string& text, double latitude)
{
    CWaypoint point;
    point.name = name;
    point.description = text;
    point.filePath = text;
    point.position = {-1.3 * kRadians, latitude * kRadians};
    return point;
}

// The databases "Typed", one object per text, each text in its name, its description and
// its points' or marks' texts, named in the settings so that the program opens them.
void WriteTypedDatabases()
{
    for (const std::string& folder : {GetWaypointsFolder(), GetRoutesFolder(), GetBoundariesFolder()})
        fs::create_directories(folder);
    CWaypointList w;
    CRouteList r;
    CBoundaryList b;
    double latitude = 50.6;
    int n = 0;
    for (const std::string& text : Texts()) {
        const std::string name = "T" + std::to_string(++n) + " " + text;
        latitude += 0.01;
        ASSERT_EQ(w.Add(Point(name, text, latitude)), 1);
        CRoute route;
        route.name = name;
        route.description = text;
        ASSERT_EQ(route.AppendPoint(Point(text, text, latitude)), 1);
        ASSERT_EQ(route.AppendPoint(Point("N" + text, text, latitude + 0.2)), 1);
        ASSERT_EQ(r.Add(route), 1);
        CBoundary boundary;
        boundary.name = name;
        boundary.description = text;
        for (const double mark : {latitude, latitude + 0.1, latitude + 0.2}) {
            BoundaryMarkDef def;
            def.name = text;
            def.description = text;
            def.position = {-1.3 * kRadians, mark * kRadians};
            ASSERT_EQ(boundary.AddMark(def), 1);
        }
        ASSERT_EQ(b.Add(boundary), 1);
    }
    w.SetFileName("Typed");
    r.SetFileName("Typed");
    b.SetFileName("Typed");
    ASSERT_EQ(CWaypointFile().WriteDatabase(GetWaypointsFolder() + "Typed.WPT", w), 1);
    ASSERT_EQ(CRouteFile().WriteDatabase(GetRoutesFolder() + "Typed.RTE", r), 1);
    ASSERT_EQ(CBoundaryFile().WriteDatabase(GetBoundariesFolder() + "Typed.BDY", b), 1);
}

// The kind's Export Database, the file chosen in its dialog; true when it said it succeeded.
bool ExportByMenu(CMainFrame& frame, BoxesAtInputs& sink, Kind kind, const std::string& path)
{
    sink.boxes.clear();
    const quorl::test::FileChooser answer(platform::qt::FromFileName(path));
    EXPECT_TRUE(ChooseMenuCommand(frame, dbcommands::CommandOf(kind, Item::Export)));
    EXPECT_TRUE(answer.Chose());
    return sink.boxes.size() == 1 &&
           sink.boxes[0].text == std::string(Word(kind)) +
                                     " Database Export Success!\nYour database has been successfully exported.";
}

// The kind's Import Database, the file chosen in its dialog; the boxes it raised.
std::vector<notifex::Box> ImportByMenu(CMainFrame& frame, BoxesAtInputs& sink, Kind kind, const std::string& path)
{
    sink.boxes.clear();
    const quorl::test::FileChooser answer(platform::qt::FromFileName(path));
    EXPECT_TRUE(ChooseMenuCommand(frame, dbcommands::CommandOf(kind, Item::Import)));
    EXPECT_TRUE(answer.Chose());
    return sink.boxes;
}

std::string SuccessText(Kind kind)
{
    return std::string(Word(kind)) + " Database Import Success!\nYour database has been successfully imported.";
}

// Exports the kind's open database and imports the file as the database `back`: the same
// records, and the import said to have succeeded.
void ExpectRoundTrip(CMainFrame& frame, BoxesAtInputs& sink, Kind kind, const std::string& folder,
                     const std::string& back)
{
    SCOPED_TRACE(Word(kind));
    const std::vector<std::string> before = Records(kind);
    ASSERT_FALSE(before.empty());
    const std::string path = folder + back + ".txt";
    ASSERT_TRUE(ExportByMenu(frame, sink, kind, path)) << sink.All();
    const std::vector<notifex::Box> boxes = ImportByMenu(frame, sink, kind, path);
    ASSERT_EQ(boxes.size(), 1u) << sink.All();
    EXPECT_EQ(boxes[0].text, SuccessText(kind));
    const std::vector<std::string> after = Records(kind);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << "record " << i + 1;
    const std::string open = kind == Kind::Waypoints ? GetWaypointList().name
                             : kind == Kind::Routes  ? GetRouteList().name
                                                     : GetBoundaryList().name;
    EXPECT_EQ(open, back);
}

// A drive of its own with a folder for the exported files; the boxes go to the sink.
class DatabaseExportImportRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start.Prepare());
        fs::create_directories(folder);
    }

    StartDrive start;
    const std::string folder = start.drive.folder() + "Backups/";
    BoxesAtInputs sink;
};

}  // namespace

TEST_F(DatabaseExportImportRoundTrip, TypedTextsOfEveryKindComeBackEqual)
{
    WriteTypedDatabases();
    RunProgram(start, sink, [&](CMainFrame& frame) {
        ASSERT_EQ(GetWaypointList().name, "Typed");
        ASSERT_EQ(GetWaypointList().GetCount(), static_cast<int>(Texts().size()));
        ASSERT_EQ(GetRouteList().GetCount(), static_cast<int>(Texts().size()));
        ASSERT_EQ(GetBoundaryList().GetCount(), static_cast<int>(Texts().size()));
        for (const Kind kind : {Kind::Waypoints, Kind::Routes, Kind::Boundaries})
            ExpectRoundTrip(frame, sink, kind, folder, std::string("Back ") + Word(kind));
    });
}

TEST_F(DatabaseExportImportRoundTrip, AGpxFileGpsbabelWroteComesBackEqual)
{
    const std::string gpx = folder + "line_breaks_by_gpsbabel.gpx";
    fs::copy_file(std::string(QUORL_SOURCE_DIR) + "/tools/gpx_references/line_breaks_by_gpsbabel.gpx", gpx);
    RunProgram(start, sink, [&](CMainFrame& frame) {
        sink.boxes.clear();
        sink.Script({notifex::kYes, notifex::kYes});
        {
            const quorl::test::FileChooser answer(platform::qt::FromFileName(gpx));
            ASSERT_TRUE(ChooseMenuCommand(frame, menurules::kGpxLoad));
            ASSERT_TRUE(answer.Chose());
        }
        ASSERT_EQ(GetWaypointList().GetCount(), 5) << sink.All();
        ASSERT_EQ(GetRouteList().GetCount(), 1) << sink.All();
        // The file's descriptions reach the database on several lines and with tabs.
        std::string descriptions;
        for (int i = 1; i <= GetWaypointList().GetCount(); ++i)
            descriptions += GetWaypointList().GetAt(i)->description.str();
        EXPECT_NE(descriptions.find('\n'), std::string::npos);
        EXPECT_NE(descriptions.find('\t'), std::string::npos);
        EXPECT_NE(descriptions.find('\xB6'), std::string::npos);
        for (const Kind kind : {Kind::Waypoints, Kind::Routes})
            ExpectRoundTrip(frame, sink, kind, folder, std::string("Back ") + Word(kind));
    });
}

TEST_F(DatabaseExportImportRoundTrip, ADamagedRecordIsSaidWithItsLineAndCountedNeverASuccess)
{
    WriteTypedDatabases();
    const int objects = static_cast<int>(Texts().size());
    RunProgram(start, sink, [&](CMainFrame& frame) {
        for (const Kind kind : {Kind::Waypoints, Kind::Routes, Kind::Boundaries}) {
            SCOPED_TRACE(Word(kind));
            const std::string path = folder + "Damaged " + Word(kind) + ".txt";
            ASSERT_TRUE(ExportByMenu(frame, sink, kind, path)) << sink.All();
            // The third object's record cut in its description: what a disk or a hand editing
            // the file may leave.
            std::string bytes = quorl::test::ReadFileBytes(path);
            const std::size_t record = bytes.find(std::string("\xAB") + "T3 ");
            ASSERT_NE(record, std::string::npos);
            const std::size_t lineStart = bytes.rfind('\n', record) + 1;
            int line = 1;
            for (std::size_t i = 0; i < lineStart; ++i)
                line += bytes[i] == '\n' ? 1 : 0;
            const std::size_t cut = bytes.find(",\xAB", record) + 4;
            bytes.erase(cut, bytes.find("\r\n", cut) - cut);
            ASSERT_TRUE(quorl::test::WriteFileBytes(path, bytes));

            const std::vector<std::string> before = Records(kind);
            const std::vector<notifex::Box> boxes = ImportByMenu(frame, sink, kind, path);
            ASSERT_EQ(boxes.size(), 1u) << sink.All();
            const std::string& said = boxes[0].text;
            EXPECT_EQ(said.find("Success"), std::string::npos) << said;
            EXPECT_NE(said.find(path), std::string::npos) << said;
            EXPECT_NE(said.find("1 record of the file could not be read (line " + std::to_string(line) + ")"),
                      std::string::npos)
                << said;
            if (kind == Kind::Routes) {
                // A route file imports whole or not at all: the open database stays.
                EXPECT_NE(said.find("so nothing was imported; the file's other " + std::to_string(objects - 1) +
                                    " routes read whole"),
                          std::string::npos)
                    << said;
                EXPECT_EQ(Records(kind), before);
                EXPECT_EQ(GetRouteList().name, "Typed");
                continue;
            }
            EXPECT_EQ(said.rfind(std::string(Word(kind)) + " Database Import Incomplete!\n", 0), 0u) << said;
            const std::string kinds = kind == Kind::Waypoints ? "waypoints" : "boundaries";
            EXPECT_NE(said.find(std::to_string(objects - 1) + " " + kinds + " were imported into the database \"Damaged " +
                                Word(kind) + "\""),
                      std::string::npos)
                << said;
            std::vector<std::string> kept = before;
            kept.erase(kept.begin() + 2);
            EXPECT_EQ(Records(kind), kept);
        }
    });
}
