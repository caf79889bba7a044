#pragma once
// Helpers every test program may use.

#include <filesystem>
#include <string>
#include <vector>

namespace quorl::test {

// The folder of reference data shared with the project (instrument logs and the like).
std::filesystem::path SharedDataPath(const std::string& relative = {});

// A fresh empty folder, removed again when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as text, ending with '/', the way the program's folder getters give folders.
    std::string folder() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);
// Writes bytes to a file, replacing it; false on failure.
bool WriteFileBytes(const std::filesystem::path& file, const std::string& bytes);

// Waits (up to 5 s) until the folder was last changed a tenth of a second ago or longer, as
// a folder written earlier; false when it was still changing.
bool WaitUntilFolderIsStill(const std::filesystem::path& folder);

// The lines of a recorded instrument log, each with the LF it ended with, as a port hands
// them on; empty when the file cannot be read.
std::vector<std::string> ReadLogLines(const std::filesystem::path& file);

// Reads a committed reference table: rows of whitespace-separated numbers; empty lines and
// lines starting with '#' (notes on how the table was made) are skipped.
std::vector<std::vector<double>> ReadNumberTable(const std::filesystem::path& file);

// Runs a shell command (a public tool a result is checked against) and gives its standard
// output; empty when it could not be started.
std::string RunCommand(const std::string& command);

// Sets an environment variable for the life of the object and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);  // value nullptr unsets
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};

// Sets TZ for the life of the object; the C library reads the zone again on both changes.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone);
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    struct Reload {
        ~Reload();
    } reload_;  // destroyed after env_ has put TZ back
    ScopedEnv env_;
};

}  // namespace quorl::test
