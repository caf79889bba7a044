#include "outside/notifex/Notifex.h"

#include "platform/qt/Text1252.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace notifex {
namespace {

using platform::qt::FromWindows1252;

QString DefaultTitle(unsigned style)
{
    switch (style & 0xF0) {
    case 0x10: return QStringLiteral("Error");
    case 0x30: return QStringLiteral("Warning");
    default: break;
    }
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Quorl") : name;
}

QMessageBox::Icon IconOf(unsigned style)
{
    switch (style & 0xF0) {
    case 0x10: return QMessageBox::Critical;
    case 0x20: return QMessageBox::Question;
    case 0x30: return QMessageBox::Warning;
    case 0x40: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Nobody can answer a box without a screen, or from a thread that may not touch widgets: such
// a box is written to the error stream and gets the answer that does nothing.
bool CanShowDialogs()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return false;
    return QGuiApplication::platformName() != QLatin1String("offscreen") &&
           QGuiApplication::platformName() != QLatin1String("minimal");
}

class MessageBoxSink : public Sink {
public:
    int Show(const Box& box) override
    {
        if (!CanShowDialogs()) {
            std::fprintf(stderr, "[message] %s\n", box.text.c_str());
            return UnattendedAnswer(box.buttons);
        }
        QMessageBox dialog(IconOf(box.style),
                           box.title.empty() ? DefaultTitle(box.style) : FromWindows1252(box.title),
                           FromWindows1252(box.text), QMessageBox::NoButton, box.parent);
        switch (box.buttons) {
        case Box::Buttons::Ok:
            dialog.setStandardButtons(QMessageBox::Ok);
            break;
        case Box::Buttons::YesNo:
            dialog.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            dialog.setDefaultButton((box.style & kDefaultSecondButton) ? QMessageBox::No : QMessageBox::Yes);
            break;
        case Box::Buttons::YesNoCancel:
            dialog.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        switch (dialog.exec()) {
        case QMessageBox::Yes: return kYes;
        case QMessageBox::No: return kNo;
        case QMessageBox::Ok: return kOk;
        default: return UnattendedAnswer(box.buttons);  // closed with Escape or the title bar
        }
    }
};

MessageBoxSink& ProgramSink()
{
    static MessageBoxSink sink;
    return sink;
}

std::atomic<Sink*> installed{nullptr};

int ShowNow(const Box& box)
{
    Sink* sink = installed.load();
    return (sink ? *sink : static_cast<Sink&>(ProgramSink())).Show(box);
}

// The boxes kept while a hold is in force; the parent is watched, as it may go meanwhile.
struct KeptBox {
    Box box;
    QPointer<QWidget> parent;
};

struct Holding {
    std::mutex lock;
    int holds = 0;
    std::vector<KeptBox> kept;
    bool showScheduled = false;  // a call of ShowKeptBoxes waits in the event loop
    bool showing = false;        // ShowKeptBoxes waits for the OK of a kept box
};

Holding& Held()
{
    static Holding holding;
    return holding;
}

// The deferrals in force on this thread (the user-interface thread's handlers).
thread_local int deferrals = 0;

// Shows the kept boxes, one at a time, while no hold or deferral is in force; a box kept
// while one is shown waits for its OK, so boxes never pile up over each other.
void ShowKeptBoxes()
{
    Holding& held = Held();
    {
        std::lock_guard<std::mutex> guard(held.lock);
        held.showScheduled = false;
        if (held.showing)
            return;  // the running call shows them once its box is answered
        held.showing = true;
    }
    for (;;) {
        KeptBox one;
        {
            std::lock_guard<std::mutex> guard(held.lock);
            if (held.holds > 0 || deferrals > 0 || held.kept.empty()) {
                held.showing = false;
                return;
            }
            one = std::move(held.kept.front());
            held.kept.erase(held.kept.begin());
        }
        one.box.parent = one.parent.data();
        ShowNow(one.box);
    }
}

// After the turn that kept them: from the event loop, never inside the turn.
void ScheduleKeptBoxes()
{
    QCoreApplication* app = QCoreApplication::instance();
    {
        Holding& held = Held();
        std::lock_guard<std::mutex> guard(held.lock);
        if (held.kept.empty() || held.holds > 0 || held.showScheduled)
            return;
        held.showScheduled = app != nullptr;
    }
    if (app)
        QMetaObject::invokeMethod(app, &ShowKeptBoxes, Qt::QueuedConnection);
    else
        ShowKeptBoxes();
}

int Show(Box box)
{
    {
        Holding& held = Held();
        std::lock_guard<std::mutex> guard(held.lock);
        if (box.buttons == Box::Buttons::Ok && (held.holds > 0 || deferrals > 0)) {
            QPointer<QWidget> parent(box.parent);
            held.kept.push_back({std::move(box), parent});
            return kOk;
        }
    }
    if (deferrals > 0) {
        // Nobody is waited for here: the question gets the answer that does nothing.
        std::fprintf(stderr, "[question not asked] %s\n", box.text.c_str());
        return UnattendedAnswer(box.buttons);
    }
    return ShowNow(box);
}

int ShowText(std::string_view text, QWidget* parent, unsigned style, Box::Buttons buttons)
{
    return Show(Box{{}, std::string(text), style, buttons, parent});
}

std::string Joined(std::string_view what, std::string_view subject, int code)
{
    std::string text(subject);
    text += "\n\n";
    text += what;
    text += " (code ";
    text += std::to_string(code);
    text += ").";
    return text;
}

}  // namespace

BoxHold::BoxHold()
{
    Holding& held = Held();
    std::lock_guard<std::mutex> guard(held.lock);
    ++held.holds;
}

BoxHold::~BoxHold()
{
    Release();
}

void BoxHold::Release()
{
    if (!std::exchange(held_, false))
        return;
    {
        Holding& held = Held();
        std::lock_guard<std::mutex> guard(held.lock);
        if (--held.holds > 0)
            return;
    }
    // Within a deferral they wait for its end.
    ShowKeptBoxes();
}

BoxDeferral::BoxDeferral()
{
    ++deferrals;
}

BoxDeferral::~BoxDeferral()
{
    if (--deferrals == 0)
        ScheduleKeptBoxes();
}

void ShowDeferredBoxesNow()
{
    ShowKeptBoxes();
}

Sink* InstallSink(Sink* sink)
{
    return installed.exchange(sink);
}

int UnattendedAnswer(Box::Buttons buttons)
{
    switch (buttons) {
    case Box::Buttons::YesNo: return kNo;
    case Box::Buttons::YesNoCancel: return kCancel;
    case Box::Buttons::Ok:
    default: return kOk;
    }
}

std::string FileErrorText(int code, std::string_view path)
{
    const char* what = "The file operation failed";
    switch (code) {
    case -11: what = "The file cannot be opened"; break;
    case -13: what = "The old file cannot be deleted before it is replaced"; break;
    case -17: what = "The file is not a file of this kind, or it is damaged"; break;
    case -18: what = "The file ended before all its data were read"; break;
    case -19: what = "The file cannot be deleted"; break;
    default: break;
    }
    return Joined(what, path, code);
}

std::string ChartErrorText(int code, std::string_view chart)
{
    const char* what = "The chart cannot be opened";
    switch (code) {
    case 0: what = "No chart file was given, or a position could not be converted"; break;
    case -1: what = "The chart image cannot be read"; break;
    case -3: what = "The chart has no image"; break;
    case -10: what = "No drawing surface could be made for the chart"; break;
    case -109: what = "The chart is not in the chart catalogue"; break;
    case -121: what = "The chart image has no colour table"; break;
    case -130: what = "The chart file cannot be opened"; break;
    default: break;
    }
    std::string subject = "Chart ";
    subject += chart;
    return Joined(what, subject, code);
}

}  // namespace notifex

using notifex::Box;

int ErrorMessage(std::string_view text, QWidget* parent, unsigned style)
{
    return notifex::ShowText(text, parent, style, Box::Buttons::Ok);
}

int WarningMessage(std::string_view text, QWidget* parent, unsigned style)
{
    return notifex::ShowText(text, parent, style, Box::Buttons::Ok);
}

int UserMessage(std::string_view text, QWidget* parent, unsigned style)
{
    return notifex::ShowText(text, parent, style, Box::Buttons::Ok);
}

int GetYN(std::string_view question, QWidget* parent, unsigned style)
{
    return notifex::ShowText(question, parent, style, Box::Buttons::YesNo);
}

int GetYNC(std::string_view question, QWidget* parent, unsigned style)
{
    return notifex::ShowText(question, parent, style, Box::Buttons::YesNoCancel);
}

int ExitSoftwareYN()
{
    return GetYN("Do you want to exit the program?");
}

int DoConfirmDatabaseOpen(std::string_view kindOfDatabase)
{
    std::string text(kindOfDatabase);
    text += "\n\nYes: open an existing database.\nNo: create a new database.\nCancel: do neither.";
    return GetYNC(text);
}

int MyMessageBox(std::string_view title, std::string_view message, QWidget* parent, unsigned style)
{
    return notifex::Show(Box{std::string(title), std::string(message), style, Box::Buttons::Ok, parent});
}

int InformationBox(std::string_view title, std::string_view message)
{
    return MyMessageBox(title, message, nullptr, 0x40);
}

int NavigationWarning(QWidget* parent)
{
    return MyMessageBox("Navigational Warning",
                        "This program is an aid to navigation only. It does not replace the official charts and "
                        "publications, the instruments of the vessel or a proper lookout.\n\nPositions, depths and "
                        "tidal predictions may be in error: always check them against other sources.",
                        parent, 0x30);
}

int FileErrorMessage(int code, std::string_view path, QWidget* parent)
{
    // A file refused for its size has been said by name and kind already (routes::kFileRefused).
    if (code == -20)
        return 0;
    return ErrorMessage(notifex::FileErrorText(code, path), parent);
}

int ThreadErrorMessage(int code, QWidget* parent)
{
    std::string text = code == -7 ? "A worker thread cannot be created" : "A worker thread failed";
    text += " (code " + std::to_string(code) + ").";
    return ErrorMessage(text, parent);
}

int ChartErrorMessage(int code, std::string_view chart)
{
    return ErrorMessage(notifex::ChartErrorText(code, chart));
}

int ResourceErrorMessage(int code, QWidget* parent)
{
    std::string text = code == 0 ? "No chart window can be made" : "A program resource cannot be loaded";
    text += " (code " + std::to_string(code) + ").";
    return ErrorMessage(text, parent);
}

int DoMemAllocErrMsg()
{
    return ErrorMessage("Not enough memory for this operation.");
}
