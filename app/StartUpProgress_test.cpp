// What the start shows while it runs, as it reaches the screen: the splash, then the progress
// window's messages in the order of the steps, each on the screen before its step works, and
// nothing of either once the start has ended; the safety-message pane left open at the last
// close waits for a message.
#include "app/FrameLayout.h"
#include "app/FrameStartTest.h"
#include "controls/DockablePane.h"
#include "outside/setupkit/InitialisingSoftware.h"
#include "routes/BoundaryList.h"
#include "routes/RouteList.h"
#include "routes/WaypointList.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QExposeEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSplashScreen>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// True when the image holds more than one colour: something is drawn on the background.
bool HasInk(const QImage& image)
{
    if (image.isNull()) return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return true;
    return false;
}

// Watches what of the start's own windows reaches the screen, on a display as slow as a real
// one: an X server answers a new window's mapping some time after the program asked, never
// within the program's first look at its events, so each window's first exposure is held back
// until the program looks at its events again. Records, in order, each message of the progress
// window found on the screen (the window system's grab of the message's place, read just after
// the message was drawn there), and whether the splash had its picture on the screen before it
// went.
class StartScreenWatch : public QObject {
public:
    StartScreenWatch()
    {
        qApp->installEventFilter(this);
        connect(QCoreApplication::eventDispatcher(), &QAbstractEventDispatcher::awake, this,
                &StartScreenWatch::ExposeHeldWindows);
    }
    ~StartScreenWatch() override
    {
        qApp->removeEventFilter(this);
        ExposeHeldWindows();
    }

    std::vector<std::string> onScreen;
    bool splashOnScreen = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(object);
            const auto seen = [window](const QPointer<QWindow>& w) { return w == window; };
            if (window && std::none_of(seen_.begin(), seen_.end(), seen)) {
                seen_.emplace_back(window);
                held_.emplace_back(window);
                return true;
            }
        }
        if (event->type() == QEvent::Close && object->objectName() == QLatin1String("Splash")) {
            auto* splash = static_cast<QSplashScreen*>(object);
            const QImage shown = QGuiApplication::primaryScreen()->grabWindow(splash->winId()).toImage();
            const QImage picture = splash->pixmap().toImage();
            splashOnScreen = !shown.isNull() && shown.size() == picture.size() &&
                             shown.pixel(shown.width() / 2, shown.height() / 2) ==
                                 picture.pixel(picture.width() / 2, picture.height() / 2);
        }
        if (event->type() == QEvent::Paint &&
            object->objectName() == QLatin1String(CInitialisingSoftware::kMessageLabel)) {
            // The message draws itself into the window's backing store; then the screen is read.
            auto* label = static_cast<QLabel*>(object);
            static_cast<QObject*>(label)->event(event);
            const QRect place(label->mapTo(label->window(), QPoint(0, 0)), label->size());
            const QImage shown =
                QGuiApplication::primaryScreen()->grabWindow(label->window()->winId(), place.x(), place.y(),
                                                             place.width(), place.height()).toImage();
            const std::string text = label->text().toStdString();
            if (HasInk(shown) && !text.empty() && (onScreen.empty() || onScreen.back() != text))
                onScreen.push_back(text);
            return true;
        }
        return false;
    }

private:
    void ExposeHeldWindows()
    {
        std::vector<QPointer<QWindow>> held;
        held.swap(held_);
        for (const QPointer<QWindow>& window : held)
            if (window && window->isVisible()) {
                QExposeEvent expose(QRegion(QRect(QPoint(0, 0), window->size())));
                QCoreApplication::sendEvent(window, &expose);
            }
    }

    std::vector<QPointer<QWindow>> seen_;  // a window gone is forgotten: its address is reused
    std::vector<QPointer<QWindow>> held_;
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
        StartScreenWatch watch;
        auto frame = MakeFrame();
        ASSERT_FALSE(frame->GetPane(framelayout::kSafetyMessagePane)->isHidden());
        ASSERT_EQ(frame->StartUp(c.configuration), 1);
        EXPECT_TRUE(watch.splashOnScreen);
        EXPECT_EQ(watch.onScreen, c.messages);
        EXPECT_FALSE(AnyProgressWindow());
        EXPECT_EQ(CurrentSplash(), nullptr);
        EXPECT_TRUE(frame->GetPane(framelayout::kSafetyMessagePane)->isHidden());
        frame->StopEverything();
    }
}
