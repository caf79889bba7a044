// A write the user asked for that its file's limit refuses is said once, in one box naming the
// file, its kind and the figures, every time it is asked for; no second box follows it, and the
// file keeps what it held. Through the program's own commands on the demo start: the AIS
// Dictionary window's OK, and each database menu's export to CSV.
#include "app/DatabaseCommands.h"
#include "app/DemoFrameTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/ModalWindowForTests.h"
#include "foundation/CsvFileLimit.h"
#include "foundation/DataFolders.h"
#include "instruments/Ais.h"
#include "instruments/AisDictionary.h"
#include "instruments/AisDictionaryShipsForTests.h"
#include "outside/logging/LoggingDialogs.h"
#include "outside/notifex/RefusalBoxesForTests.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "routes/Route.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Runs `inside` on the window the menu command opens, once it is modal; the command returns
// when the window has closed. False when no such window opened.
template <class Window>
bool WhileOpen(CMainFrame& frame, int command, const std::function<void(Window&)>& inside)
{
    return modal_test::WhileOpen<Window>([&] { return ChooseMenuCommand(frame, command); }, inside);
}

// The boxes whose text begins with `beginning`.
int BoxesBeginning(const notifex::RecordingSink& sink, const std::string& beginning)
{
    int count = 0;
    for (const notifex::Box& box : sink.boxes) count += box.text.rfind(beginning, 0) == 0;
    return count;
}

std::string AllBoxes(const notifex::RecordingSink& sink)
{
    std::string all;
    for (const notifex::Box& box : sink.boxes) all += "[" + box.title + "] " + box.text + "\n";
    return all;
}

}  // namespace

// The dictionary written by the program to just under its limit with a few thousand stations
// (long names, so that the window holds a few thousand rows, not a million); the skipper
// lengthens a name and presses OK twice: each OK says the refusal once, the window stays open,
// and the file and the list keep what they held.
TEST(WriteRefusalBoxes, TheDictionaryWindowsOkSaysItsRefusalOnceEachTimeAndNothingMore)
{
    DemoFrame frame;
    const RefusalsInBoxes refusalsInBoxes;  // as the program's start says them
    CAisDictionary& dictionary = frame->GetAis()->dictionary;
    const std::string path = dictionary.GetPath();
    ASSERT_FALSE(path.empty());
    const std::uint64_t limit = CAisDictionary::kMostFileBytes;
    const std::size_t kNameLength = 16000;
    const auto ship = [](int i, std::size_t length) {
        AisDictionaryDef r = ais_test::FullClassAShip(i);
        r.name = std::string(length - 7, 'N') + std::to_string(1000000 + i);
        return r;
    };
    {
        CAisDictionary one;
        one.SetPath(path);
        one.Add(ship(0, kNameLength));
        ASSERT_TRUE(one.Save());
        const std::uint64_t line = std::filesystem::file_size(path);
        CAisDictionary written;
        written.SetPath(path);
        const int count = static_cast<int>((limit - 1) / line);
        for (int i = 0; i < count; ++i) written.Add(ship(i, kNameLength));
        const std::uint64_t room = limit - 1 - count * line;
        if (room > 100) written.Add(ship(count, kNameLength - (line - room)));
        ASSERT_TRUE(written.Save());
    }
    ASSERT_LE(std::filesystem::file_size(path), limit);
    ASSERT_GT(std::filesystem::file_size(path) + 100, limit);
    ASSERT_TRUE(dictionary.Load());
    const std::size_t stations = dictionary.size();
    const FileState before = FileState::Of(path);

    bool stayedOpen = true;
    int boxesAfterFirst = -1;
    ASSERT_TRUE(WhileOpen<CAisDictionaryDlg>(*frame, 33324, [&](CAisDictionaryDlg& d) {
        QTableWidgetItem* name = d.Table()->item(0, 1);
        name->setText(name->text() + QStringLiteral(" OF THE ISLES"));
        d.accept();
        boxesAfterFirst = static_cast<int>(frame.sink.boxes.size());
        d.accept();
        stayedOpen = d.isVisible();
        d.reject();
    }));
    const std::string refusal = "The AIS dictionary \"" + path + "\" would hold ";
    EXPECT_EQ(boxesAfterFirst, 1) << AllBoxes(frame.sink);
    ASSERT_EQ(frame.sink.boxes.size(), 2u) << AllBoxes(frame.sink);
    for (const notifex::Box& box : frame.sink.boxes) {
        EXPECT_EQ(box.text.rfind(refusal, 0), 0u) << box.text;
        EXPECT_NE(box.text.find("more than an AIS dictionary may hold (" + std::to_string(limit) + " bytes)"),
                  std::string::npos)
            << box.text;
        EXPECT_NE(box.text.find("the file keeps what it held"), std::string::npos) << box.text;
    }
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(FileState::Of(path) == before);
    EXPECT_EQ(dictionary.size(), stations);
    EXPECT_EQ(dictionary[0].name, ship(0, kNameLength).name);
}

