#include "foundation/FileReadLimit.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>

#include <sys/stat.h>

namespace {

std::atomic<ReadRefusalSink> gSink{nullptr};

// The files whose refusal was said in this run: each is said once, however often its owner
// reads it.
std::mutex gRefusedLock;
std::set<std::string>& RefusedFiles()
{
    static std::set<std::string> files;
    return files;
}

std::string SizeText(std::uint64_t bytes)
{
    if (bytes >= (std::uint64_t{1} << 30))
        return std::to_string(bytes >> 30) + " GiB";
    if (bytes >= (std::uint64_t{1} << 20))
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

bool WithinReadLimit(const std::string& path, std::uint64_t size, std::uint64_t mostBytes, const FileKind& kind)
{
    if (size <= mostBytes)
        return true;
    {
        std::lock_guard<std::mutex> lock(gRefusedLock);
        if (!RefusedFiles().insert(path).second)
            return false;
    }
    const std::string held = size == kFileSizeUnknown ? "" : SizeText(size) + ", ";
    const std::string name(kind.name);
    const std::string text = "The " + name + " \"" + path + "\" holds " + held + "more than a " + name +
                             " may hold (" + SizeText(mostBytes) + "): it is damaged or is no " + name + ". " +
                             std::string(kind.effect);
    if (const ReadRefusalSink sink = gSink.load())
        sink(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
    return false;
}

bool MayWriteOver(const std::string& path, std::uint64_t mostBytes, const FileKind& kind)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
           WithinReadLimit(path, static_cast<std::uint64_t>(info.st_size), mostBytes, kind);
}

WholeRead ReadWholeFileWithin(const std::string& path, std::uint64_t mostBytes, const FileKind& kind,
                              std::string& bytes)
{
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return WholeRead::Missing;
    struct stat info {};
    const bool sized = ::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode);
    if (sized && !WithinReadLimit(path, static_cast<std::uint64_t>(info.st_size), mostBytes, kind)) {
        std::fclose(file);
        return WholeRead::Refused;
    }
    if (sized)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    std::size_t got = 0;
    bool beyond = false;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (bytes.size() + got > mostBytes) {
            beyond = true;
            break;
        }
        bytes.append(chunk, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (beyond || failed) {
        std::string().swap(bytes);
        if (beyond)
            WithinReadLimit(path, kFileSizeUnknown, mostBytes, kind);
        return beyond ? WholeRead::Refused : WholeRead::Failed;
    }
    return WholeRead::Read;
}

ReadRefusalSink SetReadRefusalSink(ReadRefusalSink sink)
{
    return gSink.exchange(sink);
}
