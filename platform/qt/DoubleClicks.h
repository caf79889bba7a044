#pragma once
// A double click belongs to one window: both its presses come to it. Qt makes a double click of
// any two presses of a button close in time and place, wherever they land; so the second click
// of a double click on a box's OK (or a menu's item) came, once the box had gone, to the window
// under it as a double click of its own: a chart view running Add Waypoint or Add Route by Mouse
// took it as the skipper's end of the tool.

// From now on, for the whole program: a double click that comes to a window whose first press
// went to another window (or to one that is gone) is not delivered, nor the release that ends
// it; that second click does nothing where it lands. A double click inside one window is left as
// it is. Once is enough; later calls do nothing.
void KeepDoubleClicksToOneWindow();
