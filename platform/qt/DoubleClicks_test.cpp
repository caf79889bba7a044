#include "platform/qt/DoubleClicks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointF>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A window that notes the mouse events it gets.
class NotingWindow : public QWindow {
public:
    std::vector<QEvent::Type> got;

protected:
    bool event(QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease)
            got.push_back(type);
        return QWindow::event(event);
    }
};

void Send(QWindow& window, QEvent::Type type)
{
    const QPointF at(10, 10);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, at, Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

// A double click as the window system gives it: press, release, press, double click, release.
void DoubleClick(QWindow& first, QWindow& second)
{
    Send(first, QEvent::MouseButtonPress);
    Send(first, QEvent::MouseButtonRelease);
    Send(second, QEvent::MouseButtonPress);
    Send(second, QEvent::MouseButtonDblClick);
    Send(second, QEvent::MouseButtonRelease);
}

using Got = std::vector<QEvent::Type>;
constexpr QEvent::Type kPress = QEvent::MouseButtonPress, kDouble = QEvent::MouseButtonDblClick,
                       kRelease = QEvent::MouseButtonRelease;

}  // namespace

TEST(DoubleClicks, ADoubleClickIsTheWindowsThatHadBothPressesOnly)
{
    KeepDoubleClicksToOneWindow();
    KeepDoubleClicksToOneWindow();  // once is enough
    NotingWindow box, chart;

    DoubleClick(chart, chart);
    EXPECT_EQ(chart.got, (Got{kPress, kRelease, kPress, kDouble, kRelease})) << "one window's double click";

    chart.got.clear();
    DoubleClick(box, chart);
    EXPECT_EQ(box.got, (Got{kPress, kRelease}));
    EXPECT_EQ(chart.got, (Got{kPress})) << "the second click of a double click begun on another window";

    // A double click begun on a window that went with its first click.
    chart.got.clear();
    auto gone = std::make_unique<NotingWindow>();
    Send(*gone, QEvent::MouseButtonPress);
    Send(*gone, QEvent::MouseButtonRelease);
    gone.reset();
    Send(chart, QEvent::MouseButtonPress);
    Send(chart, QEvent::MouseButtonDblClick);
    Send(chart, QEvent::MouseButtonRelease);
    EXPECT_EQ(chart.got, (Got{kPress}));

    // The clicks after it are the chart's again.
    chart.got.clear();
    DoubleClick(chart, chart);
    EXPECT_EQ(chart.got, (Got{kPress, kRelease, kPress, kDouble, kRelease}));
}
