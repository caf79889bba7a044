// A file the user opens through the Overlays menu that is past its kind's limit is said once,
// by the refusal that names it, and nothing the program held is lost: the program started as
// the user starts it, on its demo data, so the refusal goes where the program sends it.
#include "app/AppTestSupport.h"
#include "app/FileStateForTests.h"
#include "app/MainFrame.h"
#include "app/QuorlApp.h"
#include "app/OverlayRules.h"
#include "overlays/Gpx.h"
#include "routes/WaypointList.h"
#include "outside/notifex/RecordingSink.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

// The GPX overlay and the Solent marks import read the same kind of file: each says a refused
// one once, by the refusal alone (no second, empty box after it).
TEST(OverlayRefusals, AGpxFilePastItsLimitIsSaidOnceByItsRefusalAndTheDatabasesStay)
{
    DemoDrive drive;
    ASSERT_TRUE(drive.Install());

    notifex::RecordingSink sink;
    sink.Script({notifex::kYes});
    CQuorlApp quorl(QString::fromStdString(drive.runtime().string()));
    ASSERT_TRUE(quorl.InitInstance(StartConfiguration::Simulation));
    CMainFrame* frame = quorl.MainFrame();
    ASSERT_NE(frame, nullptr);
    const int waypoints = ::GetWaypointList().GetCount();
    const std::string waypointName = ::GetWaypointList().name;

    struct Case {
        const char* what;
        int command;
        const char* file;
    };
    const Case cases[] = {
        {"the GPX overlay", menurules::kGpxLoad, "Season.gpx"},
        {"the Solent marks import", menurules::kSolentMarksImport, "Marks.gpx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = drive.path().string() + "/" + c.file;
        MakeSparseFile(path, off_t{2} << 30);
        frame->SetOverlayFileChooser([&path](const menurules::GpxOpenDialog&, std::string& chosen) {
            chosen = path;
            return true;
        });
        sink.boxes.clear();
        frame->OnOverlayCommand(c.command);

        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].text.rfind("The GPX file \"" + path + "\" holds 2 GiB", 0), 0u) << sink.boxes[0].text;
        EXPECT_EQ(::GetWaypointList().GetCount(), waypoints);
        EXPECT_EQ(::GetWaypointList().name, waypointName);
        EXPECT_TRUE(frame->GetGpxTitle().empty());
    }
    sink.Script({notifex::kYes});  // "Do you want to exit the program?"
    EXPECT_TRUE(frame->ShutDown());
}
