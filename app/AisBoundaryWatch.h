#pragma once
// The boundary watch on AIS targets: a target reported crossing into or out of a boundary
// whose AIS watch is on ("Log AIS targets") gives one message, "<date> <time>\n <target> has
// ENTERED <boundary>" or "... has EXITED ...", which the frame sends by SMS.
//
// Each stored target keeps, per watched boundary (its serial, not its name or address), whether
// it was last reported inside, so overlapping boundaries and boundaries sharing a name never
// take each other's state and a target staying inside (or
// outside) gives nothing more. Only reports that carry a position count: a static report
// (name, dimensions) says nothing about where the target is. Qt-free.

#include <functional>
#include <string>
#include <vector>

class CAisTarget;
class CBoundaryList;

// The messages the report `record` gives, in boundary order; `stored` is the list's target of
// the same MMSI, whose watch state is updated. `messageType` is the AIS message's type;
// `stamp` gives the "<date> <time>" text, asked only when a message is built.
std::vector<std::string> WatchAisBoundaries(const CBoundaryList& boundaries, CAisTarget& stored,
                                            const CAisTarget& record, int messageType,
                                            const std::function<std::string()>& stamp);

// True for the AIS message types whose report carries the station's position.
bool IsAisPositionMessage(int messageType);
