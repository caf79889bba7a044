#pragma once
// How the values of settings lines ("key = value") are read, shared by every reader of the
// format (CConfigFile, CConfigLineReader) so that a file reads the same through either.

#include <cstdint>
#include <string>
#include <string_view>

namespace configvalues {

// The value of a settings line: what follows its first '='. False for a line without one.
bool ValueOfLine(std::string_view line, std::string& value);
// The C library's white space (isspace in the "C" locale).
bool IsCSpace(char c);
// The C library's decimal integer conversion (atoi): leading white space, an optional sign,
// digits up to the first character that is not one; 0 when there are none. Values beyond 32
// bits saturate.
std::int32_t ParseInteger(std::string_view text);
// The C library's real-number conversion (atof) in the "C" locale; 0.0 when there is none.
double ParseReal(std::string_view text);

}  // namespace configvalues
