#pragma once
// One decoded AIS message as a JSON line with gpsd's field names and layout, so that the
// output of the log tool can be set beside `gpsdecode -j` (scaled) or `gpsdecode -u`
// (unscaled) line by line. Only the fields this program decodes are written; gpsd's
// "*_text" fields are left out (the program has its own display texts).

#include <string>

struct AisMessage;

// No line end. `device` is gpsd's "device" value ("stdin" for a file piped in).
std::string FormatAisJson(const AisMessage& message, bool scaled, const char* device = "stdin");
