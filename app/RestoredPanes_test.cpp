// At a restart the panes shown at the last close come back drawing their own content, and the
// ones that were floating come up above the main window, not behind it, and stay there: they
// are the main window's own tool windows, which the window manager keeps above it.
#include "app/FrameLayout.h"
#include "app/FrameStartTest.h"
#include "controls/DockablePane.h"
#include "outside/tide/TideCurvePane.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QWindow>

#include <map>

namespace {

// Records, in order, each time the main frame is shown or changes its state and each time a
// floating pane is put on top of the windows.
class StackingWatch : public QObject {
public:
    explicit StackingWatch(const QWidget* mainWindow) : mainWindow_(mainWindow) { qApp->installEventFilter(this); }
    ~StackingWatch() override { qApp->removeEventFilter(this); }

    int lastMainWindowShown = -1;
    std::map<const QObject*, int> lastRaised;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == mainWindow_ && (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange))
            lastMainWindowShown = ++count_;
        if (event->type() == QEvent::ZOrderChange && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow())
            lastRaised[object] = ++count_;
        return false;
    }

private:
    const QWidget* mainWindow_;
    int count_ = 0;
};

class RestoredPanesTest : public FrameStartTest {};

}  // namespace

TEST_F(RestoredPanesTest, ShownPanesDrawTheirContentAndFloatingOnesComeUpAboveTheMainWindow)
{
    using namespace framelayout;
    const int floating[] = {kTideCurvePane, kLeftRightPane};
    // The last run closed with every pane shown, the tide curve and the left-right indicator
    // floating.
    {
        auto before = MakeFrame();
        before->show();
        for (int p = 0; p < kPaneCount; ++p)
            if (CMyDockablePane* pane = before->GetPane(p)) pane->show();
        for (int p : floating) before->GetPane(p)->setFloating(true);
        QApplication::processEvents();
        before->SaveWorkspace();
    }
    auto frame = MakeFrame();
    StackingWatch watch(frame.get());
    ASSERT_EQ(frame->StartUp(StartConfiguration::Simulation), 1);
    QApplication::processEvents();

    int shown = 0;
    for (int p = 0; p < kPaneCount; ++p) {
        CMyDockablePane* pane = frame->GetPane(p);
        if (!pane || pane->isHidden()) continue;
        SCOPED_TRACE(PaneTable()[static_cast<std::size_t>(p)].title);
        ++shown;
        // Not the grey stand-in a pane has until its content is made.
        const auto* standIn = qobject_cast<const QLabel*>(pane->widget());
        EXPECT_FALSE(standIn && !standIn->isEnabled());
    }
    EXPECT_GE(shown, 8);

    // The tide curve draws the current port's curve from the tables loaded at the start.
    CMyDockablePane* tidePane = frame->GetPane(kTideCurvePane);
    ASSERT_FALSE(tidePane->isHidden());
    auto* curve = qobject_cast<CTideCurvePane*>(tidePane->widget());
    ASSERT_NE(curve, nullptr);
    curve->grab();
    EXPECT_EQ(curve->Samples().size(), 145u);
    ASSERT_FALSE(curve->DrawnTexts().isEmpty());
    EXPECT_TRUE(curve->DrawnTexts().front().startsWith(QStringLiteral("Port Cardigan")))
        << curve->DrawnTexts().front().toStdString();

    ASSERT_GE(watch.lastMainWindowShown, 0);
    for (int p : floating) {
        CMyDockablePane* pane = frame->GetPane(p);
        SCOPED_TRACE(PaneTable()[static_cast<std::size_t>(p)].title);
        ASSERT_TRUE(pane->isFloating());
        ASSERT_TRUE(pane->isVisible());
        ASSERT_TRUE(watch.lastRaised.count(pane));
        EXPECT_GT(watch.lastRaised[pane], watch.lastMainWindowShown);
    }
    frame->StopEverything();
}

// The window manager keeps a window above the one that owns it (its transient parent), whatever
// is clicked; a floating pane is the main window's tool window, as it comes back at a restart,
// after a click on the main window and when floated again.
TEST_F(RestoredPanesTest, AFloatingPaneIsTheMainWindowsToolWindowRestoredClickedAndFloatedAgain)
{
    using namespace framelayout;
    CloseWithPaneFloating(kLeftRightPane);
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Simulation), 1);
    QApplication::processEvents();
    ASSERT_TRUE(frame->isMaximized());
    CMyDockablePane* pane = frame->GetPane(kLeftRightPane);
    const auto owned = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(pane->isFloating());
        ASSERT_TRUE(pane->isVisible());
        EXPECT_EQ(pane->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        ASSERT_NE(pane->windowHandle(), nullptr);
        ASSERT_NE(frame->windowHandle(), nullptr);
        EXPECT_EQ(pane->windowHandle()->transientParent(), frame->windowHandle());
    };
    owned("restored");

    // A click on the main window's chart area, which the window manager answers by raising and
    // activating it.
    QWidget* area = frame->MdiArea()->viewport();
    const QPoint at = area->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, QPointF(at), area->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &click);
    }
    frame->raise();
    frame->activateWindow();
    QApplication::processEvents();
    owned("after a click on the main window");

    // Docked and floated again by the user.
    pane->setFloating(false);
    QApplication::processEvents();
    pane->setFloating(true);
    pane->show();
    QApplication::processEvents();
    owned("floated again");
    frame->StopEverything();
}
