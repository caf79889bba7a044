#pragma once
// What the waypoint and route databases share besides their file layouts: the settings owner
// that names the open database ("File Name", "Symbol Size"), the process-wide database
// folder, and the numbered default names of databases.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Reads "File Name" and "Symbol Size" (0 when the line is missing) of the owner. False, with
// nothing changed, when the settings file cannot be opened.
bool ReadDatabaseSettings(const char* owner, std::string& name, int& symbolSize);
[[nodiscard]] bool WriteDatabaseSettings(const char* owner, const std::string& name, int symbolSize);

// "<folder><name>.<extension>" with the name made a safe file-name component. When no file is
// there but one of that name with its extension in other letters is ("Trip.wpt", copied from a
// card written on Windows, which the lists of databases show as "Trip"), that file: the
// database is read, written and deleted where it is listed.
std::string DatabaseFilePath(const std::string& folder, const std::string& name, std::string_view extension);

// A folder text set once at start-up and read from anywhere.
class DatabaseFolder {
public:
    void Set(const std::string& folder);
    std::string Get() const;
    // DatabaseFilePath in the folder; empty without a name.
    std::string PathOf(const std::string& name, const char* extension) const;

private:
    mutable std::mutex mutex_;
    std::string folder_;
};

// Read and Write of a database list: with a path, the text import or export of that file;
// without, the binary database at databasePath; nothing and 0 without a database name.
template <class File, class List>
int ReadDatabaseOrText(const char* path, const std::string& databasePath, List& list)
{
    File file;
    if (path)
        return file.ImportText(path, list);
    return databasePath.empty() ? 0 : file.ReadDatabase(databasePath, list);
}

template <class File, class List>
[[nodiscard]] int WriteDatabaseOrText(const char* path, const std::string& databasePath, const List& list)
{
    File file;
    if (path)
        return file.ExportText(path, list);
    return databasePath.empty() ? 0 : file.WriteDatabase(databasePath, list);
}

// The first free "<prefix><n>" among `taken` from n = start upward (case-sensitive).
std::string FirstFreeNumberedName(const std::string& prefix, int start, const std::vector<std::string>& taken);
// The same with the titles of the files of an extension in a folder: "<prefix>1" when there
// are none, else from their number + 1 upward.
std::string MakeNumberedDatabaseName(const std::string& folder, const char* extension, const std::string& prefix);
