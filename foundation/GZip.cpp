#include "foundation/GZip.h"

#include "foundation/ArchiveLimits.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <zlib.h>

namespace fs = std::filesystem;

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
        std::error_code ec;
        if (!fs::is_regular_file(path, ec))
            return false;
        const auto size = fs::file_size(path, ec);
        if (ec)
            return false;
        fileLength_ = static_cast<long long>(size);
        inflateLimit_ = limitOverride_ ? limitOverride_ : ArchiveInflateLimit();
        inflated_ = 0;
        lastError_.clear();
        file_ = gzopen(path.c_str(), "rb");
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
            lastError_ = InflateLimitError("The gzip file", inflateLimit_);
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
    // Chunks of the compressed size: a few reads for ordinary files, and the whole content
    // grows in one buffer rather than in a list of chunks.
    const unsigned chunk = fileLength_ > (1 << 30) ? (1u << 30) : static_cast<unsigned>(fileLength_);
    for (;;) {
        const std::size_t held = content.size();
        // Never more room than the limit and one byte: that byte tells a file over the limit.
        if (held > inflateLimit_) {
            lastError_ = InflateLimitError("The gzip file", inflateLimit_);
            content.clear();
            content.shrink_to_fit();
            return false;
        }
        const unsigned slice = static_cast<unsigned>(std::min<std::uint64_t>(chunk, inflateLimit_ + 1 - held));
        content.resize(held + slice);
        const int got = gzread(Handle(file_), content.data() + held, slice);
        if (got < 0) {
            content.clear();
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
