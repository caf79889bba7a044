#pragma once
// Chart numbers and the names derived from them: the chart-set folder, the chart file's path,
// the key form of a text, the display number with its panel suffix, and a path's title.
//
// Pure functions on 8-bit texts; they never fail. A chart number comes from a chart file's
// header, the catalogue or the settings, so anything that puts one into a path first makes it
// one safe file-name component (a number holding "/" or ".." must never leave the charts folder).

#include <string>

// The chart-set name of a chart number: the text before the last "+"; else, with hyphens, the
// text before the second-last "-" (or before the only one); else before the last "_"; else the
// whole number.
std::string GetChartSetFolderName(const std::string& chartNumber);

// The full path of a chart's file below the charts folder (GetChartsFolder, or `chartsFolder`
// ending with '/'): the set folder (points become "+", blanks "_", upper-cased), '/', the number
// unchanged, ".GTX". Both components pass through platform::SafeFileNameComponent.
std::string GetChartGtxPath(const std::string& chartNumber);
std::string GetChartGtxPath(const std::string& chartsFolder, const std::string& chartNumber);

// Linux file names are case-sensitive while chart sets copied from Windows media are not: the
// existing file that matches GetChartGtxPath ignoring letter case, else that path itself.
std::string LocateChartGtxFile(const std::string& chartsFolder, const std::string& chartNumber);

// The key form of a text: "." becomes "+", "_" becomes "-", a blank becomes "_" (in that
// order), then upper case.
std::string MakeChartSetKey(const std::string& text);

// The display number of a chart number, given the first letter of the chart's code; the panel
// suffix goes to `panelSuffix` (emptied first). Numbers starting with a digit get the prefix
// "ZQ" unless the code letter is "I"; a one-digit suffix 1-9 becomes the letter A-I.
std::string SplitChartName(char codeLetter, const std::string& chartNumber, std::string& panelSuffix);

// The file name of a path without folder and extension (a leading point is not an extension).
// Both '\\' and '/' end the folder.
std::string GetPathTitle(const std::string& path);

// The key under which plans and photographs name their charts: the chart-set name with every
// leading "0" removed ("0012-3" gives "12").
std::string MakePictureChartKey(const std::string& chartNumber);
