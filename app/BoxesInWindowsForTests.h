#pragma once
// For the tests on a real X display (see WindowManagerRunForTests.h) that meet the program's boxes
// as the skipper does: the boxes come up in the program's own windows, and the pointer is moved
// and clicked through the X server.
#include "app/WindowManagerRunForTests.h"
#include "outside/notifex/Notifex.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QLatin1Char>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace boxes_in_windows_test {

// The skipper at the screen: a box raised on its own comes up in the program's own window and
// waits for a click on its OK; the questions take the fixture's scripted answers, or come up in
// windows as well.
class BoxesInWindows : public notifex::Sink {
public:
    explicit BoxesInWindows(notifex::Sink& questions) : questions_(questions), previous_(notifex::InstallSink(this)) {}
    ~BoxesInWindows() override
    {
        notifex::ShowDeferredBoxesNow();
        notifex::CloseStandingBoxes();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        notifex::InstallSink(previous_);
    }
    BoxesInWindows(const BoxesInWindows&) = delete;
    BoxesInWindows& operator=(const BoxesInWindows&) = delete;

    int Show(const notifex::Box& box) override
    {
        return questionsInWindows ? windows_->Show(box) : questions_.Show(box);
    }
    void Post(int id, const notifex::Box& box) override { windows_->Post(id, box); }
    void Repeated(int id, const notifex::Box& box, int times) override { windows_->Repeated(id, box, times); }

    // The questions too come up in windows, for the skipper to answer there.
    bool questionsInWindows = false;

private:
    notifex::Sink& questions_;
    std::unique_ptr<notifex::Sink> windows_ = notifex::MakeWindowSink(false);
    notifex::Sink* previous_;
};

// The box on screen whose text starts with `text`, once the window manager has it; null while
// none does.
inline QMessageBox* StandingBox(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window);
            box && box->isVisible() && box->text().startsWith(text) && box->windowHandle() &&
            box->windowHandle()->isExposed() &&
            window_manager_test::Place(window_manager_test::Stacking(), box->windowHandle()->winId()) >= 0)
            return box;
    return nullptr;
}

inline QString ScreenPoint(const QPoint& global)
{
    return QString::number(global.x()) + QLatin1Char(' ') + QString::number(global.y());
}

// The pointer moved to the point of the screen and, with `click`, the left button pressed and
// released there, as the skipper's hand does; then the program has seen it all.
inline void PointerTo(const QPoint& global, bool click)
{
    // xdotool waits for a move to be seen, and a move to where the pointer stands is never seen.
    if (QCursor::pos() != global)
        window_manager_test::XDoTool(QStringLiteral("mousemove --sync ") + ScreenPoint(global));
    if (click) window_manager_test::XDoTool(QStringLiteral("click 1"));
    // A round trip through the X server: every event the pointer made is with the program then.
    window_manager_test::XDoTool(QStringLiteral("getmouselocation"));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace boxes_in_windows_test
