#pragma once
// The frame's side of the lists' departures (routes/ListDepartures.h): before an object leaves
// the program's waypoint, route or boundary list, everything the frame keeps by its address
// lets go of it. Every command that
// empties, replaces or removes from a list (database commands, imports, list windows,
// dialogs, mouse tools) goes through it without knowing, so none can leave the vessel
// steering to a freed waypoint.

#include <string>

class CMainFrame;

// Installs the frame's handler on the three lists; the frame removes it again when it goes.
void WatchListDepartures(CMainFrame& frame);
void StopWatchingListDepartures(CMainFrame& frame);

// True when every object the vessel holds (its target, its route, the waypoint Man Overboard
// put aside) and the route the rolling road shows lie in the frame's current lists; otherwise
// false and `what` says which. The boundary watch keys its marks by serial and holds nothing.
bool HeldObjectsAreListed(CMainFrame& frame, std::string* what = nullptr);
