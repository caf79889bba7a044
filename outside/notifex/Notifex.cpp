#include "outside/notifex/Notifex.h"

#include "foundation/Utf8Text.h"
#include "platform/qt/Text1252.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMetaObject>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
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
bool CanShowDialogs(bool anyPlatform)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return false;
    return anyPlatform || (QGuiApplication::platformName() != QLatin1String("offscreen") &&
                           QGuiApplication::platformName() != QLatin1String("minimal"));
}

// Marks the windows of posted boxes with their id.
constexpr const char* kPostedProperty = "notifexPostedBox";

// The text a standing box shows once it was raised again while it stood.
QString StandingText(const Box& box, int times)
{
    QString text = FromWindows1252(box.text);
    if (times > 0)
        text += QStringLiteral("\n\n(Raised again %1 %2 while this box stood.)")
                    .arg(times)
                    .arg(times == 1 ? QStringLiteral("time") : QStringLiteral("times"));
    return text;
}

bool IsPostedBox(const QWidget* window)
{
    return window && window->property(kPostedProperty).isValid();
}

// The window a box raised on its own stands in front of when its caller named none: the main
// window the user works in (the active window's, or that of the dialog or box that is active),
// else the program's main window on screen, else the active window. A window manager keeps a
// box in front of its parent; one without a parent goes behind the main window at the next
// click on it. The parent is one that lasts the run, so that no box goes with a dialog the user
// closes before answering it.
QWidget* StandingParent()
{
    QWidget* active = QApplication::activeWindow();
    for (QWidget* window = active; window; window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible() && !window->parentWidget())
            return window;
    return IsPostedBox(active) ? nullptr : active;
}

// The window the standing boxes belong to: the dialog that waits for its answer while one does,
// else the box's own parent. A dialog that waits for its answer blocks every window of the
// program but its own; a box belonging to it still takes its click.
QWindow* WindowBoxesBelongTo(const QWidget& box)
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !IsPostedBox(modal) && modal->windowHandle())
        return modal->windowHandle();
    const QWidget* parent = box.parentWidget();
    return parent ? parent->window()->windowHandle() : nullptr;
}

// Makes a box the program asks and waits for (a question, the exit question, an error that
// answers the skipper's command) stand in front of the boxes raised on their own, whichever came
// first and whichever window it was asked from: behind them, the key that answers it would be
// taken for the skipper's answer to the box in front. Both stand above every window, and among
// them the one raised last is in front; but the window manager raises a modal window that has a
// parent by raising the parent with all its windows in the order they stand (openbox does), so a
// question asked from the chart stayed behind a box posted after it, and Return, pressed to put
// the box away, answered the question unseen. The window manager is told of no parent: the box
// is a window of the whole program, raised by itself. Qt still centres it on the window it was
// asked from, and it blocks the program's windows as before.
void StandInFrontOfBoxes(QDialog& asked)
{
    asked.setWindowFlag(Qt::WindowStaysOnTopHint);
    asked.winId();  // its native window, whose parent the window manager is told of as it maps
    asked.windowHandle()->setTransientParent(nullptr);
}

// Makes every standing box a window of the one it belongs to now, and raises a box the program
// asks and waits for in front of them: one posted while it waits comes up in front of it.
void GiveStandingBoxesTheirWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (IsPostedBox(window) && window->isVisible() && window->windowHandle())
            window->windowHandle()->setTransientParent(WindowBoxesBelongTo(*window));
    if (auto* asked = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); asked && !IsPostedBox(asked))
        asked->raise();
}

// Watches the program's windows (one activated, shown or hidden: a dialog that waits for its
// answer comes or goes) while boxes stand, and gives the boxes their window once a change has
// settled.
class StandingBoxesKeeper : public QObject {
public:
    static void Watch()
    {
        static StandingBoxesKeeper* keeper = nullptr;
        if (!keeper && QCoreApplication::instance()) {
            keeper = new StandingBoxesKeeper(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(keeper);
        }
    }

private:
    using QObject::QObject;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::WindowActivate && type != QEvent::Show && type != QEvent::Hide)
            return false;
        if (!object->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(object);
        const Qt::WindowType kind = widget->windowType();
        if (!widget->isWindow() || IsPostedBox(widget) || kind == Qt::Popup || kind == Qt::ToolTip ||
            kind == Qt::SplashScreen)
            return false;
        Schedule();
        return false;
    }

    void Schedule()
    {
        if (!std::exchange(scheduled_, true))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    scheduled_ = false;
                    GiveStandingBoxesTheirWindow();
                },
                Qt::QueuedConnection);
    }

    bool scheduled_ = false;
};

