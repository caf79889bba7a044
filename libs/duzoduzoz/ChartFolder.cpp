/*
 * Answers for the files of one directory through a descriptor held for the object's lifetime. The
 * constructor reads the names once and sorts an index over them; Find searches that index by exact
 * spelling and then without regard to letter case, or asks the file system when there is no
 * listing. ReadLines and LastWrite use a name as given, so a caller that wants the caseless match
 * passes them what Find returned.
 */
#include "libs/duzoduzoz/ChartFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace duzoduzoz {
namespace {

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A name the listing can answer for: one component. Anything else is looked up as a path.
bool PlainName(const std::string& name) { return !name.empty() && name.find('/') == std::string::npos; }

}  // namespace

ChartFolder::ChartFolder(int base, const std::string& folder, const std::string& shownAs)
    : shown_(shownAs.empty() ? folder : shownAs)
{
    if (!shown_.empty() && shown_.back() != '/') shown_ += '/';
    fd_ = ::openat(base, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0 && List()) return;
    // A folder that may be searched but not read still answers for names as written.
    if (fd_ < 0) fd_ = ::openat(base, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // A listing that failed midway may have left some names; they are dropped so that Find asks
    // the file system instead.
    names_.clear();
    sorted_.clear();
}

ChartFolder::~ChartFolder()
{
    if (fd_ >= 0) ::close(fd_);
}

bool ChartFolder::List()
{
    // The records are read in place as dirent64, whose 64-bit fields need this alignment.
    alignas(8) char buffer[16384];
    for (;;) {
        const ssize_t got = ::getdents64(fd_, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
            // Advances before the dot entries are skipped, or the continue would meet the same
            // record forever.
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            names_.emplace_back(name);
        }
    }
    sorted_.resize(names_.size());
    // Positions are sorted, not the names, so names_ keeps the directory's order for breaking ties
    // in Find.
    for (unsigned i = 0; i < names_.size(); ++i) sorted_[i] = i;
    std::sort(sorted_.begin(), sorted_.end(), [&](unsigned a, unsigned b) { return names_[a] < names_[b]; });
    listed_ = true;
    return true;
}

std::string ChartFolder::Find(const std::string& name) const
{
    if (fd_ < 0) return {};
    if (!listed_ || !PlainName(name)) {
        struct stat info {};
        return ::fstatat(fd_, name.c_str(), &info, 0) == 0 ? name : std::string();
    }
    const auto exact = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                                        [&](unsigned at, const std::string& wanted) { return names_[at] < wanted; });
    if (exact != sorted_.end() && names_[*exact] == name) return name;
    // Built on the first exact miss, so lookups that match as written never pay for it. This
    // changes the object inside a const method: concurrent Find calls need a lock.
    if (upper_.empty() && !names_.empty()) {
        upper_.reserve(names_.size());
        for (unsigned i = 0; i < names_.size(); ++i) upper_.emplace_back(Upper(names_[i]), i);
        std::sort(upper_.begin(), upper_.end());
    }
    // Among names that differ only in letter case, the lowest position is the first listed.
    const std::string wanted = Upper(name);
    // With "ab.hdr" at 5 and "Ab.HDR" at 2, the entries sort as (AB.HDR, 2), (AB.HDR, 5);
    // searching from position 0 finds 2.
    const auto match = std::lower_bound(upper_.begin(), upper_.end(), std::make_pair(wanted, 0u));
    return match != upper_.end() && match->first == wanted ? names_[match->second] : std::string();
}

WholeRead ChartFolder::ReadLines(const std::string& name, int lines, std::uint64_t mostBytes, const FileKind& kind,
                                 std::string& bytes) const
{
    bytes.clear();
    if (fd_ < 0) return WholeRead::Missing;
    const std::string path = shown_ + name;
    WholeRead opened = WholeRead::Missing;
    const ReadingFile file = OpenFileWithinAt(fd_, name, path, mostBytes, kind, &opened);
    if (!file) return opened;
    int seen = 0;
    char buffer[4096];
    while (seen < lines) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        if (got == 0) break;
        // Tested before appending, so bytes never grows past the limit; the swap also releases the
        // memory, which clear need not do.
        if (bytes.size() + got > mostBytes) {
            std::string().swap(bytes);
            WithinReadLimit(path, kFileSizeUnknown, mostBytes, kind);
            return WholeRead::Refused;
        }
        // Lines are counted per block, so the result may run past the last wanted line: a 200-byte
        // file comes back whole even for one line. A file with fewer lines gives what it has.
        seen += static_cast<int>(std::count(buffer, buffer + got, '\n'));
        bytes.append(buffer, got);
    }
    return WholeRead::Read;
}

bool ChartFolder::LastWrite(const std::string& name, std::time_t& when) const
{
    struct stat info {};
    // On failure `when` keeps its former value.
    if (fd_ < 0 || ::fstatat(fd_, name.c_str(), &info, 0) != 0) return false;
    when = info.st_mtime;
    return true;
}

}  // namespace duzoduzoz
