#pragma once
// The own fix the AIS targets' ranges, bearings, CPAs and crossings are measured from. While
// that fix is lost (the device has gone silent, or the receiver says it has no fix: its
// IsLost), those figures are not shown as live, whatever a target's record says, until the
// next fix: the target list's labels and range filter and the AIS panes ask here.
// Watching AIS only ("AIS Monitor") they are measured from the base station, which does not
// move, and the fix is not watched.

#include "foundation/ProgramOptions.h"
#include "instruments/Timeout.h"

class COwnFixWatch {
public:
    // The device of the own fix, lent by its owner, which outlives the watcher; null: never lost.
    void WatchOwnFix(const CTimeout* fix) { ownFix_ = fix; }
    bool IsOwnFixLost() const
    {
        return ownFix_ && ProgramOptions.ProgramMode != kAisMonitorMode && ownFix_->IsLost();
    }

private:
    const CTimeout* ownFix_ = nullptr;
};
