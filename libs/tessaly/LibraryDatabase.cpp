/*
 * Keeps the library's list files, picks names for its databases and object files, and tells the
 * user about saves that failed. Reading, measuring and writing a list share one byte limit and
 * look for the file ignoring letter case, so a list is judged alike on each path. The outcome of a
 * save goes to SaidUnlessWritten, which hands a failure to the SaveFailuresSaidTogether in force
 * on the thread, or shows it at once when there is none. The naming functions compare a wanted
 * name with the titles in use or the files on disk and number it until it is free.
 */
#include "libs/tessaly/LibraryDatabase.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileCountLimit.h"
#include "foundation/FileHelpers.h"
#include "foundation/FileReadLimit.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf8Text.h"
#include "platform/Files.h"
#include "libs/tessaly/TextTrim.h"
#include "outside/notifex/Notifex.h"
#include "outside/zadov/Zadov.h"
#include "routes/DatabaseBytes.h"
#include "routes/DatabaseLimits.h"

namespace tessaly {

namespace {

// The library carries its own file reader, apart from its host's: a file it refuses for its
// size is said to the user in a box, as the library's other messages are. The library's
// files are read when the user asks (a database opened, a file imported), so the box comes
// while the user looks; from another thread it goes to the error stream.
void ShowReadRefusal(const std::string& text)
{
    WarningMessage(text);
}

// The variable exists for its initializer, which installs the sink while the library's statics are
// set up, before a list is read by a command. The sink it replaced is kept here but not put back.
[[maybe_unused]] const ReadRefusalSink kReplacedRefusalSink = SetReadRefusalSink(&ShowReadRefusal);

}  // namespace

bool ReadListFile(const std::string& path, std::vector<std::string>& lines)
{
    // Cleared before anything can fail, so a false result leaves an empty list and not the
    // caller's old lines.
    lines.clear();
    const std::string found = platform::FindIgnoringCase(path).value_or(path);
    std::string bytes;
    if (ReadWholeLinesWithin(found, routes::kMostDatabaseListBytes, routes::kMostDatabaseListLines,
                             routes::kDatabaseList, bytes) != WholeRead::Read)
        return false;
    std::size_t start = 0;
    // The bytes "A\r\n\nB" give "A" and "B": the CR is dropped, the empty line skipped, and the
    // last line needs no LF. For that one `end` is the size, so `start` moves past it and the loop
    // ends.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return true;
}

bool DatabaseListRefused(const std::string& path)
{
    // Only a refusal counts. A list that is missing or cannot be read gives false here and is left
    // for the reading itself to report.
    return CheckFileWithin(platform::FindIgnoringCase(path).value_or(path), routes::kMostDatabaseListBytes,
                           routes::kDatabaseList) == WholeRead::Refused;
}

std::vector<std::string> ListedButRefused(const std::string& path, const std::vector<std::string>& lines,
                                          const std::function<bool(const std::string&)>& refused)
{
    std::vector<std::string> listed;
    std::vector<std::string> kept;
    if (!ReadListFile(path, listed))
        return kept;
    // Looked up by their upper-case spelling: a database names thousands of files.
    const auto key = [](std::string text) {
        // Only ASCII letters are folded; other bytes must match exactly.
        for (char& c : text)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return text;
    };
    std::unordered_set<std::string> named;
    for (const std::string& line : lines)
        named.insert(key(line));
    // Each refused file is looked for beside all the others: the folders are read once.
    const platform::FolderReadsOnce reads;
    // The insert does two jobs: it fails for a line already among `lines` and for one repeated in
    // the list file. As it comes first in the condition, `refused`, which may have to look at the
    // disk, is asked at most once for each name.
    for (const std::string& line : listed)
        if (named.insert(key(line)).second && refused(line))
            kept.push_back(line);
    return kept;
}

SaveOutcome WriteListFile(const std::string& path, const std::vector<std::string>& lines)
{
    // A list refused for its size stays for the user to look at.
    if (!MayWriteOver(platform::FindIgnoringCase(path).value_or(path), routes::kMostDatabaseListBytes,
                      routes::kDatabaseList))
        return SaveOutcome::kRefused;
    // Each line takes its size plus one byte for the LF. ListFileFits counts the same way, and the
    // two must change together or a list measured as fitting could be refused when it is written.
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    return SaveFileWithin(path, bytes, routes::kMostDatabaseListBytes, routes::kDatabaseList);
}

bool ListFileFits(const std::string& path, const std::vector<std::string>& lines)
{
    if (!MayWriteOver(platform::FindIgnoringCase(path).value_or(path), routes::kMostDatabaseListBytes,
                      routes::kDatabaseList))
        return false;
    // Adds up what WriteListFile would build without building it: "AB" and "C" come to 3 + 2 = 5
    // bytes. The same check of the file already there comes first, so both give the same answer.
    std::uint64_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + 1;
    return WithinWriteLimit(path, size, routes::kMostDatabaseListBytes, routes::kDatabaseList);
}

namespace {

// Points to the outermost action of this thread, or is null when none is in force. It does not own
// the object, whose destructor resets it.
thread_local SaveFailuresSaidTogether* gAction = nullptr;

}  // namespace

SaveFailuresSaidTogether::SaveFailuresSaidTogether()
{
    // A nested action leaves `outermost_` false and makes no record, so its destructor says
    // nothing and its failures stay with the outer one.
    if (gAction)
        return;
    gAction = this;
    outermost_ = true;
    record_ = std::make_unique<platform::FailedSaveRecord>();
}

SaveFailuresSaidTogether::~SaveFailuresSaidTogether()
{
    if (!outermost_)
        return;
    // Reset before the message is put together and shown, so that a save failing from here on is
    // said by itself and not added to an object that is going away.
    gAction = nullptr;
    if (failed_.empty())
        return;
    const std::vector<platform::FailedSave> noted = record_->Take();
    std::string lines;
    // A failure gathered without a reason takes the one the record noted for exactly the same
    // path. When a path was noted more than once, the last reason that is not followed by another
    // stands; with none at all the line ends after the file's name.
    for (auto& [path, reason] : failed_) {
        if (reason.empty())
            for (const platform::FailedSave& save : noted)
                if (save.path == path)
                    reason = save.reason;
        lines += "\n" + QuotedFileName(path) + (reason.empty() ? std::string() : ": " + FileNameAsText(reason)) + ".";
    }
    ErrorMessage((failed_.size() == 1 ? "This file could not be saved; it keeps what it held:\n"
                                      : "These files could not be saved; each keeps what it held:\n") + lines,
                 nullptr, notifex::kErrorStyle);
}

bool SaveFailuresSaidTogether::Gather(const std::string& path, const std::string& reason)
{
    if (!gAction)
        return false;
    // The first entry for a path stands, with its reason. True is still returned for a repeat,
    // since the caller must not show a message of its own.
    for (const auto& gathered : gAction->failed_)
        if (gathered.first == path)
            return true;  // each file once
    gAction->failed_.emplace_back(path, reason);
    return true;
}

bool SaidUnlessWritten(SaveOutcome outcome, const std::string& path)
{
    // Written and refused both leave here without a message; only a failed save goes on.
    if (outcome != SaveOutcome::kFailed)
        return outcome == SaveOutcome::kWritten;
    const std::string reason = platform::LastFailureReason(path);
    // The reason may be empty. A gathered failure can still get one from the record when the
    // action ends, while a message shown at once just leaves out the brackets.
    if (!SaveFailuresSaidTogether::Gather(path, reason))
        ErrorMessage("The file " + QuotedFileName(path) + " could not be saved" + (reason.empty() ? "" : " (" + FileNameAsText(reason) + ")") +
                         "; it keeps what it held.",
                     nullptr, notifex::kErrorStyle);
    return outcome == SaveOutcome::kWritten;
}

void SayUnlessWritten(SaveOutcome outcome, const std::string& path)
{
    static_cast<void>(SaidUnlessWritten(outcome, path));  // said here; nothing reports it done
}

DriveCopy CopyFileToDrive(const std::string& from, const std::string& to, std::uint64_t mostBytes,
                      std::string_view kindName)
{
    const FileKind kind{kindName, "It is not copied; the file is left as it is."};
    // A source that is missing or unreadable counts as Failed, which nobody has told the user yet,
    // and not as Refused, which has been said.
    switch (CheckFileWithin(from, mostBytes, kind)) {
    case WholeRead::Read:
        break;
    case WholeRead::Refused:
        return DriveCopy::Refused;
    case WholeRead::Missing:
    case WholeRead::Failed:
        return DriveCopy::Failed;
    }
    // With an error_code the copy reports trouble by returning false instead of throwing, so a
    // full or removed drive ends as Failed.
    std::error_code error;
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,  // read-bounded: sized just above
                                      error)
               ? DriveCopy::Copied
               : DriveCopy::Failed;
}

