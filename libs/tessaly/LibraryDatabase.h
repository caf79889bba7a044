#pragma once
// What the library's database files share: the list files that name one object file a line
// (waypoints "WPL", boundaries "BDL"), the first free default name in a folder, and the file
// titles an import gives its objects.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "platform/Files.h"

namespace tessaly {

// The lines of a list file (found ignoring letter case), CR LF or LF ended, empty lines
// skipped. False when the file cannot be read, or is past the database list's bytes or lines
// (refused by name before a line is kept).
bool ReadListFile(const std::string& path, std::vector<std::string>& lines);
// Writes each line followed by LF, whole or not at all (the old file then stays). Refused,
// said already, when a list there is refused for its size or the lines run past a list's limit.
SaveOutcome WriteListFile(const std::string& path, const std::vector<std::string>& lines);

// Whether WriteListFile would write these lines: false, the refusal said, when it would refuse
// them. An import measures every list with it before it writes the first.
[[nodiscard]] bool ListFileFits(const std::string& path, const std::vector<std::string>& lines);

// Every save of the library ends here: a failure is said once by the file's name (the file
// keeps what it held); a refusal was said by its writer, by the file's name, kind and figures,
// and nothing more is said. True only when written: a command reports itself done only then.
[[nodiscard]] bool SaidUnlessWritten(SaveOutcome outcome, const std::string& path);
// The same for a save no command reports (a list's settings, an object's properties).
void SayUnlessWritten(SaveOutcome outcome, const std::string& path);

// One user action of the library (a load dialog's Load, OK or Cancel): while one is in force on
// this thread the failed saves SaidUnlessWritten and the imports would say are gathered instead,
// and the outermost says them as it ends, in one box, each file once with the system's reason.
// The folders it looks in are read once for the action (platform::FolderReadsOnce).
class SaveFailuresSaidTogether {
public:
    SaveFailuresSaidTogether();
    ~SaveFailuresSaidTogether();
    SaveFailuresSaidTogether(const SaveFailuresSaidTogether&) = delete;
    SaveFailuresSaidTogether& operator=(const SaveFailuresSaidTogether&) = delete;
    // Gathers the failed save of `path` (with its reason when the caller knows it) into the
    // action in force; false when there is none, and the caller says it.
    static bool Gather(const std::string& path, const std::string& reason = {});

private:
    // What the action reads of a folder is kept for the whole of it and brought up to date by
    // its own saves: each folder is read once, not once a file.
    platform::FolderReadsOnce reads_;
    bool outermost_ = false;
    std::unique_ptr<platform::FailedSaveRecord> record_;
    std::vector<std::pair<std::string, std::string>> failed_;  // path, reason
};

// True when the database list at `path` (found ignoring letter case) is refused for its size,
// the refusal then said (once per file and run). A command opening that database stops here:
// the database open before stays, with everything loaded from it.
bool DatabaseListRefused(const std::string& path);

// The lines the list file at `path` holds now that are not among `lines` (any case) and whose
// object `refused` says was refused for its size: its refusal has been said, and the file is
// still there, so a list written again keeps naming it - once it is back under its limit the
// next read opens it. `refused` is asked only about those lines.
std::vector<std::string> ListedButRefused(const std::string& path, const std::vector<std::string>& lines,
                                          const std::function<bool(const std::string&)>& refused);

// A file of the library copied to a removable drive, over a file of that name there. The file
// is sized first: one past `mostBytes` (its kind's limit) is damaged or is another kind of
// file; it is not copied, its refusal is said once by its name and kind, and it is left as it
// is. Refused: said already, the caller shows nothing more for it.
enum class DriveCopy { Copied, Refused, Failed };
DriveCopy CopyFileToDrive(const std::string& from, const std::string& to, std::uint64_t mostBytes,
                      std::string_view kindName);

// The list file of the database `name` of a kind (its folder and extension): the one on disk
// whose name equals it ignoring letter case when there is one, else `name` as spelled. Files
// are found ignoring letter case, so a list written in another spelling beside it would be a
// second database that reads the first one's list; every list is written where it is read.
std::string DatabaseListPath(const std::string& folder, const std::string& name, std::string_view extension);

// "<prefix><n>" for the first n from `first` upwards that equals none of `taken`, compared
// ignoring case or exactly.
std::string FirstFreeName(std::string_view prefix, int first, const std::vector<std::string>& taken,
                          bool ignoreCase);

// A file title for an object an import creates: `wanted` made one safe file-name component,
// with "(2)", "(3)", ... appended while it equals (any case) a title in `taken`; the result is
// added to `taken`. Two objects of one name would otherwise share, and overwrite, one file.
std::string UniqueFileTitle(std::string_view wanted, std::vector<std::string>& taken);

// The first free name a load or an import gives a database it names after a file: `title` made
// one safe file-name component, or, while a database file of that name is on disk (found by
// `pathOf`, ignoring letter case), "<title>(2)", "<title>(3)", ... as the CSV imports name a
// taken file title. Only a regular file is a database: a folder or anything else standing where
// the file goes is written to as before, and its failure or refusal is said.
std::string FreeDatabaseName(std::string_view title, const std::function<std::string(const std::string&)>& pathOf);

class CBoundaryList;
class CRouteList;
class CWaypointList;
// The word the questions give a list's databases.
inline const char* DatabaseKindWord(const CWaypointList*) { return "waypoint"; }
inline const char* DatabaseKindWord(const CRouteList*) { return "route"; }
inline const char* DatabaseKindWord(const CBoundaryList*) { return "boundary"; }

// The name of the database a load names after a file, asked for as Import Database asks: the
// title made one safe file-name component when no database file of that name is on disk;
// otherwise the question "A <kind> database with the name - "<name>" already exists. Do you
// want to replace ..." about that database, named as it is spelled on disk (a card's "TRIP"
// for a file "Trip.gpx"), decides: yes replaces it under that spelling (the load writes its
// list, through the import journal, when it is written), no keeps both, the load's named
// "<title>(2)", ... (FreeDatabaseName), and cancel loads nothing (nullopt).
std::optional<std::string> AskDatabaseNameAfterFile(std::string_view title, std::string_view kindWord,
                                                    const std::function<std::string(const std::string&)>& pathOf);

// Every load that names a database after its file names it here, so that each asks the same.
// False, the list untouched, when the user cancelled: the load then loads nothing.
template <class List>
[[nodiscard]] bool NameAfterFile(List& list, std::string_view title)
{
    const std::optional<std::string> name =
        AskDatabaseNameAfterFile(title, DatabaseKindWord(&list), [](const std::string& name) {
            List probe;
            probe.m_databaseName = name;
            return probe.GetDatabasePath();
        });
    if (!name)
        return false;
    list.m_databaseName = *name;
    return true;
}
// Whether `name` is what NameAfterFile gives for `title`: the title or a numbered one of it.
bool NamedAfterFile(std::string_view name, std::string_view title);

// The titles a new route's files may not take: those of the point and properties files of the
// routes folder, whichever database names them. An import that gave a route the title of a
// file there would write over another route's points.
std::vector<std::string> RouteFileTitlesInUse();
// The same for a new boundary: the titles of the mark and properties files of the boundaries
// folder, whichever database names them.
std::vector<std::string> BoundaryFileTitlesInUse();

// The titles of the files "*.<extension>" of a folder, sorted by name ignoring case.
std::vector<std::string> ListFolderTitles(const std::string& folder, std::string_view extension);
// Whether `titles` holds `name`, letter case ignored.
bool ContainsNoCase(const std::vector<std::string>& titles, std::string_view name);

// A name the user typed, blanks trimmed and made one safe file-name component; empty when
// nothing usable was typed.
std::string CleanTypedName(const std::string& typed);
// Asks for the name of a file or database under `title`, proposing `name` (a file name, shown
// as the text it reads as): true when the user gave a usable one, left in `name` as the file
// name it names (CleanTypedName of the text typed).
[[nodiscard]] bool AskTypedFileName(std::string_view title, std::string& name);

// `text` cut to at most `size` bytes.
std::string CutToField(std::string text, std::size_t size);

}  // namespace tessaly
