#pragma once
// Saving the databases that the program's commands, the chart's tools and the list windows
// change. A save that fails is said naming its file and why (the system's reason: a folder in
// the file's place, the disk full, the file too large for the process); a save refused past the
// database's limit has been said by its writer, by the file's name, kind and figures, and
// nothing follows it.
//
// A command that adds to a list or changes it (an import, an object added by keyboard, every
// label set at once) keeps its change only when the database is written (KeepOrTakeBack): a
// write that fails or is refused takes the change back, so that the list holds what its file
// holds, the command reports nothing done, and the next start reads what this run showed.
// The chart's tools and the list windows save each edit at once and keep it on the chart when
// its save fails (SaveChangedDatabase), so that it can be saved elsewhere or thinned out.
#include "foundation/FileReadLimit.h"
#include "outside/notifex/Notifex.h"

#include <functional>
#include <string>
#include <string_view>

class QWidget;
class CBoundaryList;
class CRouteList;
class CWaypointList;

// The words a failure uses for each list's database: "waypoint database", ...
std::string_view DatabaseKindOf(const CWaypointList& list);
std::string_view DatabaseKindOf(const CRouteList& list);
std::string_view DatabaseKindOf(const CBoundaryList& list);

// Why a write of `path` failed: the reason the platform noted for it while `write` ran, or
// the words of the writer's result (-19, an empty list's file that stays) when none was noted.
// The writer's result comes back; `reason` is set only for a failure (a result below 0 other
// than a refusal).
int WriteNotingReason(const std::string& path, const std::function<int()>& write, std::string& reason);

// One error box: "The waypoint database "<path>" could not be written: <reason>." and what
// became of the change (`then`, a whole sentence).
void SayDatabaseNotWritten(std::string_view kind, const std::string& path, std::string_view reason,
                           std::string_view then, QWidget* parent = nullptr);

// Whether writing the list under `name` would write over another database: the name is not the
// list's own and a database file of that name is on disk. An import that names the database it
// writes after its file asks first (DatabaseNameQuestion), as Import Database does.
// Whether another database's file than `own` is at `path` (a file of its own, found ignoring
// letter case).
bool AnotherDatabaseFileAt(const std::string& path, const std::string& own);
template <class List>
bool NameTakenByAnotherDatabase(const List& list, const std::string& name)
{
    List probe;
    probe.name = name;
    return AnotherDatabaseFileAt(probe.GetDatabasePath(), list.GetDatabasePath());
}

// The question: "A route database with the name - "Trip" already exists. ..."; yes to replace
// it, no to keep it and import nothing.
template <class List>
std::string DatabaseNameQuestion(const List& list, const std::string& name)
{
    const std::string kind = std::string(DatabaseKindOf(list)).substr(0, DatabaseKindOf(list).find(' '));
    return "A " + kind + " database with the name - \"" + name + "\" already exists.\nDo you want to replace the existing " +
           kind + " database?";
}

// What a command says when its change was taken back.
inline constexpr std::string_view kNothingKept =
    "Nothing was changed: the list holds what the file holds, as the next start will.";

// The list's database written after a command changed the list. Not written: `takeBack`
// restores the list as it was before the command (and the name it had), and a failure is said
// in one box by the file and its reason (a refusal was said by its writer). The command then
// reports nothing done.
template <class List>
SaveOutcome KeepOrTakeBack(List& list, const std::function<void()>& takeBack, QWidget* parent = nullptr)
{
    const std::string path = list.GetDatabasePath();
    std::string reason;
    const int result = WriteNotingReason(path, [&list] { return list.Write(); }, reason);
    if (result >= 0)
        return SaveOutcome::kWritten;
    if (takeBack)
        takeBack();
    if (reason.empty())
        return SaveOutcome::kRefused;
    SayDatabaseNotWritten(DatabaseKindOf(list), path, reason, kNothingKept, parent);
    return SaveOutcome::kFailed;
}

// An edit of the chart's tools or a list window, saved at once (by `write`, the list's own
// write unless a window was lent another): a failure is said by the file and its reason, and
// the edit stays on the chart for this run. The writer's result.
template <class List>
int WriteChangedDatabaseWith(const List& list, const std::function<int()>& write, QWidget* parent = nullptr)
{
    const std::string path = list.GetDatabasePath();
    std::string reason;
    const int result = WriteNotingReason(path, write, reason);
    if (!reason.empty())
        SayDatabaseNotWritten(DatabaseKindOf(list), path, reason,
                              "The change is shown until the program closes, but the file keeps what it held.",
                              parent);
    return result;
}

template <class List>
int WriteChangedDatabase(const List& list, QWidget* parent = nullptr)
{
    return WriteChangedDatabaseWith(list, [&list] { return list.Write(); }, parent);
}

// The same; true when the file was written.
template <class List>
bool SaveChangedDatabase(const List& list, QWidget* parent = nullptr)
{
    return WriteChangedDatabase(list, parent) >= 0;
}

// The database's settings (its name for the next start, its symbol size).
template <class List>
bool SaveDatabaseSettings(const List& list, QWidget* parent = nullptr)
{
    const bool written = list.WriteSettings();
    if (!written)
        ErrorMessage("The settings of the database \"" + list.name + "\" could not be saved.", parent);
    return written;
}
