/*
 * Builds the texts and lists that the chart menu shows, from a folder of sketch plans, a folio
 * name or the AIS target list. The functions keep no state. FindSketchPlans returns bare titles,
 * which SketchPlanPath turns back into file paths for the same folder.
 */
#include "chartview/ChartMenuChoices.h"

#include <algorithm>
#include <filesystem>

#include "foundation/TextHelpers.h"
#include "foundation/Utf8Text.h"
#include "instruments/Ais.h"

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::vector<std::string> FindSketchPlans(const std::string& folder, const std::string& chartNumber)
{
    // Without a "_" the find gives npos and the whole number is the prefix.
    const std::string prefix = chartNumber.substr(0, chartNumber.find('_'));
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened lists nothing instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error)) continue;
        const std::filesystem::path& path = entry.path();
        if (!EqualsNoCase(path.extension().string(), ".SKP")) continue;
        const std::string title = path.stem().string();
        if (StartsWithNoCase(title, prefix)) names.push_back(title);
    }
    // The folder's own order differs between file systems; the menu lists them by name.
    std::sort(names.begin(), names.end());
    return names;
}

// No separator is added, so the folder must already end with one.
std::string SketchPlanPath(const std::string& folder, const std::string& name) { return folder + name + ".SKP"; }

std::string FolioChooserTitle(const std::string& folioName)
{
    if (EqualsNoCase(folioName, "Chart Favourites")) return "Select Chart from Chart Favourites";
    return "Select Chart from " + FileNameAsText(folioName) + " Folio";  // the folio's file title
}

std::vector<std::string> AisTargetChooserNames(const CAis& ais)
{
    std::vector<std::string> names;
    // Null targets are skipped, so a position in the result matches the target's index only when
    // none before it was null.
    for (int i = 0; i < ais.GetCount(); ++i) {
        const CAisTarget* target = ais.GetTarget(i);
        if (!target) continue;
        names.push_back(target->name == "n/a" || target->name.empty() ? std::to_string(target->MMSI) : target->name);
    }
    return names;
}
