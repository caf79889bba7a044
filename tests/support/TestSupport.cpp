/*
 * Helpers for tests that work with real files, shell commands and environment variables. The
 * scoped types undo in their destructors what their constructors did, so nested ones must end in
 * reverse order. The file readers return an empty result when a file cannot be opened, the same as
 * for an empty file.
 */
#include "tests/support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <sys/stat.h>

namespace quorl::test {

// Each line comes back with a newline, even a last one that had none: "a\nb" gives "a\n" and
// "b\n".
std::vector<std::string> ReadLogLines(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line + "\n");
    return lines;
}

std::vector<std::vector<double>> ReadNumberTable(const std::filesystem::path& file)
{
    std::vector<std::vector<double>> rows;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::vector<double> row;
        std::string field;
        // Fields are read as text and converted by strtod, which also takes "nan" and "inf"; a
        // field that is no number becomes 0.
        while (fields >> field)
            row.push_back(std::strtod(field.c_str(), nullptr));
        rows.push_back(row);
    }
    return rows;
}

std::filesystem::path SharedDataPath(const std::string& relative)
{
    std::filesystem::path base(QUORL_SHARED_DATA);
    return relative.empty() ? base : base / relative;
}

TempDir::TempDir()
{
    std::random_device rd;
    std::mt19937_64 gen(rd());
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::ostringstream name;
        name << "quorl-test-" << std::hex << gen();
        auto candidate = base / name.str();
        // False means that the name is already taken, so another is drawn; other failures throw.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Waits until the folder's last status change is over 100 ms old, polling every 10 ms for about 5
// seconds at most.
bool WaitUntilFolderIsStill(const std::filesystem::path& folder)
{
    const auto still = [&folder] {
        struct stat info {};
        timespec now{};
        if (::stat(folder.c_str(), &info) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0)
            return false;
        const long long since = (now.tv_sec - info.st_ctim.tv_sec) * 1000000000LL + (now.tv_nsec - info.st_ctim.tv_nsec);
        return since > 100000000LL;
    };
    for (int wait = 0; wait < 500 && !still(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return still();
}

bool WriteFileBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p))
            out += buffer;
        pclose(p);
    }
    return out;
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name)
{
    if (const char* old = std::getenv(name)) {
        had_ = true;
        // Copied, because setenv may invalidate the pointer getenv returned.
        old_ = old;
    }
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

ScopedEnv::~ScopedEnv()
{
    if (had_)
        ::setenv(name_.c_str(), old_.c_str(), 1);
    else
        ::unsetenv(name_.c_str());
}

ScopedTimeZone::ScopedTimeZone(const char* zone) : env_("TZ", zone)
{
    tzset();
}

// tzset reads TZ, so this must run after env_ has restored it; the body of ~ScopedTimeZone would
// run too early.
ScopedTimeZone::Reload::~Reload()
{
    tzset();
}

}  // namespace quorl::test
