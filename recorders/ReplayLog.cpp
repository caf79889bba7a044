#include "recorders/ReplayLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include <sys/stat.h>

namespace {

constexpr std::size_t kBlockBytes = std::size_t{1} << 16;

const char* Find(const char* from, const char* end, char c)
{
    const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

}  // namespace

CReplayLog::CReplayLog(std::string bytes) : bytes_(std::move(bytes)), end_(bytes_.size())
{
    CountLines();
}

WholeRead CReplayLog::Open(const std::string& path, std::uint64_t mostBytes, const FileKind& kind)
{
    WholeRead result = WholeRead::Missing;
    ReadingFile file = OpenFileWithin(path, mostBytes, kind, &result);
    if (!file)
        return result;
    CReplayLog opened;
    struct stat info {};
    const bool sized = ::fstat(::fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode);
    // What is not a plain file is read to the limit at most.
    opened.end_ = sized ? std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_size), mostBytes) : mostBytes;
    opened.file_ = std::move(file);
    if (!opened.CountLines())
        return WholeRead::Failed;
    *this = std::move(opened);
    return WholeRead::Read;
}

std::size_t CReplayLog::Fill()
{
    at_ = got_ = 0;
    if (offset_ >= end_)
        return 0;
    block_.resize(kBlockBytes);
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockBytes, end_ - offset_));
    if (file_) {
        got_ = std::fread(block_.data(), 1, want, file_.get());
    } else {
        std::memcpy(block_.data(), bytes_.data() + offset_, want);
        got_ = want;
    }
    if (got_ == 0)
        end_ = offset_;  // the file holds less than it did: its end is here
    offset_ += got_;
    return got_;
}

void CReplayLog::Rewind()
{
    offset_ = 0;
    at_ = got_ = 0;
    if (file_)
        std::fseek(file_.get(), 0, SEEK_SET);
}

bool CReplayLog::CountLines()
{
    Rewind();
    std::size_t count = 0;
    std::size_t run = 0;  // the bytes of the line so far
    while (Fill() > 0) {
        const char* at = block_.data();
        const char* const end = at + got_;
        // The next line feed and carriage return at or after `at` (`end` when there is none).
        const char* feed = nullptr;
        const char* ret = nullptr;
        while (at < end) {
            if (!feed || feed < at)
                feed = Find(at, end, '\n');
            if (!ret || ret < at)
                ret = Find(at, end, '\r');
            const char* const stop = std::min(feed, ret);
            run += static_cast<std::size_t>(stop - at);
            if (stop == end)
                break;
            count += run > 0 && run <= kLongestLine;
            run = 0;
            at = stop + 1;
        }
    }
    count += run > 0 && run <= kLongestLine;
    const bool failed = file_ && std::ferror(file_.get()) != 0;
    const std::uint64_t counted = offset_;
    Rewind();
    end_ = counted;
    count_ = count;
    return !failed;
}

bool CReplayLog::Next(std::string& line)
{
    line.clear();
    bool overlong = false;
    for (;;) {
        if (at_ == got_ && Fill() == 0)
            return !overlong && !line.empty();
        const std::string_view rest(block_.data() + at_, got_ - at_);
        const std::size_t end = rest.find_first_of("\r\n");
        const std::string_view part = rest.substr(0, end);
        if (!overlong && line.size() + part.size() > kLongestLine) {
            overlong = true;
            line.clear();
        }
        if (!overlong)
            line.append(part);
        if (end == std::string_view::npos) {
            at_ = got_;
            continue;
        }
        at_ += end + 1;
        if (!overlong && !line.empty())
            return true;
        line.clear();
        overlong = false;
    }
}
