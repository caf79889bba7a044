#pragma once
// The results the route, waypoint and boundary dialogs return to their callers, the numbers
// callers of the program's dialogs have always compared with.

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
