// A floating pane restored at a restart stays above the maximised main window on a real X
// display with a window manager, also after a click on the main window. The outer test starts
// Xvfb and openbox on a free display and runs the inner test of this program there on Qt's X11
// platform; the stacking order is the window manager's own (_NET_CLIENT_LIST_STACKING).
#include "app/FrameLayout.h"
#include "app/FrameStartTest.h"
#include "controls/DockablePane.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr const char* kInnerSwitch = "QUORL_TEST_UNDER_WINDOW_MANAGER";

// Waits for something the X server or the window manager does in its own time; the bound is
// there only so that a broken display ends the test instead of hanging it.
bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 3000; ++i) {
        QApplication::processEvents();
        if (done())
            return true;
        QThread::msleep(20);
    }
    return false;
}

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The managed windows, bottom first.
std::vector<WId> Stacking()
{
    std::vector<WId> ids;
    const QString list = RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto match = id.globalMatch(list); match.hasNext();)
        ids.push_back(static_cast<WId>(match.next().captured().toULongLong(nullptr, 16)));
    return ids;
}

int Place(const std::vector<WId>& stacking, WId window)
{
    const auto at = std::find(stacking.begin(), stacking.end(), window);
    return at == stacking.end() ? -1 : static_cast<int>(at - stacking.begin());
}

class ReleaseCounter : public QObject {
public:
    int releases = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++releases;
        return false;
    }
};

class FloatingPaneWindowManagerTest : public FrameStartTest {};

}  // namespace

TEST_F(FloatingPaneWindowManagerTest, InnerARestoredFloatingPaneStaysAboveTheMainWindowAfterAClick)
{
    if (!std::getenv(kInnerSwitch) || QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "run by FloatingPaneWindowManager.ARestoredFloatingPaneStaysAboveTheMainWindowAfterAClick";
    using namespace framelayout;
    // The last run closed with the left-right indicator floating.
    CloseWithPaneFloating(kLeftRightPane);
    // The restart.
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartUp(StartConfiguration::Simulation), 1);
    CMyDockablePane* pane = frame->GetPane(kLeftRightPane);
    ASSERT_TRUE(pane->isFloating());
    const WId main = frame->winId();
    const WId tool = pane->winId();
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<WId> stacking = Stacking();
        return Place(stacking, main) >= 0 && Place(stacking, tool) >= 0;
    })) << "the window manager never listed both windows";
    EXPECT_GT(Place(Stacking(), tool), Place(Stacking(), main)) << "restored";

    // A click on the chart area, away from the pane. Once the main window hears it, the window
    // manager has answered it (it raises before it passes the click on).
    QWidget* area = frame->MdiArea()->viewport();
    QPoint at = area->mapToGlobal(QPoint(20, area->height() - 20));
    ASSERT_FALSE(pane->frameGeometry().contains(at));
    ReleaseCounter heard;
    area->installEventFilter(&heard);
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                     QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(WaitFor([&] { return heard.releases > 0; })) << "the click never reached the main window";
    area->removeEventFilter(&heard);
    const std::vector<WId> stacking = Stacking();
    EXPECT_GT(Place(stacking, tool), Place(stacking, main)) << "after a click on the main window";
    frame->StopEverything();
}

TEST(FloatingPaneWindowManager, ARestoredFloatingPaneStaysAboveTheMainWindowAfterAClick)
{
    if (std::getenv(kInnerSwitch))
        GTEST_SKIP() << "the inner run";
    for (const char* tool : {"Xvfb", "openbox", "xprop", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (tools/setup.sh --tests installs it)";

    // Xvfb chooses a free display and names it on its standard output.
    QProcess server;
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1280x1024x24")});
    ASSERT_TRUE(server.waitForStarted(-1));
    QByteArray number;
    while (!number.contains('\n') && server.state() == QProcess::Running && server.waitForReadyRead(60000))
        number += server.readAllStandardOutput();
    ASSERT_TRUE(number.contains('\n')) << "Xvfb named no display";
    const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    const auto stop = [](QProcess& process) {
        process.terminate();
        process.waitForFinished(-1);
    };

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess manager;
    manager.setProcessEnvironment(environment);
    manager.start(QStringLiteral("openbox"), {});
    ASSERT_TRUE(manager.waitForStarted(-1));
    const bool managing = WaitFor([&] {
        QProcess check;
        check.setProcessEnvironment(environment);
        check.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        check.waitForFinished(-1);
        return check.readAllStandardOutput().contains("window id");
    });

    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(kInnerSwitch), QStringLiteral("1"));
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    QProcess inner;
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    if (managing) {
        inner.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=FloatingPaneWindowManagerTest.Inner*")});
        inner.waitForFinished(-1);
    }
    stop(manager);
    stop(server);
    ASSERT_TRUE(managing) << "openbox never managed the display";
    const QString output = QString::fromLocal8Bit(inner.readAll());
    EXPECT_EQ(inner.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(inner.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
