#pragma once
// Helpers of the main frame's menu families: an action that carries its command number (object
// name "ID_<n>", data n, the names FindMenuCommand and the tests look for) and the application
// of a rule's result to it.
#include "app/CommandRules.h"
#include "platform/qt/Text1252.h"

#include <QAction>
#include <QMenu>

#include <functional>

inline QAction* AddMenuCommand(QMenu* menu, int id, const char* text, bool checkable = false)
{
    QAction* action = menu->addAction(QString::fromLatin1(text));
    action->setObjectName(QStringLiteral("ID_%1").arg(id));
    action->setData(id);
    action->setCheckable(checkable);
    return action;
}

inline void ApplyItemState(QAction* action, const menurules::ItemState& state)
{
    action->setEnabled(state.enabled);
    if (action->isCheckable()) action->setChecked(state.checked);
    if (!state.text.empty()) action->setText(platform::qt::FromWindows1252(state.text));
}

// Before the menu shows, every command item of it (and of its sub-menus) takes its rule's state.
inline void UpdateMenuItems(QMenu* menu, const std::function<menurules::ItemState(int)>& rule)
{
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            UpdateMenuItems(action->menu(), rule);
            continue;
        }
        if (action->isSeparator() || !action->data().isValid()) continue;
        ApplyItemState(action, rule(action->data().toInt()));
    }
}

class CMainFrame;
// The chart-boundary display switched off (by the plan, photograph, temporary-notice and
// tidal-stream displays and by received data), with its tool-bar button.
void SwitchChartBoundariesOff(CMainFrame& frame);
