// The program itself on a real X display with two monitors and a window manager, Window >
// 2nd Monitor (Display) kept on ("SHOW = 1"): the second-monitor window fills its monitor
// without a caption; the close answered Yes ends the process although that window stood; the
// next start runs and receives what arrives on its UDP input. The outer test starts Xvfb and
// openbox; the inner test adds the two monitors with xrandr, starts the program and drives it
// with xdotool.
#include "app/ChartFrameWnd.h"
#include "app/SingleInstance.h"
#include "app/StartDriveForTests.h"
#include "app/WindowManagerRunForTests.h"
#include "controls/MonitorHelpers.h"
#include "foundation/DataFolders.h"
#include "foundation/VersionInfo.h"
#include "instruments/AisDictionary.h"
#include "instruments/AisTestSupport.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using window_manager_test::RunTool;
using window_manager_test::WaitFor;

constexpr const char* kInnerSwitch = "QUORL_TEST_SECOND_MONITOR_CLOSE";
constexpr std::uint32_t kStation = 235999002;
constexpr const char* kStationName = "NORTHERN STAR";

// The visible windows of a process whose name matches `name` (all of them for an empty one).
std::set<QString> WindowsOf(const QProcess& process, const QString& name = QStringLiteral("."))
{
    std::set<QString> ids;
    const QString list = RunTool(QStringLiteral("xdotool"),
                                 {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                  QString::number(process.processId()), QStringLiteral("--name"), name});
    for (const QString& id : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) ids.insert(id.trimmed());
    return ids;
}

// The visible window of a process whose name is `name`; empty when there is none.
QString WindowNamed(const QProcess& process, const QString& name)
{
    for (const QString& window : WindowsOf(process, name))
        if (RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).trimmed() == name) return window;
    return {};
}

// A window's place on the root window: x, y, width, height.
QRect Geometry(const QString& window)
{
    const QString shell = RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    const auto value = [&](const char* key) {
        const QRegularExpression line(QStringLiteral("%1=(-?\\d+)").arg(QLatin1String(key)));
        return line.match(shell).captured(1).toInt();
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}

// The program started on the test's drive on this display.
void Start(QProcess& process, const StartDrive& drive)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(drive.runtime.path().string()));
    environment.insert(QStringLiteral("QUORL_DRIVE_C"), QString::fromStdString(drive.drive.path().string()));
    environment.remove(QString::fromLatin1(kInnerSwitch));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(QUORL_EXECUTABLE), {});
}

// Waits until the instance listening in the drive's runtime folder says it is the program.
bool Identifies(const StartDrive& drive)
{
    const QString socket = QString::fromStdString(drive.runtime.path().string()) + "/" + kInstanceName;
    QDeadlineTimer guard(120000);
    while (!guard.hasExpired()) {
        if (FindRunningInstance(socket, 5000)) return true;
        QThread::msleep(50);
    }
    return false;
}

// The skipper's close: Alt+F4 on the main window through the window manager, then Return on
// the question that comes up (its default button is Yes).
void CloseAnsweringYes(const QProcess& process)
{
    // The main window takes its name once the start is through.
    QString main;
    ASSERT_TRUE(WaitFor([&] {
        return !(main = WindowNamed(process, QString::fromStdString("Keelora Version:" + GetVersionText()))).isEmpty();
    })) << "the main window is not on the display";
    const std::set<QString> before = WindowsOf(process);
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), main,
                                        QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
    QString question;
    ASSERT_TRUE(WaitFor([&] {
        for (const QString& window : WindowsOf(process))
            if (!before.count(window)) question = window;
        return !question.isEmpty();
    })) << "no question came up";
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), question,
                                        QStringLiteral("key"), QStringLiteral("Return")});
}

