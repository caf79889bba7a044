#pragma once
// One rule for every command of the main frame while a chart tool places or moves an object
// (a waypoint, route, boundary, notice boundary or buoy being placed; a waypoint, route point,
// boundary mark, notice or buoy being moved): the command ends the tool first, as Escape
// does, keeping what was placed and putting a moved object back, unless it only changes how
// the charts and the frame are shown. So an import, a list window, a database opened, made or
// deleted, an export, a merge or an upload never meets an object that follows the mouse, and a
// command added later, from a menu, a tool bar, a pane or a key, cannot forget to end the tool.

class CMainFrame;

// The commands that may run while a tool runs, the tool going on after them: the zooms,
// centring on the vessel or the tender, highlighting the chart notes, the tool bars, panes,
// status bar, chart outlines and display modes, the chart furniture and what the charts show
// (plans, photographs, temporary notices, tidal streams and ports), keeping the vessel on the
// screen, the chart panes and the arrangement of the chart windows. A new chart window is not
// among them (it comes forward, which ends the tool as any chart window put behind another
// does), nor the chart folio, whose window may put another chart under the tool.
bool RunsUnderChartTool(int command);

// Watches every action added to a widget of the frame (its menus, tool bars, panes, chart
// windows, and the frame itself, which holds the keys): before the action's own handlers
// run, a command that may not run under a tool ends it. Made before the frame makes its
// first action; it lives as long as the frame.
void GateFrameCommands(CMainFrame& frame);
