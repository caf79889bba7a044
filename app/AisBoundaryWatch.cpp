/*
 * Turns a target's position report into crossing messages by comparing, boundary by boundary,
 * where the new position lies with the marks left in the stored target by earlier reports. Those
 * marks are the only memory between calls.
 */
#include "app/AisBoundaryWatch.h"

#include "instruments/AisTarget.h"
#include "routes/BoundaryList.h"

#include <algorithm>

bool IsAisPositionMessage(int messageType)
{
    switch (messageType) {
    case 1: case 2: case 3: case 4: case 9: case 11: case 18: case 19: case 21: case 27:
        return true;
    default:
        return false;
    }
}

std::vector<std::string> WatchAisBoundaries(const CBoundaryList& boundaries, CAisTarget& stored,
                                            const CAisTarget& record, int messageType,
                                            const std::function<std::string()>& stamp)
{
    std::vector<std::string> messages;
    // Returning before the marks are touched means a report without a position neither prunes nor
    // changes them.
    if (!IsAisPositionMessage(messageType) || !record.positionValid || !record.HasPosition())
        return messages;
    std::vector<std::uint64_t>& inside = stored.insideBoundaries;
    // Marks of boundaries no longer in the list (deleted, or a database closed) go, so that a
    // new boundary never inherits one.
    std::erase_if(inside, [&boundaries](std::uint64_t key) {
        for (int i = 1; i <= boundaries.GetCount(); ++i)
            if (boundaries.GetAt(i)->GetSerial() == key)
                return false;
        return true;
    });
    for (int i = 1; i <= boundaries.GetCount(); ++i) {
        const CBoundary* boundary = boundaries.GetAt(i);
        // An unwatched boundary is skipped with its mark left as it was.
        if (!boundary || !boundary->logAisTargets)
            continue;
        const std::uint64_t key = boundary->GetSerial();
        // Looked up afresh for each boundary, since the push_back or erase below can invalidate
        // earlier iterators.
        const auto mark = std::find(inside.begin(), inside.end(), key);
        const bool wasInside = mark != inside.end();
        const bool isInside = boundary->Contains(record.position);
        // No mark counts as outside, so a first report from inside gives ENTERED.
        if (isInside == wasInside)
            continue;
        if (isInside)
            inside.push_back(key);
        else
            inside.erase(mark);
        // The name comes from the stored target, as a position record may lack one.
        messages.push_back((stamp ? stamp() : std::string()) + "\n " + stored.GetName() +
                           (isInside ? " has ENTERED " : " has EXITED ") + boundary->name);
    }
    return messages;
}
