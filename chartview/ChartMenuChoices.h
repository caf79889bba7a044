#pragma once
// The pieces of the chart menu that are decided without windows: the sketch plans of a chart,
// the title of the favourites chooser, and the names the Centre ON choosers list.

#include <string>
#include <vector>

class CAis;

// The sketch plans of a chart: the file titles of the "*.SKP" files in the folder whose names
// begin with the chart number cut before its first "_" (letter case ignored), sorted by name.
std::vector<std::string> FindSketchPlans(const std::string& folder, const std::string& chartNumber);
// The file of a sketch plan listed by FindSketchPlans.
std::string SketchPlanPath(const std::string& folder, const std::string& name);

// "Select Chart from Chart Favourites" for the favourites (any case), otherwise
// "Select Chart from <name> Folio".
std::string FolioChooserTitle(const std::string& folioName);

// Every AIS target by its name, by its MMSI when the name is "n/a" or empty, in list order.
std::vector<std::string> AisTargetChooserNames(const CAis& ais);
