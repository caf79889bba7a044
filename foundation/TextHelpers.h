#pragma once
// Small text helpers: a search that ignores letter case, and line counting.

#include <cstddef>
#include <string_view>

// The first occurrence of what in text, ignoring the case of ASCII letters; the text itself
// for an empty what; null when absent (or for a null text).
const char* FindNoCase(const char* text, const char* what);
// The same as an offset; npos when absent.
std::size_t FindNoCase(std::string_view text, std::string_view what);

// True when the two texts are equal ignoring the case of ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);

// The number of LF characters, plus one when the text does not end with LF; 0 for an empty
// text. So "a\nb" and "a\nb\n" both hold 2 lines.
int CountLines(std::string_view text);
