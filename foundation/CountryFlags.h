#pragma once
// National flags for labels on the chart: the flag-country names, whose index selects a flag
// picture in the chart view's flag bitmaps, and the ISO 3166 two-letter codes that lead to
// them.

#include <string_view>

constexpr int kFlagCountryCount = 97;  // indexes 0-96, 0 being "Unknown"

// The flag-country name of an index 0-96; null outside.
const char* GetFlagCountryName(int index);

// Flag index 1-96 of the first flag country with that name, ignoring letter case; 0 when none
// or the name is empty.
int GetCountryIndex(std::string_view name);

// The first two characters of a code (upper-cased) looked up among the ISO country codes, then
// GetCountryIndex of that country's name; 0 for shorter codes and codes not found. A code
// yields a flag only where its country's name is a flag country's name ("RU", the Russian
// Federation, has no flag of its own here).
int GetCountryIndexFromCode(std::string_view code);
