#pragma once
// The main frame's two casualty commands, free of widgets: the casualty button (the list when
// casualties exist, otherwise a first casualty "Casualty 1" to fill in) and a new casualty at
// a position ("Casualty %d", numbered after those present). A new casualty whose dialog is
// cancelled is removed again, so the list is left as it was. The caller checks the program
// mode and redraws its views when told to.

#include <cstddef>
#include <functional>

#include "foundation/XY.h"

class CCasualty;

// Edits the casualty at an index in its dialog; true when accepted.
using CasualtyEditStep = std::function<bool(std::size_t index)>;

// True when the views should be redrawn.
bool RunCasualtyButton(CCasualty& list, double now, const std::function<void()>& showList,
                       const CasualtyEditStep& editNew);
bool AddCasualtyAt(CCasualty& list, const tagXY& position, double now, const CasualtyEditStep& editNew);
