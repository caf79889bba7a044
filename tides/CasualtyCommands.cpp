/*
 * Puts a new casualty in the list before its dialog opens, so the dialog can work on it by index,
 * and takes it out again if the dialog is cancelled. Accepting also saves the display settings.
 */
#include "tides/CasualtyCommands.h"

#include <string>

#include "foundation/SettingsSaves.h"
#include "tides/Casualty.h"

namespace {

// Appends a reset casualty with the name; its index.
std::size_t AppendNamed(CCasualty& list, std::string name, double now)
{
    CasualtyDef c;
    c.Reset(now);
    // Named after Reset, which would clear it.
    c.name = std::move(name);
    list.casualties.push_back(std::move(c));
    return list.casualties.size() - 1;
}

bool EditOrRemove(CCasualty& list, std::size_t index, const CasualtyEditStep& editNew)
{
    if (editNew(index)) {
        SayIfSettingsNotSaved("casualty display settings", [&] { return list.WriteSettings(); });
        return true;
    }
    // The dialog may have changed the list, so the index is checked again before erasing.
    if (index < list.casualties.size())
        list.casualties.erase(list.casualties.begin() + static_cast<std::ptrdiff_t>(index));
    return false;
}

}  // namespace

bool RunCasualtyButton(CCasualty& list, double now, const std::function<void()>& showList,
                       const CasualtyEditStep& editNew)
{
    if (!list.casualties.empty()) {
        showList();
        return true;
    }
    return EditOrRemove(list, AppendNamed(list, "Casualty 1", now), editNew);
}

bool AddCasualtyAt(CCasualty& list, const tagXY& position, double now, const CasualtyEditStep& editNew)
{
    const std::size_t index = AppendNamed(list, "Casualty " + std::to_string(list.casualties.size() + 1), now);
    // Set before the dialog, which then opens with position, range and bearing filled in.
    list.SetPosition(index, position, now);
    EditOrRemove(list, index, editNew);
    // True even after a cancel, so the views are redrawn either way.
    return true;
}
