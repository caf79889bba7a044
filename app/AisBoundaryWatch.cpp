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
    if (!IsAisPositionMessage(messageType) || !record.positionValid || !record.HasPosition())
        return messages;
    std::vector<std::string>& inside = stored.insideBoundaries;
    for (int i = 1; i <= boundaries.GetCount(); ++i) {
        const CBoundary* boundary = boundaries.GetAt(i);
        if (!boundary || !boundary->logAisTargets)
            continue;
        const auto mark = std::find(inside.begin(), inside.end(), boundary->name);
        const bool wasInside = mark != inside.end();
        const bool isInside = boundary->Contains(record.position);
        if (isInside == wasInside)
            continue;
        if (isInside)
            inside.push_back(boundary->name);
        else
            inside.erase(mark);
        messages.push_back((stamp ? stamp() : std::string()) + "\n " + stored.GetName() +
                           (isInside ? " has ENTERED " : " has EXITED ") + boundary->name);
    }
    return messages;
}