std::string FirstFreeName(std::string_view prefix, int first, const std::vector<std::string>& taken,
                          bool ignoreCase)
{
    // With prefix "WP", first 1 and taken "wp1" and "WP2", ignoring case gives "WP3", while an
    // exact comparison gives "WP1". The search starts over for each number, so `taken` need not be
    // sorted.
    for (int n = first;; ++n) {
        const std::string candidate = std::string(prefix) + std::to_string(n);
        bool used = false;
        for (const std::string& title : taken)
            used = used || (ignoreCase ? EqualsNoCase(title, candidate) : title == candidate);
        if (!used)
            return candidate;
    }
}

std::string UniqueFileTitle(std::string_view wanted, std::vector<std::string>& taken)
{
    const std::string safe = platform::SafeFileNameComponent(wanted);
    std::string title = safe;
    // The number is put after `safe` each time, not after the last try: with "SOLENT" and
    // "Solent(2)" taken, "Solent" becomes "Solent(3)" and not "Solent(2)(3)".
    for (int n = 2;; ++n) {
        bool used = false;
        for (const std::string& t : taken)
            used = used || EqualsNoCase(t, title);
        if (!used)
            break;
        title = safe + "(" + std::to_string(n) + ")";
    }
    // Recorded at once, so the next object of the same import is kept apart from this one before
    // either file exists.
    taken.push_back(title);
    return title;
}

