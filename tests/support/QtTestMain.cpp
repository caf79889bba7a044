// Test main for anything that needs widgets: one QApplication on the offscreen platform
// (unless the caller chose another), with numbers pinned to the "C" locale as in the program.
#include "tests/support/TestWatchdog.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Writes the windows that are open, asked of the main thread: a test that hangs most often
// waits in a box nobody answers. Gives up after a few seconds when the main thread is not
// running its event loop.
void DescribeOpenWindows()
{
    auto written = std::make_shared<std::promise<void>>();
    QMetaObject::invokeMethod(
        qApp,
        [written] {
            const QWidget* modal = QApplication::activeModalWidget();
            for (const QWidget* window : QApplication::topLevelWidgets()) {
                if (!window->isVisible())
                    continue;
                QString line = QStringLiteral("watchdog: open window %1 \"%2\"%3")
                                   .arg(QString::fromLatin1(window->metaObject()->className()),
                                        window->windowTitle(),
                                        window == modal ? QStringLiteral(" (modal, active)") : QString());
                if (const auto* box = qobject_cast<const QMessageBox*>(window))
                    line += QStringLiteral(": ") + box->text();
                std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            }
            written->set_value();
        },
        Qt::QueuedConnection);
    if (written->get_future().wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        std::fprintf(stderr, "watchdog: the main thread is not running its event loop\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");
    quorl::test::StartWatchdog(DescribeOpenWindows);
    return RUN_ALL_TESTS();
}
