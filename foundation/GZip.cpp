#include "foundation/GZip.h"

#include "foundation/ArchiveLimits.h"

#include <algorithm>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {
gzFile Handle(void* file) { return static_cast<gzFile>(file); }
}  // namespace

CGZip::~CGZip()
{
    if (IsOpen())
        Close();
}

bool CGZip::Open(const std::string& path, int openMode)
{
    if (IsOpen())
        return false;
    if (openMode == GZIP_WRITE) {
        if (staged_.Begin(path, false)) {
            file_ = gzopen(staged_.TempPath().c_str(), "wb");
            if (!file_)
                staged_.Discard();
        }
        writeFailed_ = false;
        if (file_)
            SetParams();
    } else if (openMode == GZIP_READ) {
        path_ = path;
        const InflateLimitInForce inForce = InflateLimitFor(limitOverride_, contentLimit_);
        inflateLimit_ = inForce.bytes;
        readersLimit_ = inForce.readers;
        inflated_ = 0;
        lastError_.clear();
        refused_ = false;
        // Deflate keeps what it cannot shrink in stored blocks of at most 64 KiB, five bytes of
        // framing each; with the header and trailer a sound file is never larger than this.
        const std::uint64_t mostBytes = inflateLimit_ + inflateLimit_ / 8192 + 4096;
        // Only a regular file: a pipe in its place would hold the open until something wrote.
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return false;
        WholeRead opened = WholeRead::Read;
        ReadingFile file = OpenFileWithin(path, mostBytes, kind_, &opened);
        refused_ = opened == WholeRead::Refused;
        if (!file || ::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))
            return false;
        fileLength_ = static_cast<long long>(info.st_size);
        declared_ = DeclaredSize(file.get(), fileLength_);
        // zlib reads the file the one reader opened, from its start.
        const int fd = ::dup(::fileno(file.get()));
        file.reset();
        if (fd < 0)
            return false;
        if (::lseek(fd, 0, SEEK_SET) != 0 || !(file_ = gzdopen(fd, "rb"))) {
            ::close(fd);
            fileLength_ = 0;
            return false;
        }
    }
    mode = file_ ? openMode : GZIP_NONE;
    return file_ != nullptr;
}

bool CGZip::Close()
{
    if (!file_)
        return false;
    const bool ok = gzclose(Handle(file_)) == Z_OK;
    file_ = nullptr;
    fileLength_ = 0;
    const bool writing = mode == GZIP_WRITE;
    mode = GZIP_NONE;
    if (!writing)
        return ok;
    if (!ok || writeFailed_) {
        staged_.Discard();
        return false;
    }
    return staged_.Commit();
}

bool CGZip::Write(const void* buffer, std::size_t length)
{
    if (!file_ || mode != GZIP_WRITE)
        return false;
    const char* bytes = static_cast<const char*>(buffer);
    // gzwrite takes an unsigned count; write very large buffers in slices.
    while (length > 0) {
        const unsigned slice = length > (1u << 30) ? (1u << 30) : static_cast<unsigned>(length);
        if (gzwrite(Handle(file_), bytes, slice) != static_cast<int>(slice)) {
            writeFailed_ = true;
            return false;
        }
        bytes += slice;
        length -= slice;
    }
    return true;
}

bool CGZip::WriteText(std::string_view text)
{
    return Write(text.data(), text.size());
}

int CGZip::Read(void* buffer, unsigned length)
{
    if (!file_ || mode != GZIP_READ)
        return 0;
    const int got = gzread(Handle(file_), buffer, length);
    if (got > 0) {
        inflated_ += static_cast<std::uint64_t>(got);
        if (inflated_ > inflateLimit_) {
            lastError_ = InflateLimitInForce{inflateLimit_, readersLimit_}.Error("The gzip file");
            return -1;
        }
    }
    return got;
}

template <typename Buffer>
bool CGZip::ReadEverything(Buffer& content)
{
    content.clear();
    if (!file_ || mode != GZIP_READ || fileLength_ <= 0)
        return false;
    // The size the file declares (its last four bytes, modulo 4 GiB): a file that says it is
    // past the limit is refused before anything is inflated, and room for what it declares is
    // taken at once. The declaration is not trusted beyond that: past it the buffer grows
    // geometrically, never past the limit and one byte (that byte tells a file over the limit).
    const std::uint64_t declared = declared_;
    if (declared > inflateLimit_) {
        lastError_ = InflateLimitInForce{inflateLimit_, readersLimit_}.Error("The gzip file");
        return false;
    }
    // Deflate gives at most some 1032 bytes for one, which bounds a lying declaration.
    const std::uint64_t possible = static_cast<std::uint64_t>(fileLength_) * 1032 + 1024;
    content.reserve(static_cast<std::size_t>(std::max<std::uint64_t>(std::min(declared, possible), 1)));
    constexpr std::size_t kSmallestStep = 64 * 1024;
    for (;;) {
        const std::size_t held = content.size();
        if (held > inflateLimit_) {
            lastError_ = InflateLimitInForce{inflateLimit_, readersLimit_}.Error("The gzip file");
            content.clear();
            content.shrink_to_fit();
            return false;
        }
        if (content.capacity() == held) {
            const std::uint64_t grown = std::min<std::uint64_t>(std::max<std::size_t>(2 * held, kSmallestStep), inflateLimit_ + 1);
            content.reserve(static_cast<std::size_t>(grown));
        }
        const std::uint64_t room = std::min<std::uint64_t>(content.capacity() - held, inflateLimit_ + 1 - held);
        // Slices of at most 16 MiB: reserved room is only touched as it is filled.
        const unsigned slice = static_cast<unsigned>(std::min<std::uint64_t>(std::max<std::uint64_t>(room, 1), 16u << 20));
        content.resize(held + slice);
        const int got = gzread(Handle(file_), content.data() + held, slice);
        if (got < 0) {
            content.clear();
            content.shrink_to_fit();
            return false;
        }
        content.resize(held + static_cast<std::size_t>(got));
        if (got == 0)
            break;
    }
    // zlib reports a file cut off inside its stream as a plain end; ask it, so a truncated
    // file is a read error rather than a shorter content.
    int error = Z_OK;
    gzerror(Handle(file_), &error);
    if (error != Z_OK) {
        content.clear();
        return false;
    }
    return !content.empty();
}

std::uint64_t CGZip::DeclaredSize(std::FILE* file, long long length)
{
    const int fd = ::fileno(file);
    unsigned char magic[2] = {}, trailer[4] = {};
    const bool gzip = ::pread(fd, magic, 2, 0) == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
    // zlib reads a file without the gzip magic as it is: its length is its size.
    if (!gzip)
        return static_cast<std::uint64_t>(std::max<long long>(length, 0));
    if (length < 18 || ::pread(fd, trailer, 4, static_cast<off_t>(length - 4)) != 4)
        return 0;
    return std::uint64_t{trailer[0]} | std::uint64_t{trailer[1]} << 8 | std::uint64_t{trailer[2]} << 16 |
           std::uint64_t{trailer[3]} << 24;
}

bool CGZip::ReadAll(std::vector<char>& content)
{
    return ReadEverything(content);
}

bool CGZip::ReadAllText(std::string& text)
{
    return ReadEverything(text);
}

bool CGZip::SetParams()
{
    if (file_ && mode == GZIP_WRITE)
        return gzsetparams(Handle(file_), level, strategy) == Z_OK;
    return IsOpen();
}
