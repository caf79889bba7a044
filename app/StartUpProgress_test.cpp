// What the start shows while it runs: the splash, then the progress window's messages in the
// order of the steps, painted as they come, and nothing of either once the start has ended;
// the safety-message pane left open at the last close waits for a message.
#include "app/FrameLayout.h"
#include "app/FrameStartTest.h"
#include "controls/DockablePane.h"
#include "outside/setupkit/InitialisingSoftware.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <string>
#include <vector>

namespace {

// Records, in order, each message the progress window paints and whether a splash was shown.
class StartWatcher : public QObject {
public:
    StartWatcher() { qApp->installEventFilter(this); }
    ~StartWatcher() override { qApp->removeEventFilter(this); }

    std::vector<std::string> painted;
    bool splashShown = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object->objectName() == QLatin1String("Splash"))
            splashShown = true;
        if (event->type() == QEvent::Paint &&
            object->objectName() == QLatin1String(CInitialisingSoftware::kMessageLabel)) {
            const std::string text = static_cast<QLabel*>(object)->text().toStdString();
            if (!text.empty() && (painted.empty() || painted.back() != text))
                painted.push_back(text);
        }
        return false;
    }
};

bool AnyProgressWindow()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<CInitialisingSoftware*>(widget))
            return true;
    return false;
}

class StartUpProgressTest : public FrameStartTest {};

}  // namespace

TEST_F(StartUpProgressTest, TheProgressWindowSaysEachStepInOrderAndIsGoneWhenTheStartEnds)
{
    // The databases are named (their files need not exist for their steps to be said).
    {
        CWaypointList waypoints;
        waypoints.SetFileName("Harbour");
        CRouteList routes;
        routes.SetFileName("Passages");
        CBoundaryList boundaries;
        boundaries.SetFileName("Areas");
    }
    struct Case {
        StartConfiguration configuration;
        std::vector<std::string> messages;
    } cases[] = {
        {StartConfiguration::Standard,
         {"Please wait setting up system", "Loading Tides", "Loading Waypoints", "Loading Routes",
          "Loading Boundaries", "Checking for Notice to Mariner"}},
        {StartConfiguration::Simulation,
         {"Please wait setting up system", "Simulating Tides", "Starting Tidal Stream Computations",
          "Loading Waypoints", "Loading Routes", "Loading Boundaries", "Checking for Notice to Mariner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration == StartConfiguration::Standard ? "standard" : "simulation");
        // The safety-message pane was open at the last close.
        {
            auto before = MakeFrame();
            before->show();
            before->GetPane(framelayout::kSafetyMessagePane)->show();
            before->SaveWorkspace();
        }
        StartWatcher watcher;
        auto frame = MakeFrame();
        ASSERT_FALSE(frame->GetPane(framelayout::kSafetyMessagePane)->isHidden());
        ASSERT_EQ(frame->StartUp(c.configuration), 1);
        EXPECT_TRUE(watcher.splashShown);
        EXPECT_EQ(watcher.painted, c.messages);
        EXPECT_FALSE(AnyProgressWindow());
        EXPECT_EQ(CurrentSplash(), nullptr);
        EXPECT_TRUE(frame->GetPane(framelayout::kSafetyMessagePane)->isHidden());
        frame->StopEverything();
    }
}