class MessageBoxSink : public Sink {
public:
    explicit MessageBoxSink(bool anyPlatform) : anyPlatform_(anyPlatform) {}

    int Show(const Box& box) override
    {
        if (!CanShowDialogs(anyPlatform_)) {
            std::fprintf(stderr, "[message] %s\n", box.text.c_str());
            return UnattendedAnswer(box.buttons);
        }
        QMessageBox dialog(IconOf(box.style), TitleOf(box), FromWindows1252(box.text), QMessageBox::NoButton,
                           box.parent);
        StandInFrontOfBoxes(dialog);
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
        // Once the box has gone the window manager gives the keys to the window in front, a box
        // raised on its own as like as not, which takes no keys: they go back to the window the
        // skipper worked in.
        QPointer<QWidget> working = QApplication::activeWindow();
        if (!working && box.parent)
            working = box.parent->window();
        const int answer = dialog.exec();
        if (working && working->isVisible())
            working->activateWindow();
        switch (answer) {
        case QMessageBox::Yes: return kYes;
        case QMessageBox::No: return kNo;
        case QMessageBox::Ok: return kOk;
        default: return UnattendedAnswer(box.buttons);  // closed with Escape or the title bar
        }
    }

    // A window of its own that blocks nothing and takes neither the keys nor the focus from
    // the window the user works in; it goes with its parent, and never keeps the program
    // running once the main window has closed.
    void Post(int id, const Box& box) override
    {
        if (!CanShowDialogs(anyPlatform_)) {
            std::fprintf(stderr, "[message] %s\n", box.text.c_str());
            BoxAnswered(id);
            return;
        }
        auto* dialog = new QMessageBox(IconOf(box.style), TitleOf(box), FromWindows1252(box.text), QMessageBox::Ok,
                                       box.parent ? box.parent : StandingParent());
        dialog->setWindowModality(Qt::NonModal);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setAttribute(Qt::WA_ShowWithoutActivating);
        dialog->setAttribute(Qt::WA_QuitOnClose, false);
        dialog->setProperty(kPostedProperty, id);
        QObject::connect(dialog, &QDialog::finished, [id] { BoxAnswered(id); });
        QObject::connect(dialog, &QObject::destroyed, [id] { BoxAnswered(id); });
        // Above every window: the window manager keeps a window in front of its parent only
        // among the parent's own windows, and stacks a dialog that waits for its answer above
        // all of them (openbox does), so a list opened or clicked after the box would cover it.
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
        StandingBoxesKeeper::Watch();
        dialog->show();
        GiveStandingBoxesTheirWindow();
    }

    void Repeated(int id, const Box& box, int times) override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QMessageBox*>(window); dialog && dialog->property(kPostedProperty) == id)
                dialog->setText(StandingText(box, times));
    }

private:
    static QString TitleOf(const Box& box)
    {
        return box.title.empty() ? DefaultTitle(box.style) : FromWindows1252(box.title);
    }
    bool anyPlatform_;
};

MessageBoxSink& ProgramSink()
{
    static MessageBoxSink sink(false);
    return sink;
}

std::atomic<Sink*> installed{nullptr};

Sink& CurrentSink()
{
    Sink* sink = installed.load();
    return sink ? *sink : static_cast<Sink&>(ProgramSink());
}

int ShowNow(const Box& box)
{
    return CurrentSink().Show(box);
}

// A box kept while a hold or deferral is in force, or posted and not yet answered; the parent
// is watched, as it may go meanwhile.
struct KeptBox {
    Box box;
    QPointer<QWidget> parent;
    int repeats = 0;
    int id = 0;           // posted: the id the sink was given; 0 while it waits to be posted
    int repeatsSaid = 0;  // the repeats the posted box has been told of
};

struct Holding {
    std::mutex lock;
    int holds = 0;
    std::vector<KeptBox> kept;      // waiting to be posted, in order
    std::vector<KeptBox> standing;  // posted, not yet answered
    bool showScheduled = false;     // a call of ShowKeptBoxes waits in the event loop
    bool showing = false;           // ShowKeptBoxes waits in a sink that shows a box as Show does
    int nextId = 1;
    int notShown = 0;
};

Holding& Held()
{
    static Holding holding;
    return holding;
}

// The deferrals in force on this thread (the user-interface thread's handlers).
thread_local int deferrals = 0;

bool SameBox(const Box& a, const Box& b)
{
    return a.text == b.text && a.title == b.title && a.style == b.style && a.buttons == b.buttons;
}

