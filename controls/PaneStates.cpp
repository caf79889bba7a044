/*
 * Decides from a pane's flags what a show request or a toggle should do, without touching a
 * window. Both functions test visible first, because docked and shown matter only once the pane is
 * visible.
 */
#include "controls/PaneStates.h"

PaneAction ShowPaneAction(const PaneState& state, bool show)
{
    if (!state.visible)
        return show ? PaneAction::kShow : PaneAction::kNone;
    if (state.docked) {
        if (!state.shown)
            return show ? PaneAction::kShow : PaneAction::kNone;
        return show ? PaneAction::kNone : PaneAction::kHide;
    }
    return state.shown && !show ? PaneAction::kHide : PaneAction::kNone;
}

PaneAction TogglePaneAction(const PaneState& state)
{
    if (!state.visible)
        return PaneAction::kShow;
    if (state.docked)
        return state.shown ? PaneAction::kHide : PaneAction::kShow;
    return state.shown ? PaneAction::kHide : PaneAction::kNone;
}
