#pragma once
// The items of the Routes, Waypoints and Boundaries menus that add, merge, load, extract and
// activate objects and set the labels of all waypoints, over the main frame's lists.

#include "app/CommandRules.h"

class CMainFrame;
class QMenu;

void AddObjectItems(CMainFrame& frame, QMenu* routes, QMenu* waypoints, QMenu* boundaries);
// The tool bar's New Route (F5), New Waypoint (F4) and New Boundary (F6), once the tool bars exist.
void ConnectNewObjectButtons(CMainFrame& frame);
// The state of one of those items; false when the command is none of them.
bool ObjectItemState(CMainFrame& frame, int command, menurules::ItemState& state);
// Every item of the menu (and its sub-menus) that cannot create its object for want of a
// database says so in its tool tip, which the menu then shows.
void ShowObjectItemTips(CMainFrame& frame, QMenu* menu);
