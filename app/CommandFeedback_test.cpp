// Commands a new user tries on the Milford demo either do something the user sees (a window
// opens, a setting changes) or say why they cannot: none does nothing in silence.
#include "app/DemoFrameTestSupport.h"
#include "outside/buoys/Buoys.h"
#include "routes/Waypoint.h"
#include "routes/WaypointList.h"

#include <QApplication>
#include <QTimer>

#include <string>
#include <vector>

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Closes every modal window that opens, remembering its title.
struct ModalCloser {
    std::vector<std::string> closed;
    QTimer timer;
    ModalCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                closed.push_back(modal->windowTitle().toStdString());
                modal->close();
            }
        });
        timer.start(20);
    }
};

struct Case {
    const char* what;
    int command;
    bool mustSay = false;  // a window it opens is not enough: after it the user is told why nothing changed
};

TEST(CommandFeedback, EachCommandOpensAWindowOrSaysWhyItCannot)
{
    DemoFrame demo;
    CMainFrame& frame = *demo;
    // The user's waypoint database with one waypoint, so that it can be sent to a GPS.
    CWaypointList& waypoints = *frame.GetWaypointList();
    waypoints.name = "FISHGUARD";
    CWaypoint mark;
    mark.name = "Strumble";
    mark.position = {-5.07 * kDeg, 52.03 * kDeg};
    waypoints.Add(mark);
    // And a buoy database, new and empty, to import buoys into.
    ASSERT_TRUE(frame.GetBuoys()->ReadDatabase("FISHGUARD"));
    // The demo's fixes come over the network, as the demo feed sends them.
    ReceiveSentences(frame, {"$GPGGA,120000.00,5200.000,N,00454.000,W,1,09,0.9,5.0,M,47.0,M,,",
                             "$GPRMC,120000.00,A,5200.000,N,00454.000,W,6.0,315.0,151226,,,A"});
    ModalCloser closer;

    const Case cases[] = {
        {"Chart > Highlight Chart Notes", 32901},
        {"Waypoints > Export Database To GPS", 32877},
        {"Buoys > Import Buoys from CSV (no file chosen)", 33461, true},
        {"Overlays > Wind Farms > Wind Farm File", 33481},
        {"Overlays > Sea Areas", 33458},
        {"Overlays > Wrecks > Wreck File", 33089},
    };
    for (const Case& c : cases) {
        demo.sink.boxes.clear();
        closer.closed.clear();
        ASSERT_TRUE(ChooseMenuCommand(frame, c.command)) << c.what << ": not enabled";
        QApplication::processEvents();
        const bool said = !demo.sink.boxes.empty() && !demo.sink.boxes.back().text.empty();
        const bool opened = !closer.closed.empty();
        EXPECT_TRUE(said || opened) << c.what;
        if (c.mustSay) EXPECT_TRUE(said) << c.what;
    }
    waypoints.RemoveAll();
    waypoints.name.clear();
    frame.GetBuoys()->CloseDatabase();
}

// The reference pictures are found where the program is, each shown under its title.
TEST(CommandFeedback, GeneralInformationShowsEachPicture)
{
    DemoFrame demo;
    CMainFrame& frame = *demo;
    ModalCloser closer;
    const char* titles[] = {"Beaufort Scale", "Bouyage", "Key to Symbols", "Symbols and Abbreviations",
                            "Tides", "Traffic Separation Schemes", "UK Shipping Forecast Areas", "Weather Service"};
    for (int i = 0; i < 8; ++i) {
        demo.sink.boxes.clear();
        closer.closed.clear();
        ASSERT_TRUE(ChooseMenuCommand(frame, 29703 + i)) << titles[i];
        for (const auto& box : demo.sink.boxes) ADD_FAILURE() << titles[i] << ": " << box.text;
        ASSERT_EQ(closer.closed.size(), 1u) << titles[i];
        EXPECT_EQ(closer.closed[0], titles[i]);
    }
}

}  // namespace