// The second monitor in the program's numbering as a program started now sees it: the primary
// monitor (the one xrandr marks, else the first listed) first, then the others in xrandr's
// order. This test's own Qt came up before the monitors and keeps its first primary.
QRect SecondMonitorOfAFreshStart()
{
    const QString list = RunTool(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
    static const QRegularExpression line(QStringLiteral("^\\s*\\d+: [+]?([*]?)\\S+ (\\d+)/\\d+x(\\d+)/\\d+[+](-?\\d+)[+](-?\\d+)"),
                                         QRegularExpression::MultilineOption);
    std::vector<QRect> monitors;
    int primary = 0;
    for (auto match = line.globalMatch(list); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (!m.captured(1).isEmpty()) primary = static_cast<int>(monitors.size());
        monitors.emplace_back(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    }
    if (monitors.size() < 2) return {};
    monitors.insert(monitors.begin(), monitors[primary]);
    monitors.erase(monitors.begin() + primary + 1);
    return monitors[1];
}

// The settings of the program named by its executable, for the test's writes; the test
// program's own name afterwards.
struct ProgramSettingsOf {
    explicit ProgramSettingsOf(const char* executable) { SetProgramPathForSettings(executable); }
    ~ProgramSettingsOf() { SetProgramPathForSettings(previous); }
    std::string previous = GetProgramNameForSettings();
};

struct Stop {
    QProcess& process;
    ~Stop()
    {
        if (process.state() == QProcess::NotRunning) return;
        process.kill();
        process.waitForFinished(60000);
    }
};

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(CloseWithTheSecondMonitorShownInner, EndsTheProgramAndTheNextStartReceives)
{
    if (!std::getenv(kInnerSwitch) || QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "run by CloseWithTheSecondMonitorShown.EndsTheProgramAndTheNextStartReceives";
    // Two monitors side by side on the display, as Qt sees them here and in the program.
    RunTool(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
    const QRect all = QGuiApplication::primaryScreen()->geometry();
    const int half = all.width() / 2;
    for (int i = 0; i < 2; ++i)
        RunTool(QStringLiteral("xrandr"),
                {QStringLiteral("--setmonitor"), i == 0 ? QStringLiteral("Left") : QStringLiteral("Right"),
                 QStringLiteral("%1/169x%2/270+%3+0").arg(half).arg(all.height()).arg(i * half), QStringLiteral("none")});
    ASSERT_TRUE(WaitFor([] { return GetMonitorCount() > 1; })) << "Qt sees one monitor";
    const QRect monitor = SecondMonitorOfAFreshStart();
    ASSERT_FALSE(monitor.isEmpty());

    StartDrive drive;
    // The program keeps its settings in the folder of its own name.
    const ProgramSettingsOf program(QUORL_EXECUTABLE);
    ASSERT_TRUE(drive.Prepare());
    // A runtime folder is private to its user; Qt ignores one that is not.
    std::filesystem::permissions(drive.runtime.path(), std::filesystem::perms::owner_all);
    quint16 port = 0;
    {
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
        port = probe.localPort();
    }
    ASSERT_TRUE(UseLoopbackUdpPort(port));
    CChartFrameWnd::WriteShown(true);
    const std::string dictionary = CAisDictionary().GetPath();

    QProcess first;
    Stop stopFirst{first};
    Start(first, drive);
    ASSERT_TRUE(first.waitForStarted(60000));
    ASSERT_TRUE(Identifies(drive));
    QString remote;
    ASSERT_TRUE(WaitFor([&] { return !(remote = WindowNamed(first, QStringLiteral("Remote"))).isEmpty(); }))
        << "the second-monitor window is not shown";
    // The whole monitor: no caption above it, no frame around it, not a corner of it.
    EXPECT_TRUE(WaitFor([&] { return Geometry(remote) == monitor; }))
        << Geometry(remote).x() << "," << Geometry(remote).y() << " "
        << Geometry(remote).width() << "x" << Geometry(remote).height();

    CloseAnsweringYes(first);
    EXPECT_TRUE(first.waitForFinished(60000)) << "the process lives on after its close";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);

    // The next start runs, and what arrives on its input reaches it: a station heard is saved
    // in the AIS dictionary.
    QProcess next;
    Stop stopNext{next};
    Start(next, drive);
    ASSERT_TRUE(next.waitForStarted(60000));
    ASSERT_TRUE(Identifies(drive));
    EXPECT_EQ(next.state(), QProcess::Running);
    QUdpSocket sender;
    const QByteArray sentence = QByteArray::fromStdString(ais_test::Sentence(ais_test::Type5(kStation, kStationName, 70))) + "\r\n";
    EXPECT_TRUE(WaitFor([&] {
        sender.writeDatagram(sentence, QHostAddress::LocalHost, port);
        return FileText(dictionary).find(kStationName) != std::string::npos;
    })) << "the next start did not receive";
    if (next.state() == QProcess::Running) {
        CloseAnsweringYes(next);
        EXPECT_TRUE(next.waitForFinished(120000));
    }
}

TEST(CloseWithTheSecondMonitorShown, EndsTheProgramAndTheNextStartReceives)
{
    if (std::getenv(kInnerSwitch))
        GTEST_SKIP() << "the inner run";
    if (QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
        GTEST_SKIP() << "xrandr is not installed (tools/setup.sh --tests installs it)";
    window_manager_test::RunUnderWindowManager(kInnerSwitch, "CloseWithTheSecondMonitorShownInner.*", 1);
}
