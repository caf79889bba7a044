#pragma once
// The profile: the window layout, the panes' states and the recent files, which Qt's settings
// keep in "<configuration folder>/Calvento Mapvine Limited/Quorl.conf" (beside it, the
// company's file "Calvento Mapvine Limited.conf", read too). A settings object made without a
// file name reads both whole as it is made, so they are sized once at the start, before any
// such object is made, through the one reader.

#include "foundation/FileReadLimit.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The program writes some 3 KB there: the frame's layout (ten tool bars and a dozen panes),
// its place on the screen, each pane's state and four recent files. A megabyte leaves room for
// many more panes and screens and for whatever Qt adds; a larger file is damaged or is another
// file in its place.
inline constexpr std::uint64_t kMostProfileBytes = std::uint64_t{1} << 20;
inline constexpr FileKind kProfileKind{
    "profile",
    "The program starts with its default window layout and recent files, and writes nothing over the file; "
    "move it away to have the layout saved again."};

// The same files in the system's configuration folders, which hold defaults for every user
// and which the program never writes.
inline constexpr FileKind kSystemProfileKind{
    "profile",
    "The program starts without the system's defaults for its window layout and leaves the file as it is; "
    "the user's own layout is read and saved as always."};

// What a profile write past kMostProfileBytes leaves unsaved, said after its refusal.
inline constexpr std::string_view kProfilePastLimitEffect =
    "The window layout and recent files of this run are not saved; move the file away to have them saved again.";

// The names the profile is kept under.
inline constexpr const char* kProfileCompany = "Calvento Mapvine Limited";
inline constexpr const char* kProfileProgram = "Quorl";

// The profile's two files under the configuration folder (the program's, then the company's).
std::vector<std::string> ProfileFiles(const QString& configurationFolder);

// Points every settings object made without a file name at the user's configuration folder
// as it is now, and sizes the profile's files there. When one is refused (said once by its
// name) the profile is taken from `standIn` instead, a folder of this run's own: the program
// starts with its defaults, and what it saves of its layout goes there, never over the user's
// file. The system-wide files of the same names (the system's configuration folders) are
// sized too; when one is refused (said the same way) none of them is read. `standIn` must
// exist, and last while settings objects are made. False when a file was refused.
//
// Every settings object made without a file name then keeps the profile in Qt's own format
// and is written within the same limit: a profile a write would take past it (Qt keeps every
// key it read and adds what the program sets) is not written, the file keeps what it held, and
// the refusal is said once per run, by its name and figures: in the shut-down's list of what
// could not be saved when it comes during the close, else on its own.
bool UseProfile(const QString& standIn);

// True when the last write of the profile was refused for its size (said already).
bool ProfileWriteRefused();