std::string DatabaseListPath(const std::string& folder, const std::string& name, std::string_view extension)
{
    const std::string path = folder + name + "." + std::string(extension);
    // An empty name is not looked up on disk; the path is returned as put together.
    if (name.empty())
        return path;
    return platform::FindIgnoringCase(path).value_or(path);
}

namespace {

// The name of the database file `pathOf(name)` finds on disk ignoring letter case, spelled as
// it is there; nullopt when no regular file is there.
std::optional<std::string> DatabaseOnDisk(const std::string& name,
                                          const std::function<std::string(const std::string&)>& pathOf)
{
    // For the name "Trip" and a file "TRIP.WPL" the result is "TRIP", the first four bytes of the
    // name on disk. This relies on `pathOf` giving a path whose file name begins with `name`.
    const std::optional<std::string> found = platform::FindIgnoringCase(pathOf(name));
    std::error_code error;
    if (!found || !std::filesystem::is_regular_file(*found, error))
        return std::nullopt;
    // Only ASCII letters are matched ignoring case: the name on disk is as long as `name`.
    return std::filesystem::path(*found).filename().string().substr(0, name.size());
}

}  // namespace

std::string FreeDatabaseName(std::string_view title, const std::function<std::string(const std::string&)>& pathOf)
{
    const std::string safe = platform::SafeFileNameComponent(title);
    std::string name = safe;
    // Only the disk is asked and nothing is reserved, so a second call before the database is
    // written gives the same name again.
    for (int n = 2; DatabaseOnDisk(name, pathOf); ++n)
        name = safe + "(" + std::to_string(n) + ")";
    return name;
}

