/*
 * Selection and field values change together: Select is the only place that sets the index, and it
 * refreshes the fields from the list at that index. Load and Remove change the collection, save
 * it, then go through Select. The setters assign one value to both the list and the fields before
 * writing the list's settings. The collection is held by reference and must outlive the model.
 */
#include "routes/RoutePositionListDialogModel.h"

#include <cmath>

#include "foundation/FileHelpers.h"
#include "foundation/SettingsSaves.h"

RPLDialogModel::RPLDialogModel(CRPLList& lists) : lists_(lists) { Select(lists_.empty() ? -1 : 0); }

std::vector<std::string> RPLDialogModel::Names() const
{
    std::vector<std::string> names;
    for (const auto& list : lists_)
        names.push_back(GetFileBaseName(list->path));
    return names;
}

void RPLDialogModel::Select(int i)
{
    // An index outside the collection becomes -1, which SelectedList relies on because it tests
    // only for a negative index.
    selected_ = (i >= 0 && i < static_cast<int>(lists_.size())) ? i : -1;
    ShowSelected();
}

CRPL* RPLDialogModel::SelectedList() const { return selected_ >= 0 ? lists_[selected_].get() : nullptr; }

void RPLDialogModel::ShowSelected()
{
    const CRPL* list = SelectedList();
    if (!list) {
        fields_ = Fields{};
        return;
    }
    fields_.corridorColour = list->corridorPen.colour;
    fields_.pipelineColour = list->pipelinePen.colour;
    fields_.portWidth = list->portCorridor;
    fields_.stbdWidth = list->stbdCorridor;
}

std::vector<RPLTableRow> RPLDialogModel::Rows() const
{
    const CRPL* list = SelectedList();
    return list ? MakeRPLTableRows(*list) : std::vector<RPLTableRow>{};
}

std::vector<std::string> RPLDialogModel::Load(const std::vector<std::string>& paths)
{
    std::vector<std::string> failed;
    for (const std::string& path : paths) {
        // Lists added earlier in this same call are found too, so a path given twice loads once.
        if (lists_.FindPath(path))
            continue;
        // A file refused for its size has been named by its refusal already.
        WholeRead read = WholeRead::Read;
        if (!lists_.AddFile(path, &read) && read != WholeRead::Refused)
            failed.push_back(path);
    }
    SayIfSettingsNotSaved("list of route position lists", [&] { return lists_.Save(); });
    Select(lists_.empty() ? -1 : 0);
    return failed;
}

bool RPLDialogModel::Remove()
{
    if (selected_ < 0)
        return false;
    const int removed = selected_;
    lists_.RemoveAt(removed);
    // Saved now, so that a failure is said while the user is at the list.
    SayIfSettingsNotSaved("list of route position lists", [&] { return lists_.Save(); });
    // Removing index 2 selects 1; removing 0 selects the list that moved up into its place.
    Select(lists_.empty() ? -1 : (removed > 0 ? removed - 1 : 0));
    return true;
}

bool RPLDialogModel::SetCorridorColour(std::uint32_t colour)
{
    CRPL* list = SelectedList();
    if (!list)
        return false;
    list->corridorPen.colour = fields_.corridorColour = colour;
    return list->WriteSettings();
}

bool RPLDialogModel::SetPipelineColour(std::uint32_t colour)
{
    CRPL* list = SelectedList();
    if (!list)
        return false;
    list->pipelinePen.colour = fields_.pipelineColour = colour;
    return list->WriteSettings();
}

bool RPLDialogModel::SetPortWidth(double metres)
{
    CRPL* list = SelectedList();
    // The negated comparison also rejects NaN, which compares false with everything; isfinite then
    // stops infinity.
    if (!list || !(metres >= 0.0) || !std::isfinite(metres))
        return false;
    list->portCorridor = fields_.portWidth = metres;
    // Corridor points are derived from the widths, so they are recomputed before the save, and the
    // new width stays in memory even if that save fails.
    list->ComputeCorridors();
    return list->WriteSettings();
}

bool RPLDialogModel::SetStbdWidth(double metres)
{
    CRPL* list = SelectedList();
    if (!list || !(metres >= 0.0) || !std::isfinite(metres))
        return false;
    list->stbdCorridor = fields_.stbdWidth = metres;
    list->ComputeCorridors();
    return list->WriteSettings();
}