// Each kind's export to CSV of a list whose file would pass the CSV limit: the refusal, said
// once, is the only box; the file written before stays as it was.
TEST(WriteRefusalBoxes, AnExportToCsvPastItsLimitIsSaidOnceAndNothingMore)
{
    using dbcommands::Item;
    using dbcommands::Kind;
    // Names of 4,000 characters: some 8,400 of them pass the 32 MiB limit.
    const auto named = [](int i) { return std::string(4000, 'M') + std::to_string(100000 + i); };
    const int kCount = static_cast<int>(kMostCsvFileBytes / 4000) + 10;
    struct Case {
        const char* what;
        Kind kind;
        std::string file;  // in the output folder
    } cases[] = {
        {"waypoints", Kind::Waypoints, "Big.CSV"},
        {"routes", Kind::Routes, "Big_Passage.CSV"},
        {"boundaries", Kind::Boundaries, "Big_Farm.CSV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoFrame frame;
        const RefusalsInBoxes refusalsInBoxes;  // as the program's start says them
        const std::string path = GetMyOutputFolder() + c.file;
        ASSERT_TRUE(quorl::test::WriteFileBytes(path, "A,50,00.0000,N,001,00.0000,W\r\n"));
        const FileState before = FileState::Of(path);
        if (c.kind == Kind::Waypoints) {
            CWaypointList& list = *frame->GetWaypointList();
            list.name = "Big";
            for (int i = 0; i < kCount; ++i) {
                CWaypoint waypoint;
                waypoint.name = named(i);
                waypoint.position = {-1.3 / 57.29577951, 50.7 / 57.29577951};
                list.Add(waypoint);
            }
        } else if (c.kind == Kind::Routes) {
            CRoute route;
            route.name = "Passage";
            for (int i = 0; i < kCount; ++i) {
                CWaypoint waypoint;
                waypoint.name = named(i);
                waypoint.position = {-1.3 / 57.29577951, (50.0 + i * 1e-4) / 57.29577951};
                route.AppendPoint(waypoint);
            }
            CRouteList& list = *frame->GetRouteList();
            list.name = "Big";
            list.Add(route);
        } else {
            CBoundary boundary;
            boundary.name = "Farm";
            for (int i = 0; i < kCount; ++i) {
                BoundaryMarkDef mark;
                mark.name = named(i);
                mark.position = {-1.3 / 57.29577951, (50.0 + i * 1e-4) / 57.29577951};
                boundary.AddMark(mark);
            }
            CBoundaryList& list = *frame->GetBoundaryList();
            list.name = "Big";
            list.Add(boundary);
        }

        EXPECT_TRUE(ChooseMenuCommand(*frame, dbcommands::CommandOf(c.kind, Item::ExportCsv)));
        EXPECT_EQ(frame.sink.boxes.size(), 1u) << AllBoxes(frame.sink);
        EXPECT_EQ(BoxesBeginning(frame.sink, "The CSV file \"" + path + "\" would hold "), 1) << AllBoxes(frame.sink);
        EXPECT_NE(AllBoxes(frame.sink).find("more than a CSV file may hold (32"), std::string::npos)
            << AllBoxes(frame.sink);
        EXPECT_TRUE(FileState::Of(path) == before);

        frame->GetWaypointList()->RemoveAll();
        frame->GetRouteList()->RemoveAll();
        frame->GetBoundaryList()->RemoveAll();
        frame->GetWaypointList()->name.clear();
        frame->GetRouteList()->name.clear();
        frame->GetBoundaryList()->name.clear();
    }
}