std::optional<std::string> AskDatabaseNameAfterFile(std::string_view title, std::string_view kindWord,
                                                    const std::function<std::string(const std::string&)>& pathOf)
{
    const std::string safe = platform::SafeFileNameComponent(title);
    const std::optional<std::string> existing = DatabaseOnDisk(safe, pathOf);
    if (!existing)
        return safe;
    const std::string kind(kindWord);
    // No passes the original title on; as its plain name is taken, the numbering begins at "(2)".
    // Every answer but yes and no, closing the box included, counts as cancel.
    switch (GetYNC("A " + kind + " database with the name - \"" + FileNameAsText(*existing) + "\" already exists.\nDo you want to replace the existing " +
                   kind + " database?")) {
    case notifex::kYes: return *existing;
    case notifex::kNo: return FreeDatabaseName(title, pathOf);
    default: return std::nullopt;
    }
}

bool NamedAfterFile(std::string_view name, std::string_view title)
{
    const std::string safe = platform::SafeFileNameComponent(title);
    if (EqualsNoCase(name, safe))
        return true;
    // The three extra characters are the least a number needs: a bracket, one digit and a bracket.
    // The check also keeps the indexing below in range and stops "Trip()" from passing, since
    // all_of is true for an empty range.
    if (name.size() < safe.size() + 3 || !EqualsNoCase(name.substr(0, safe.size()), safe) ||
        name[safe.size()] != '(' || name.back() != ')')
        return false;
    // For "Trip(12)" and the title "Trip" this takes 8 - 4 - 2 = 2 characters from position 5,
    // which is "12".
    const std::string_view number = name.substr(safe.size() + 1, name.size() - safe.size() - 2);
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string CutToField(std::string text, std::size_t size)
{
    // Resized only when too long, because resize would otherwise pad a shorter text with null
    // characters.
    if (text.size() > size)
        text.resize(size);
    return text;
}

std::string CleanTypedName(const std::string& typed)
{
    const std::string trimmed = TrimCopy(typed);
    // Blanks alone must come out as empty, which callers read as nothing typed, so an empty text
    // is not handed on to be made into a file name.
    return trimmed.empty() ? std::string() : platform::SafeFileNameComponent(trimmed);
}

bool AskTypedFileName(std::string_view title, std::string& name)
{
    // The dialog works on a copy in its text form, which is turned back into a file name before it
    // is cleaned. `name` is assigned only at the end, so a cancelled or empty answer leaves the
    // caller's proposal as it was.
    std::string text = FileNameAsText(name);
    if (DoGetFileName(title, text) != 1)
        return false;
    std::string typed = CleanTypedName(TextAsFileName(text));
    if (typed.empty())
        return false;
    name = std::move(typed);
    return true;
}

std::vector<std::string> ListFolderTitles(const std::string& folder, std::string_view extension)
{
    std::vector<std::string> titles;
    ListFolderFiles(folder, extension, titles);
    return titles;
}

std::vector<std::string> RouteFileTitlesInUse()
{
    std::vector<std::string> titles = ListFolderTitles(GetRoutesFolder(), "RTA");
    // A route with both files puts its title in the list twice, which does not matter to a search
    // for a name. The INI titles follow the RTA ones, so the whole is not sorted.
    for (std::string& title : ListFolderTitles(GetRoutesFolder(), "INI"))
        titles.push_back(std::move(title));
    return titles;
}

std::vector<std::string> BoundaryFileTitlesInUse()
{
    std::vector<std::string> titles = ListFolderTitles(GetBoundariesFolder(), "BDA");
    // Properties files count as well as mark files: a title with only an INI left in the folder is
    // still in use.
    for (std::string& title : ListFolderTitles(GetBoundariesFolder(), "INI"))
        titles.push_back(std::move(title));
    return titles;
}

bool ContainsNoCase(const std::vector<std::string>& titles, std::string_view name)
{
    for (const std::string& title : titles) {
        if (EqualsNoCase(title, name))
            return true;
    }
    return false;
}

}  // namespace tessaly
