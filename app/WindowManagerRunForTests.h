#pragma once
// For tests that need a real X display with a window manager (the stacking of windows, the
// window manager's own title bar): the outer test starts Xvfb and openbox on a free display
// and runs the inner tests of this same program there on Qt's X11 platform; the inner tests
// drive the pointer and the keys with xdotool and read the window manager's lists with xprop.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace window_manager_test {

// Waits for something the X server or the window manager does in its own time; the bound is
// there only so that a broken display ends the test instead of hanging it.
inline bool WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 3000; ++i) {
        QApplication::processEvents();
        if (done())
            return true;
        QThread::msleep(20);
    }
    return false;
}

inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// xdotool with its arguments, given as one text ("mousemove 10 20 click 1").
inline void XDoTool(const QString& arguments)
{
    RunTool(QStringLiteral("xdotool"), arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

// The managed windows, bottom first.
inline std::vector<WId> Stacking()
{
    std::vector<WId> ids;
    const QString list = RunTool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto match = id.globalMatch(list); match.hasNext();)
        ids.push_back(static_cast<WId>(match.next().captured().toULongLong(nullptr, 16)));
    return ids;
}

// Where the window is in the stacking order; -1 while the window manager does not list it.
inline int Place(const std::vector<WId>& stacking, WId window)
{
    const auto at = std::find(stacking.begin(), stacking.end(), window);
    return at == stacking.end() ? -1 : static_cast<int>(at - stacking.begin());
}

// The outer run: the inner tests `innerFilter` of this program on a display of their own under
// openbox, with `innerSwitch` set in their environment; every one of them must pass. Skipped
// where the tools are not installed (tools/setup.sh --tests installs them).
inline void RunUnderWindowManager(const char* innerSwitch, const char* innerFilter, int innerTests)
{
    for (const char* tool : {"Xvfb", "openbox", "xprop", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (tools/setup.sh --tests installs it)";

    // Xvfb chooses a free display and names it on its standard output; openbox then takes it.
    // On a busy machine openbox now and then never takes a display: such a try is given up after
    // a bounded time and the pair started afresh, so that the test waits for the window manager,
    // never on it.
    const auto stop = [](QProcess& process) {
        process.terminate();
        process.waitForFinished(-1);
    };
    QProcess server;
    QProcess manager;
    QProcessEnvironment environment;
    QString openboxSaid;
    bool managing = false;
    for (int attempt = 0; attempt < 3 && !managing; ++attempt) {
        if (attempt > 0) {
            stop(manager);
            stop(server);
        }
        server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                              QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1280x1024x24")});
        ASSERT_TRUE(server.waitForStarted(-1));
        QByteArray number;
        while (!number.contains('\n') && server.state() == QProcess::Running && server.waitForReadyRead(60000))
            number += server.readAllStandardOutput();
        ASSERT_TRUE(number.contains('\n')) << "Xvfb named no display";
        const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        manager.setProcessEnvironment(environment);
        manager.setProcessChannelMode(QProcess::MergedChannels);
        manager.start(QStringLiteral("openbox"), {});
        ASSERT_TRUE(manager.waitForStarted(-1));
        QElapsedTimer waited;
        waited.start();
        while (!managing && manager.state() == QProcess::Running && waited.elapsed() < 60000) {
            QProcess check;
            check.setProcessEnvironment(environment);
            check.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            check.waitForFinished(-1);
            managing = check.readAllStandardOutput().contains("window id");
            if (!managing)
                QThread::msleep(50);
        }
        openboxSaid += QString::fromLocal8Bit(manager.readAll());
    }

    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QString::fromLatin1(innerSwitch), QStringLiteral("1"));
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    QProcess inner;
    inner.setProcessEnvironment(environment);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    if (managing) {
        inner.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(innerFilter)});
        inner.waitForFinished(-1);
    }
    stop(manager);
    stop(server);
    ASSERT_TRUE(managing) << "openbox never managed a display in three tries: " << openboxSaid.toStdString();
    const QString output = QString::fromLocal8Bit(inner.readAll());
    EXPECT_EQ(inner.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(inner.exitCode(), 0) << output.toStdString();
    const QString passed = QStringLiteral("[  PASSED  ] %1 test").arg(innerTests);
    EXPECT_TRUE(output.contains(passed)) << output.toStdString();
}

}  // namespace window_manager_test