// Said by the one box that stands beyond the most.
Box BeyondTheMostBox()
{
    return Box{{},
               "More messages came than can stand at once; those beyond were written to the error stream only.",
               kWarningStyle, Box::Buttons::Ok, nullptr};
}

// Counts `box` on the kept or standing box it repeats; false when none stands. Under the lock.
bool CountedAsRepeat(Holding& held, const Box& box)
{
    for (auto* boxes : {&held.kept, &held.standing})
        for (KeptBox& one : *boxes)
            if (SameBox(one.box, box)) {
                ++one.repeats;
                return true;
            }
    return false;
}

// Keeps an OK box to be posted after the turn: once, and never more than the most at once.
// Under the lock.
void Keep(Holding& held, Box box)
{
    if (CountedAsRepeat(held, box))
        return;
    if (held.kept.size() + held.standing.size() >= static_cast<std::size_t>(kMostStandingBoxes)) {
        ++held.notShown;
        std::fprintf(stderr, "[message not shown] %s\n", box.text.c_str());
        box = BeyondTheMostBox();
        if (CountedAsRepeat(held, box))
            return;
    }
    QPointer<QWidget> parent(box.parent);
    held.kept.push_back({std::move(box), parent});
}

// Whether the user has a menu open: a window coming up now would close it under the pointer
// and take the item about to be chosen.
bool MenuOpen()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread() && QApplication::activePopupWidget() != nullptr;
}

// Looks again a little later, while a menu is open.
constexpr int kMenuLookMs = 100;

// Posts the kept boxes, in the order they came, and tells the standing ones how often they
// were raised again; nothing while a hold or deferral is in force, and not while a menu is open.
void ShowKeptBoxes()
{
    Holding& held = Held();
    std::vector<KeptBox> retold;
    {
        std::lock_guard<std::mutex> guard(held.lock);
        held.showScheduled = false;
        if (held.showing || held.holds > 0 || deferrals > 0)
            return;  // a running call posts them once its box is answered
        if (MenuOpen()) {
            held.showScheduled = true;
            QTimer::singleShot(kMenuLookMs, QCoreApplication::instance(), [] { ShowKeptBoxes(); });
            return;
        }
        for (KeptBox& one : held.standing)
            if (one.repeats != one.repeatsSaid) {
                one.repeatsSaid = one.repeats;
                retold.push_back(one);
            }
        held.showing = true;
    }
    for (const KeptBox& one : retold)
        CurrentSink().Repeated(one.id, one.box, one.repeats);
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
            one.box.parent = one.parent.data();
            one.id = held.nextId++;
            one.repeatsSaid = one.repeats;
            held.standing.push_back(one);
        }
        CurrentSink().Post(one.id, one.box);
        if (one.repeats > 0)
            CurrentSink().Repeated(one.id, one.box, one.repeats);
    }
}

// Whether ShowKeptBoxes has anything to do. Under the lock.
bool Pending(const Holding& held)
{
    if (!held.kept.empty())
        return true;
    for (const KeptBox& one : held.standing)
        if (one.repeats != one.repeatsSaid)
            return true;
    return false;
}

// After the turn that kept them: from the event loop, never inside the turn.
void ScheduleKeptBoxes()
{
    QCoreApplication* app = QCoreApplication::instance();
    {
        Holding& held = Held();
        std::lock_guard<std::mutex> guard(held.lock);
        if (!Pending(held) || held.holds > 0 || held.showScheduled)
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
            Keep(held, std::move(box));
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

void Sink::Post(int id, const Box& box)
{
    Show(box);
    BoxAnswered(id);
}

void Sink::Repeated(int, const Box&, int) {}

void BoxAnswered(int id)
{
    Holding& held = Held();
    std::lock_guard<std::mutex> guard(held.lock);
    std::erase_if(held.standing, [id](const KeptBox& one) { return one.id == id; });
}

std::unique_ptr<Sink> MakeWindowSink(bool anyPlatform)
{
    return std::make_unique<MessageBoxSink>(anyPlatform);
}

std::vector<std::string> StandingBoxTexts()
{
    Holding& held = Held();
    std::lock_guard<std::mutex> guard(held.lock);
    std::vector<std::string> texts;
    for (auto* boxes : {&held.standing, &held.kept})
        for (const KeptBox& one : *boxes)
            texts.push_back(one.box.text);
    return texts;
}

int BoxesNotShown()
{
    Holding& held = Held();
    std::lock_guard<std::mutex> guard(held.lock);
    return held.notShown;
}

void CloseStandingBoxes()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (IsPostedBox(window))
            window->close();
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
    // The path as the user reads it: a name beyond ASCII as the file system holds it.
    return Joined(what, FileNameAsText(path), code);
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
