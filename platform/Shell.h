#pragma once
// Handing a file or web address to the desktop's "open" (xdg-open), which picks the program
// associated with it. Which targets may be opened is the caller's decision: this only starts
// the opener, with the target as one argument (no shell), detached from this process.

#include <string>

namespace platform {

// True when the opener was started; false when it could not be (not installed, no process).
bool OpenWithDesktop(const std::string& target);

}  // namespace platform
