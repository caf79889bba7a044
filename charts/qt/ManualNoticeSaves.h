#pragma once
// Every save of the manual notices that a user's change asks for (a notice added, edited,
// moved, its boundary drawn or the notice deleted), from the menus and the chart alike.
class CManualNtmList;
class QWidget;

// Writes the notices file whole or not at all; a failure is said in one box with the file and
// the system's reason: the notices stay on the chart until the program closes, and the next
// start shows those the file held before. True when saved.
bool SaveManualNoticesAskedFor(CManualNtmList& notices, QWidget* parent);
