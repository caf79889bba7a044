#pragma once
// The main frame's Routes, Waypoints and Boundaries menus: their database items, which run the
// commands of DatabaseCommands.h on the frame's lists, and the update of those items' states.

#include "app/DatabaseCommands.h"

class CMainFrame;
class QMenu;


// Adds the menus to the frame's menu bar; their items update before the menus show.
void CreateDatabaseMenus(CMainFrame& frame);
// The menu of a kind made by CreateDatabaseMenus (nullptr before).
QMenu* FindDatabaseMenu(CMainFrame& frame, dbcommands::Kind kind);
// Runs the database command of that number; false when it is none of them.
bool RunDatabaseCommand(CMainFrame& frame, int command);

// What the database commands of a kind ask of the frame (the wait cursor, the redraw, letting
// go of the active route or waypoint, the file dialogs).
dbcommands::Hooks MakeDatabaseHooks(CMainFrame& frame, dbcommands::Kind kind);
