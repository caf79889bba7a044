#include "controls/DockablePane.h"

#include "controls/MonitorHelpers.h"
#include "controls/PaneStates.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>
#include <QTabBar>
#include <memory>

namespace {

constexpr int kSmallestPane = 100;

QMainWindow* MainWindowOf(const QDockWidget* pane)
{
    for (QWidget* w = pane->parentWidget(); w; w = w->parentWidget())
        if (auto* main = qobject_cast<QMainWindow*>(w))
            return main;
    return nullptr;
}

// True when the pane is docked in a tab group and another tab is in front of it.
bool IsBehindAnotherTab(const QDockWidget* pane)
{
    const QMainWindow* main = MainWindowOf(pane);
    if (!main || pane->isFloating())
        return false;
    // The main window's tab bars identify each docked tab by its pane.
    for (const QTabBar* bar : main->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabData(i).value<quintptr>() == reinterpret_cast<quintptr>(pane))
                return i != bar->currentIndex();
    return false;
}

PaneState StateOf(const QDockWidget* pane)
{
    PaneState state;
    state.visible = !pane->isHidden();
    state.docked = !pane->isFloating();
    state.shown = pane->isVisible() && !IsBehindAnotherTab(pane);
    return state;
}

void Perform(QDockWidget* pane, PaneAction action)
{
    switch (action) {
    case PaneAction::kShow:
        pane->show();
        pane->raise();  // to the front of its tab group
        pane->activateWindow();
        break;
    case PaneAction::kHide:
        pane->hide();
        break;
    case PaneAction::kNone:
        break;
    }
}

QSettings& ProfileOr(QSettings* profile, std::unique_ptr<QSettings>& own)
{
    if (profile)
        return *profile;
    own = std::make_unique<QSettings>();  // read-bounded: the profile, sized by the program at its start
    return *own;
}

}  // namespace

CMyDockablePane::CMyDockablePane(QWidget* parent) : QDockWidget(parent) {}

CMyDockablePane::~CMyDockablePane() = default;

QString CMyDockablePane::StateKey(std::uint32_t paneId)
{
    return QStringLiteral("Workspace/BasePane-%1/IsVisible").arg(paneId);
}

bool CMyDockablePane::CreatePane(QMainWindow* parent, std::uint32_t paneId, const QString& title,
                                 QSettings* profile)
{
    if (!parent)
        return false;
    parentFrame_ = parent;
    paneId_ = paneId;
    title_ = title;
    setParent(parent);
    setWindowTitle(title);
    // The layout is saved and restored by name, so the name carries the pane's id.
    setObjectName(QStringLiteral("BasePane-%1").arg(paneId));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    resize(200, 200);
    parent->addDockWidget(Qt::RightDockWidgetArea, this);

    std::unique_ptr<QSettings> own;
    if (ProfileOr(profile, own).value(StateKey(paneId), -1).toInt() == -1)
        hide();  // first run: no layout saved yet
    return true;
}

bool CMyDockablePane::CanAcceptPane(const QWidget* other) const
{
    return qobject_cast<const QDockWidget*>(other) != nullptr && !isFloating();
}

bool DockPaneOnto(QMainWindow* mainWindow, QDockWidget* target, QDockWidget* pane)
{
    if (!mainWindow || !target || !pane || target == pane)
        return false;
    if (const auto* host = qobject_cast<const CMyDockablePane*>(target); host && !host->CanAcceptPane(pane))
        return false;
    mainWindow->tabifyDockWidget(target, pane);
    return true;
}

bool PaneMayStayInItsGroup(const QMainWindow* mainWindow, const QDockWidget* pane)
{
    if (!mainWindow || !pane || pane->isFloating())
        return true;
    for (const QDockWidget* other : mainWindow->tabifiedDockWidgets(const_cast<QDockWidget*>(pane)))
        if (const auto* host = qobject_cast<const CMyDockablePane*>(other); host && !host->CanAcceptPane(pane))
            return false;
    return true;
}

