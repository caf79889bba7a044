// The start draws each chart window it opens once, when the frame is shown, not once more
// before that from inside the start.
#include "app/AppTestSupport.h"
#include "app/MainFrame.h"
#include "app/ProgramRunForTests.h"
#include "chartview/QuorlView.h"
#include "outside/notifex/RecordingSink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <map>

namespace {

// Counts the paint events each chart view takes.
class ChartPaints : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<CQuorlView*>(object))
            ++paints[object];
        return false;
    }
    std::map<const QObject*, int> paints;
};

// A window drawn inside the start is drawn again when the frame is shown: nothing is drawn
// until the start is done, and the event loop then draws each window the start opened.
TEST(StartDrawsChartWindowsOnce, NoChartWindowIsDrawnInsideTheStartAndEachIsDrawnAfterIt)
{
    DemoDrive drive;
    notifex::RecordingSink sink;
    ChartPaints counted;
    qApp->installEventFilter(&counted);
    RunDemoProgram(drive, sink, [&](CMainFrame& frame) {
        const QList<CQuorlView*> views = frame.findChildren<CQuorlView*>();
        int shown = 0;
        for (const CQuorlView* view : views)
            if (view->isVisible()) {
                ++shown;
                EXPECT_EQ(counted.paints[view], 0) << "painted inside the start";
            }
        EXPECT_GE(shown, 1);
        const auto drawn = [&views] {
            for (const CQuorlView* view : views)
                if (view->isVisible() && view->LastPicture().isNull())
                    return false;
            return true;
        };
        // The event loop after the start, bounded by its turns.
        for (int turn = 0; turn < 2400 && !drawn(); ++turn) {
            QEventLoop wait;
            QTimer::singleShot(50, &wait, &QEventLoop::quit);
            wait.exec();
        }
        EXPECT_TRUE(drawn());
    });
    qApp->removeEventFilter(&counted);
}

}  // namespace
