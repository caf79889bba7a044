#pragma once
// The user's angle and position display choices, kept in two settings files read afresh on
// every call (the options pages may change them at any time):
//   "Angle Settings":          "Preference" (style 0-4), "Decimal Places"
//   "Geographicals Settings":  "Preference", "Decimal Places", "Default Lat Quad",
//                              "Default Lon Quad"
// Without a file: style 1 (degrees and decimal minutes), 7 decimals, N and E.

#include <cstdint>

// Reads a group; the defaults above when its file cannot be read.
void ReadAngleSettings(int& style, int& decimals);
void ReadGeographicalsSettings(int& style, int& decimals, char& latHemisphere, char& lonHemisphere);
// Writes a whole group; false when it could not be saved (the old file is then intact).
[[nodiscard]] bool WriteAngleSettings(int style, int decimals);
[[nodiscard]] bool WriteGeographicalsSettings(int style, int decimals, char latHemisphere, char lonHemisphere);

// The style and decimals for an ANGLE_TYPE: the position group for latitudes and longitudes
// (which also give their default hemisphere letter; other types leave `hemisphere` as it is),
// the angle group otherwise, with 2 decimals for types 7-9.
void ReadFormatSettingsForType(int type, int& style, int& decimals, char& hemisphere);

// Counts the writes of either group this program has made (every setter and Write* above goes
// through one). A reader that keeps the values it read, rather than reading the file at every
// call, reads again once the count has moved.
std::uint64_t AngleSettingsWrites();

int GetAnglePreference();
int GetGeographicalsPreference();
int GetDecimalsForType(int type);
char GetDefaultLatHemisphere();
char GetDefaultLonHemisphere();

// Each setter reads its group, replaces one value and writes the group back. Values the
// formatter cannot use (a style outside 0-4, decimals outside 0-32, a letter of the wrong
// axis) are refused and nothing is written; false then, and when the file could not be saved.
[[nodiscard]] bool SetAnglePreference(int style);
[[nodiscard]] bool SetGeographicalsPreference(int style);
[[nodiscard]] bool SetDecimalsForType(int type, int decimals);
[[nodiscard]] bool SetDefaultLatHemisphere(char letter);
[[nodiscard]] bool SetDefaultLonHemisphere(char letter);
