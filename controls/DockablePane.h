#pragma once
// Base of the program's own dockable panes (the console pane among them), and the helpers that
// show, hide and toggle any pane of the main window, the outside libraries' panes included.
//
// A pane is created docked on the right. On the very first run, before any layout has been
// saved, it starts hidden; afterwards it comes back as the saved layout says. The main window
// saves the layout (QMainWindow::saveState) and calls SavePaneStates beside it.
#include <QDockWidget>
#include <QString>
#include <cstdint>

class QMainWindow;
class QSettings;

class CMyDockablePane : public QDockWidget {
    Q_OBJECT
public:
    explicit CMyDockablePane(QWidget* parent = nullptr);
    ~CMyDockablePane() override;

    // Creates the pane in the main window with its id and caption: 200 x 200, docked right,
    // able to float, close and move. Hidden when the profile holds no saved state for the id.
    // `profile` null: the application's own profile.
    bool CreatePane(QMainWindow* parent, std::uint32_t paneId, const QString& title,
                    QSettings* profile = nullptr);

    QMainWindow* ParentFrame() const { return parentFrame_; }
    std::uint32_t PaneId() const { return paneId_; }
    const QString& Title() const { return title_; }

    // Whether another pane may be docked onto this one: only a dockable pane, and only while
    // this one is docked (not floating on its own).
    virtual bool CanAcceptPane(const QWidget* other) const;

    // The profile key of a pane's saved state: "Workspace/BasePane-<id>/IsVisible".
    static QString StateKey(std::uint32_t paneId);

private:
    QMainWindow* parentFrame_ = nullptr;
    std::uint32_t paneId_ = 0;
    QString title_;
};

// Docks `pane` as a tab onto `target` in the main window when `target` takes it: a
// CMyDockablePane is asked (CanAcceptPane), any other pane takes every pane. False, and
// nothing changes, when refused.
bool DockPaneOnto(QMainWindow* mainWindow, QDockWidget* target, QDockWidget* pane);

// Whether `pane` may stay in the tab group it is docked in: every CMyDockablePane of the group
// accepts it. True for a pane that is floating or in no group.
bool PaneMayStayInItsGroup(const QMainWindow* mainWindow, const QDockWidget* pane);

// Keeps the main window's tab groups to the docking rule for one pane: whenever the pane is
// docked (dragged by the user, restored with a layout, tabbed by a command), a group that
// refuses it loses it again: it is docked beside the group, in the same area. The check runs
// once at once and then after each move, when the move is over. The main window calls this for
// each dock widget it gets.
void KeepPaneDockingRule(QMainWindow* mainWindow, QDockWidget* pane);

// Keeps the main window's floating panes above it from the moment it is shown. Qt puts a
// window's children on screen before the window itself, so a pane that floats when the main
// window is shown (a restart restoring the layout) reaches the window manager while its owner is
// not yet there: the manager takes it for an ordinary window and stacks the main window over it
// at the first click. Once the main window is on screen, each such pane is put on screen again,
// now as the main window's tool window. Called once, when the main window is made.
void KeepFloatingPanesAbove(QMainWindow* mainWindow);

// Records, for every CMyDockablePane of the main window, whether it is visible, so that the
// next start knows a layout was saved. `profile` null: the application's own profile.
void SavePaneStates(QMainWindow* mainWindow, QSettings* profile = nullptr);

// Brings a pane up (show true) or takes it down (show false), by its state: a pane behind
// another tab comes to the front; a floating pane that is visible but not shown is left alone.
void ShowPane(QDockWidget* pane, bool show);
// ShowPane when the pane exists; nothing for null.
void ShowPaneIfCreated(QDockWidget* pane, bool show);
// Shows a pane that is not on the screen (or brings it to the front of its tabs) and hides
// one that is.
void TogglePane(QDockWidget* pane);
// TogglePane, and a pane that comes up smaller than 100 x 100 floats as a square of half the
// main window's smaller side, centred on it.
void TogglePaneCentred(QDockWidget* pane);
