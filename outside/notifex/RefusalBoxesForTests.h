#pragma once
// For tests of file limits: read refusals said in a box, as the program says them, for the life
// of the object (the sink it replaces comes back after it).
#include "foundation/FileReadLimit.h"
#include "outside/notifex/Notifex.h"

#include <string>

class RefusalsInBoxes {
public:
    RefusalsInBoxes() : previous_(SetReadRefusalSink(&Say)) {}
    ~RefusalsInBoxes() { SetReadRefusalSink(previous_); }
    RefusalsInBoxes(const RefusalsInBoxes&) = delete;
    RefusalsInBoxes& operator=(const RefusalsInBoxes&) = delete;

private:
    static void Say(const std::string& text) { WarningMessage(text); }
    ReadRefusalSink previous_;
};
