#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace quorl::fuzz {

namespace {

std::string MakeScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quorl-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("quorl fuzz: cannot make a scratch folder");
        std::abort();
    }
    std::string folder = pattern + "/";
    std::filesystem::create_directories(folder + "C");
    ::setenv("QUORL_DRIVE_C", (folder + "C").c_str(), 1);
    ::unsetenv("QUORL_DRIVE_D");
    ::unsetenv("QUORL_DRIVE_E");
    return folder;
}

void RemoveScratchFolder()
{
    // Kept on request, to look at what a reader left behind (or to harvest a seed from it).
    if (std::getenv("QUORL_FUZZ_KEEP_SCRATCH") != nullptr) {
        std::fprintf(stderr, "scratch folder kept: %s\n", ScratchFolder().c_str());
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder(), ignored);
}

// Made before main, so even a reader that looks at the drives in a static constructor sees
// the scratch drive.
const bool madeEarly = (ScratchFolder(), true);

}  // namespace

const std::string& ScratchFolder()
{
    static const std::string folder = MakeScratchFolder();
    // Registered once the folder's text is complete, so the removal runs before that text
    // is destroyed at exit.
    static const bool removedAtExit = (std::atexit(RemoveScratchFolder), true);
    (void)removedAtExit;
    return folder;
}

std::string WriteScratchFile(std::string_view name, const std::uint8_t* data, std::size_t size)
{
    std::string path = ScratchFolder() + std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "quorl fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

void WriteFileAt(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RecoverJournal(const std::string& journalPath, std::string_view input, const std::function<void()>& recover)
{
    const std::string driveC = ScratchFolder() + "C/";
    std::string journal(input);
    for (std::size_t at = journal.find("@/"); at != std::string::npos; at = journal.find("@/", at + driveC.size()))
        journal.replace(at, 2, driveC);
    WriteFileAt(journalPath, journal);
    recover();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(journalPath).parent_path(), ignored))
        if (entry.path().string().starts_with(journalPath))
            std::filesystem::remove(entry.path(), ignored);
}

Split SplitFirstByte(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {0, data, 0};
    return {data[0], data + 1, size - 1};
}

}  // namespace quorl::fuzz
