// While a boundary's mark is dragged on the chart, every writer of boundaries (the database,
// its text export, the CSV export, the GPX export) writes the mark where it stood before the
// drag: the file is byte for byte the one written before the drag began. Each writer runs
// as a writer does that nothing ends the tool before (the way a writer added later might run),
// and then by its menu command, which ends the tool first.
#include "app/ChartWindowRules.h"
#include "app/DatabaseCommands.h"
#include "app/DemoFrameTestSupport.h"
#include "app/ModalWindowForTests.h"
#include "app/MouseForTests.h"
#include "app/OverlayRules.h"
#include "app/PlacedChartFrameTest.h"
#include "chartview/ChartTools.h"
#include "chartview/QuorlView.h"
#include "foundation/DataFolders.h"
#include "foundation/ProgramOptions.h"
#include "overlays/GpxExport.h"
#include "overlays/qt/GpxDialogs.h"
#include "routes/Boundary.h"
#include "routes/BoundaryList.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using mouse_test::Click;
using mouse_test::Send;

// A file's bytes without the moment of writing a GPX file carries, which differs between two
// exports a second apart.
std::string Written(const std::string& path)
{
    std::string bytes = quorl::test::ReadFileBytes(path);
    const std::size_t from = bytes.find("<time>");
    const std::size_t to = bytes.find("</time>");
    if (from != std::string::npos && to != std::string::npos && to > from) bytes.erase(from, to + 7 - from);
    return bytes;
}

class BoundaryWritersWriteMarksAsPlacedTest : public PlacedChartFrameTest {
protected:
    void SetUp() override
    {
        PlacedChartFrameTest::SetUp();
        ProgramOptions.BoundaryMoveNoPrompt = true;  // the drag starts without its question
        ASSERT_TRUE(SaveProgramOptions());
        GetBoundaryList().SetFileName("BDB1");
    }
};

}  // namespace

TEST_F(BoundaryWritersWriteMarksAsPlacedTest, ADraggedMarkIsWrittenWhereItStood)
{
    const std::string textPath = GetMyOutputFolder() + "BDB1 exported.TXT";
    const std::string csvPath = GetMyOutputFolder() + "BDB1_OWNAREA.CSV";
    const std::string gpxPath = GpxExportPath("ExportGPX");
    CBoundaryList& list = GetBoundaryList();
    struct Writer {
        const char* what;
        std::string path;
        std::function<bool()> write;       // as a writer nothing ends the tool before
        std::function<bool(CMainFrame&)> command;  // by its menu command; none for the text export
    };
    const auto gpxByMenu = [](CMainFrame& frame) {
        return modal_test::WhileOpen<CExportToGPX>([&] { return ChooseMenuCommand(frame, menurules::kGpxExport); },
                                                   [](CExportToGPX& dialog) {
                                                       dialog.Export();
                                                       dialog.accept();
                                                   });
    };
    const Writer writers[] = {
        {"the database", list.GetDatabasePath(), [&] { return list.Write(nullptr) == 1; },
         [](CMainFrame& frame) {
             return ChooseMenuCommand(frame, dbcommands::CommandOf(dbcommands::Kind::Boundaries, dbcommands::Item::Save));
         }},
        {"the text export", textPath, [&] { return list.Write(textPath.c_str()) == 1; }, nullptr},
        {"the CSV export", csvPath, [&] { return list.ExportCsv() == 1; },
         [](CMainFrame& frame) {
             return ChooseMenuCommand(frame,
                                      dbcommands::CommandOf(dbcommands::Kind::Boundaries, dbcommands::Item::ExportCsv));
         }},
        {"the GPX export",
         gpxPath,
         [&] {
             GpxExportChoice choice;
             choice.boundaries = {true};
             return ExportToGpx(gpxPath, GetWaypointList(), GetRouteList(), list, choice) == SaveOutcome::kWritten;
         },
         gpxByMenu},
    };
    const std::vector<QPoint> corners{{120, 230}, {180, 230}, {150, 270}};
    const QPoint resting(260, 90);

    for (const Writer& writer : writers) {
        for (const bool byMenu : {false, true}) {
            if (byMenu && !writer.command) continue;
            SCOPED_TRACE(std::string(writer.what) + (byMenu ? " by its menu command" : " as it stands"));
            EmptyLists();
            auto frame = MakeFrame();
            CQuorlView* view = mouse_test::ShowWithStartCharts(*frame);
            ASSERT_NE(view, nullptr);
            CBoundary own;
            own.name = "OWNAREA";
            for (const QPoint& corner : corners) {
                BoundaryMarkDef mark;
                CBoundary::InitMark(mark);
                tagXY at{};
                ASSERT_TRUE(view->PositionAt(corner, at, true));
                mark.position = at;
                own.AddMark(mark);
            }
            ASSERT_EQ(list.Add(own), 1);
            ASSERT_EQ(list.Write(nullptr), 1);

            // The file before the drag.
            std::filesystem::remove(writer.path);
            ASSERT_TRUE(writer.write()) << writer.path;
            const std::string before = Written(writer.path);
            ASSERT_FALSE(before.empty()) << writer.path;

            // The first mark picked and dragged to where the mouse rests.
            Click(*view, corners[0]);
            ASSERT_EQ(CQuorlView::GetToolState(), TOOL_MOVE_BOUNDARY_MARK);
            Send(*view, QEvent::MouseMove, resting);
            tagXY underMouse{};
            ASSERT_TRUE(view->PositionAt(resting, underMouse, true));
            const BoundaryMarkDef* dragged = list.GetAt(1)->GetMark(1);
            ASSERT_NE(dragged, nullptr);
            ASSERT_EQ(dragged->position.x, underMouse.x) << "the chart shows the mark under the mouse";

            std::filesystem::remove(writer.path);
            if (byMenu)
                ASSERT_TRUE(writer.command(*frame));
            else
                ASSERT_TRUE(writer.write());
            QCoreApplication::processEvents();
            EXPECT_EQ(Written(writer.path), before) << writer.path;

            QTest::keyClick(view, Qt::Key_Escape);
            EXPECT_EQ(CQuorlView::GetToolState(), TOOL_NONE);
            frame->StopEverything();
        }
    }
}
