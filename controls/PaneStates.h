#pragma once
// What showing or toggling a dockable pane does, by the pane's state. Plain C++ so the whole
// table is tested without windows; the pane helpers read the state from the docking framework.

// "Visible" is the docking framework's sense (the pane is part of the layout, even when it
// hides behind another tab); "shown" means its window is actually on the screen.
struct PaneState {
    bool visible = false;
    bool docked = true;  // false: floating
    bool shown = false;
};

enum class PaneAction { kNone, kShow, kHide };

// ShowPane(show): brings a pane up (or to the front of its tabs) when show is true, takes it
// down when show is false; a floating pane that is visible but not shown is left alone.
PaneAction ShowPaneAction(const PaneState& state, bool show);

// TogglePane: a pane that is not visible, or docked behind another tab, comes to the front; a
// pane on the screen goes; a floating pane that is visible but not shown is left alone.
PaneAction TogglePaneAction(const PaneState& state);
