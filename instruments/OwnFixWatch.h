#pragma once
// The own fix the AIS targets' ranges, bearings, CPAs and crossings are measured from. While
// the device that gives it has gone silent (its time-out says so, as the console's GPS group
// does), those figures are not shown as live, whatever a target's record says, until the
// device's next data: the target list's labels and range filter and the AIS panes ask here.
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
        return ownFix_ && ProgramOptions.ProgramMode != kAisMonitorMode && ownFix_->HasGoneSilent();
    }

private:
    const CTimeout* ownFix_ = nullptr;
};
