/*
 * Puts warnings, questions and modal dialogs around the chart catalogue and an open chart. The
 * deleting commands hand the catalogue a callback that words the question from the chart numbers
 * and returns the answer. Both chart lists go through one helper that turns the dialog's outcome
 * into a place in the entries or -1, and they write their output parameters only after a choice. A
 * null catalogue or chart ends a call at once.
 */
#include "outside/dodi/Dodi.h"

#include "outside/gridlane/Gridlane.h"

#include "charts/ChartBoundary.h"
#include "charts/ChartCatalogue.h"
#include "charts/ChartCatalogueLoader.h"
#include "outside/dodi/ChartChooserDlg.h"
#include "outside/dodi/ChartPropertiesDlg.h"
#include "outside/gridlane/Gridlane.h"
#include "outside/notifex/Notifex.h"

int LoadChartCatalogue(CChartCatalogue* catalogue, QWidget* parent)
{
    if (!catalogue) return 0;
    const CatalogueLoadReport report = LoadCatalogueFromChartsFolder(*catalogue);
    // The load has ended by now, so the warning does not hold back the charts that were read.
    if (!report.skipped.empty()) {
        std::vector<std::string> lines;
        for (const auto& s : report.skipped) lines.push_back(s.path + ": " + s.reason);
        WarningMessage(SkippedChartsText(lines), parent);
    }
    return report.charts;
}

// With 12 lines and a limit of 10, ten are listed and "... and 2 more" follows; with exactly 10
// there is no closing count.
std::string SkippedChartsText(const std::vector<std::string>& lines, size_t listed)
{
    std::string text = "These chart files could not be read and are not in the chart catalogue:\n";
    for (size_t i = 0; i < lines.size() && i < listed; ++i) text += "\n" + lines[i];
    if (lines.size() > listed) text += "\n... and " + std::to_string(lines.size() - listed) + " more";
    return text;
}

int PurgeChartsAsking(CChartCatalogue* catalogue, QWidget* parent)
{
    if (!catalogue) return 0;
    return catalogue->PurgeCharts([parent](const std::vector<std::string>& numbers) {
        std::string question = "Remove these charts from the catalogue and delete their files?\n";
        for (size_t i = 0; i < numbers.size() && i < 20; ++i) question += "\n" + numbers[i];
        if (numbers.size() > 20) question += "\n... and " + std::to_string(numbers.size() - 20) + " more";
        // Any answer but yes counts as a refusal.
        return GetYN(question, parent) == notifex::kYes;
    });
}

int RemoveChartPack(CChartCatalogue* catalogue, QWidget* parent)
{
    if (!catalogue) return 0;
    const std::vector<std::string> packs = catalogue->GetChartPacks();
    if (packs.empty()) {
        UserMessage("No chart pack is installed.", parent);
        return 0;
    }
    std::vector<int> chosen;
    // Cancel, an empty choice and a place outside the list all end here, so the index below is in
    // range.
    if (!DoListSelect("Remove Chart Pack", packs, chosen, true, parent) || chosen.empty() || chosen[0] < 0 ||
        chosen[0] >= static_cast<int>(packs.size()))
        return 0;
    const std::string& pack = packs[static_cast<size_t>(chosen[0])];
    // The callback captures by reference, so it may run only while this function does. The name it
    // uses lives in the local list, not in the catalogue being changed.
    return catalogue->RemoveChartPack(pack, [&](const std::vector<std::string>& numbers) {
        std::string question = "Remove the chart pack " + pack + " (" + std::to_string(numbers.size()) +
                               " charts) from the catalogue and delete its chart files?";
        return GetYN(question, parent) == notifex::kYes;
    });
}

std::string ChartListText(const CCatalogueEntry& entry)
{
    // A1 titled "Harbour" with second title "East" at 25000 gives "A1   Harbour - East   1:25000".
    std::string text = entry.m_number + "   " + entry.m_title;
    if (!entry.m_secondTitle.empty()) text += " - " + entry.m_secondTitle;
    text += "   1:" + std::to_string(entry.m_scale);
    return text;
}

namespace {

// The entry the user chose in the chooser, -1 when none.
int RunChooser(const std::string& title, const std::string& number, const std::vector<CCatalogueEntry*>& entries,
               QWidget* parent)
{
    if (entries.empty()) return -1;
    CChartChooserDlg dialog(title, entries, number, parent);
    if (dialog.exec() != QDialog::Accepted) return -1;
    // This is a place in the entries, not a list row: with an empty first place, the first row
    // shown gives 1.
    const int row = dialog.SelectedRow();
    return row >= 0 && entries[static_cast<size_t>(row)] ? row : -1;
}

}  // namespace

bool DoChartOnlyList(const std::string& title, std::string& number, int& scale,
                     const std::vector<CCatalogueEntry*>& entries, CChartBoundary* /*boundary*/, QWidget* parent)
{
    const int row = RunChooser(title, number, entries, parent);
    if (row < 0) return false;
    // The old number served as the preselection, so it is replaced only after the dialog has
    // closed; on cancel both outputs stay as they were.
    number = entries[static_cast<size_t>(row)]->m_number;
    scale = entries[static_cast<size_t>(row)]->m_scale;
    return true;
}

bool DoChartList(std::string& number, int& index, CChartCatalogue* catalogue, CChartBoundary* /*boundary*/,
                 QWidget* parent)
{
    if (!catalogue) return false;
    std::vector<CCatalogueEntry*> entries;
    // Each result is added, even an empty one, so that a place in this vector equals the catalogue
    // index returned below.
    for (int i = 0; i < catalogue->GetSize(); ++i) entries.push_back(catalogue->GetAt(i));
    const int row = RunChooser("Charts Available", number, entries, parent);
    if (row < 0) return false;
    index = row;
    number = entries[static_cast<size_t>(row)]->m_number;
    return true;
}

void ViewChartProperties(CGeoTiffChart* chart, CNtmList* /*notices*/, QWidget* parent)
{
    if (!chart) return;
    CChartPropertiesDlg dialog(*chart, parent);
    dialog.exec();
}