namespace {

void EnforcePaneDockingRule(QMainWindow* mainWindow, QDockWidget* pane)
{
    if (PaneMayStayInItsGroup(mainWindow, pane))
        return;
    // Refused: out of the group, and docked on its own in the area it was dropped in.
    const Qt::DockWidgetArea area = mainWindow->dockWidgetArea(pane);
    const bool shown = !pane->isHidden();
    mainWindow->removeDockWidget(pane);
    mainWindow->addDockWidget(area == Qt::NoDockWidgetArea ? Qt::RightDockWidgetArea : area, pane);
    pane->setVisible(shown);
}

}  // namespace

void KeepPaneDockingRule(QMainWindow* mainWindow, QDockWidget* pane)
{
    if (!mainWindow || !pane || pane->property("paneDockingRuleKept").toBool())
        return;
    pane->setProperty("paneDockingRuleKept", true);
    // Queued: the layout finishes a drop before the rule moves anything.
    QObject::connect(
        pane, &QDockWidget::dockLocationChanged, mainWindow,
        [mainWindow, pane] { EnforcePaneDockingRule(mainWindow, pane); }, Qt::QueuedConnection);
    EnforcePaneDockingRule(mainWindow, pane);
}

namespace {

class FloatingPaneOwner : public QObject {
public:
    explicit FloatingPaneOwner(QMainWindow* mainWindow) : QObject(mainWindow), mainWindow_(mainWindow)
    {
        mainWindow->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The program's own show, not the window system's (a window brought back from an icon
        // keeps its panes as they were). Queued: the main window reaches the screen after this
        // event.
        if (watched == mainWindow_ && event->type() == QEvent::Show && !event->spontaneous())
            QTimer::singleShot(0, this, [this] { ShowFloatingPanesAgain(); });
        return false;
    }

private:
    void ShowFloatingPanesAgain()
    {
        for (QDockWidget* pane : mainWindow_->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!pane->isFloating() || !pane->isVisible())
                continue;
            // Hidden and shown again in the same place, with nobody told: to the panes' owners
            // and the View menu it never left the screen.
            const QRect place = pane->geometry();
            const QSignalBlocker quiet(pane);
            pane->hide();
            pane->setGeometry(place);
            pane->show();
        }
    }

    QMainWindow* mainWindow_;
};

}  // namespace

void KeepFloatingPanesAbove(QMainWindow* mainWindow)
{
    if (!mainWindow || mainWindow->property("floatingPanesKeptAbove").toBool())
        return;
    mainWindow->setProperty("floatingPanesKeptAbove", true);
    new FloatingPaneOwner(mainWindow);
}

void SavePaneStates(QMainWindow* mainWindow, QSettings* profile)
{
    std::unique_ptr<QSettings> own;
    QSettings& settings = ProfileOr(profile, own);
    for (const CMyDockablePane* pane : mainWindow->findChildren<CMyDockablePane*>())
        settings.setValue(CMyDockablePane::StateKey(pane->PaneId()), pane->isHidden() ? 0 : 1);
}

void ShowPane(QDockWidget* pane, bool show)
{
    Perform(pane, ShowPaneAction(StateOf(pane), show));
}

void ShowPaneIfCreated(QDockWidget* pane, bool show)
{
    if (pane)
        ShowPane(pane, show);
}

void TogglePane(QDockWidget* pane)
{
    Perform(pane, TogglePaneAction(StateOf(pane)));
}

void TogglePaneCentred(QDockWidget* pane)
{
    const PaneState state = StateOf(pane);
    if (state.visible) {
        Perform(pane, TogglePaneAction(state));
        return;
    }
    Perform(pane, PaneAction::kShow);
    QMainWindow* main = MainWindowOf(pane);
    if (!main)
        return;
    // The size a docked pane comes up with is known once the main window has laid it out.
    if (!pane->isFloating() && main->layout())
        main->layout()->activate();
    const QWidget* client = pane->widget() ? pane->widget() : pane;
    if (client->width() >= kSmallestPane && client->height() >= kSmallestPane)
        return;
    // Too small to use where the framework put it: float it in the middle of the main window.
    const ScreenRect square = CentredSquare(ToScreenRect(main->frameGeometry()));
    pane->setFloating(true);
    pane->setGeometry(ToQRect(square));
    pane->show();
}
