#pragma once
// What is said once per file and run (a save that keeps failing, a refusal met at every write):
// the first time a key is asked for in this run is the time to say it. Keys are kept apart by
// the kind of thing said (`what`), so a log's failure and a settings file's failure at one path
// are each said once.
#include <string>
#include <string_view>

// True the first time `key` is asked for under `what` in this run; any thread may ask.
bool FirstTimeInRun(std::string_view what, std::string_view key);
