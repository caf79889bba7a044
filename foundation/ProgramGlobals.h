#pragma once
// Texts several units share, fixed for the whole run.
//
// The route, waypoint, boundary and bearing-line lists, the program's other program-wide
// objects, belong to the units that define their classes (routes/, chartview/); the angle
// display patterns belong to the angle text (foundation/), and the version strings to
// VersionInfo.h.

#include <string_view>

// Saved window placement: flags, show command, minimised x and y, maximised x and y, and the
// normal rectangle's left, top, right and bottom.
inline constexpr const char* kWindowPlacementFormat = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";

// Name of a frame window whose owner gives none.
inline constexpr std::string_view kDefaultFrameName = "Window";

// The three angle symbols in Windows-1252: degree sign, apostrophe, double quote.
inline constexpr std::string_view kAngleSymbols = "\xB0\x27\x22";

// Settings name of the tidal-diamond object.
inline constexpr std::string_view kTidalDiamondSettingsName = "TidalDiamond";

// The text of a value that is not available.
inline constexpr std::string_view kNotAvailableText = "n/a";

// Attribution that accompanies the NTv2 grid-shift support.
inline constexpr std::string_view kNtv2Attribution =
    "Produced under licence from His Majesty the King in Right of Canada, represented by the "
    "Minister of Natural Resources.\n\n\nSoftware based on the National Transformation Version 2 "
    "developed by Geodetic Survey Division, Geomatics Canada.";
