/*
 * Turns little-endian bytes into numbers and texts and back, for data in memory or a file read
 * through a sliding window. Every ByteReader read first has Hold bring the wanted bytes into the
 * window, then advances the window offset and the overall position by the same count. A failed
 * read moves neither, so the caller still stands where it was. The fixed-offset and append
 * functions share the same two conversion templates, which makes the stored form independent of
 * the machine's byte order.
 */
#include "routes/DatabaseBytes.h"

#include <bit>
#include <cstdio>
#include <cstring>

namespace routes {

namespace {

// Builds the value from its lowest byte up: 01 02 00 00 gives 1 + 2 * 256 = 513. The cast to
// unsigned char keeps a byte of 0x80 or more from being sign-extended over the higher bytes.
template <typename T>
T LoadLittle(const char* p)
{
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                 std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        u |= static_cast<U>(static_cast<unsigned char>(p[i])) << (8 * i);
    return std::bit_cast<T>(u);
}

template <typename T>
void StoreLittle(char* p, T value)
{
    using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                 std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>>;
    const U u = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

}  // namespace

// May replace or shift the buffer behind window_, so views taken earlier must not be used after
// it.
bool ByteReader::Hold(std::size_t count)
{
    if (count > Remaining())
        return false;
    if (window_.size() - offset_ >= count)
        return true;
    // A reader over memory has its whole data in the window from the start and nothing to refill
    // from.
    if (!file_)
        return false;
    // What is left of the window moves to the front of the piece, and the file fills the rest.
    const std::size_t kept = window_.size() - offset_;
    // Normally one piece, less near the end, more for a long item: the longest text with its
    // length needs 1048580 bytes against a piece of 1048576.
    const std::size_t want = std::min(Remaining(), std::max(count, kPieceBytes));
    std::string next;
    // The buffer is reused in place when it is large enough. Otherwise the unread tail is copied
    // to a new one before the swap, while window_ still points at the old bytes.
    if (piece_.capacity() >= want && !piece_.empty()) {
        piece_.erase(0, offset_);
    } else {
        next.reserve(want);
        next.assign(window_.substr(offset_));
        piece_.swap(next);
    }
    piece_.resize(want);
    const std::size_t got = std::fread(piece_.data() + kept, 1, want - kept, file_);
    // Drops the zero filler resize added beyond what the file delivered, so it can't be read as
    // data.
    piece_.resize(kept + got);
    window_ = piece_;
    offset_ = 0;
    if (got < want - kept)
        size_ = position_ + piece_.size();  // the file ended early: it ends here
    return piece_.size() >= count;
}

bool ByteReader::Bytes(std::size_t count, std::string_view& out)
{
    if (!Hold(count))
        return false;
    out = window_.substr(offset_, count);
    offset_ += count;
    position_ += count;
    return true;
}

bool ByteReader::Skip(std::size_t count)
{
    // Skipped bytes pass through the window as well, so a skip beyond the end fails without
    // moving.
    std::string_view ignored;
    return Bytes(count, ignored);
}

template <typename T>
bool ByteReader::Value(T& value)
{
    std::string_view b;
    if (!Bytes(sizeof(T), b))
        return false;
    value = LoadLittle<T>(b.data());
    return true;
}

bool ByteReader::Int32(std::int32_t& value) { return Value(value); }
bool ByteReader::UInt32(std::uint32_t& value) { return Value(value); }
bool ByteReader::UInt16(std::uint16_t& value) { return Value(value); }
bool ByteReader::Double(double& value) { return Value(value); }

bool ByteReader::Text(std::string& text)
{
    // The length is looked at where it stands and consumed only with its text.
    if (!Hold(4))
        return false;
    const std::int32_t length = LoadLittle<std::int32_t>(window_.data() + offset_);
    // The sign is tested before the cast, which would turn a negative length into a huge count.
    // The second Hold may move the window, so the text is then taken from the current offset_.
    if (length < 0 || length > kMaxStoredTextLength || !Hold(4 + static_cast<std::size_t>(length)))
        return false;
    text.assign(window_.substr(offset_ + 4, static_cast<std::size_t>(length)));
    offset_ += 4 + static_cast<std::size_t>(length);
    position_ += 4 + static_cast<std::size_t>(length);
    return true;
}

std::int32_t Int32At(std::string_view block, std::size_t offset) { return LoadLittle<std::int32_t>(block.data() + offset); }
std::uint32_t UInt32At(std::string_view block, std::size_t offset) { return LoadLittle<std::uint32_t>(block.data() + offset); }
std::uint16_t UInt16At(std::string_view block, std::size_t offset) { return LoadLittle<std::uint16_t>(block.data() + offset); }
double DoubleAt(std::string_view block, std::size_t offset) { return LoadLittle<double>(block.data() + offset); }

void PutInt32At(char* block, std::size_t offset, std::int32_t value) { StoreLittle(block + offset, value); }
void PutUInt32At(char* block, std::size_t offset, std::uint32_t value) { StoreLittle(block + offset, value); }
void PutUInt16At(char* block, std::size_t offset, std::uint16_t value) { StoreLittle(block + offset, value); }
void PutDoubleAt(char* block, std::size_t offset, double value) { StoreLittle(block + offset, value); }

void AppendInt32(std::string& out, std::int32_t value)
{
    char b[4];
    StoreLittle(b, value);
    out.append(b, 4);
}

void AppendText(std::string& out, std::string_view text)
{
    if (text.size() > static_cast<std::size_t>(kMaxStoredTextLength))
        text = text.substr(0, kMaxStoredTextLength);
    AppendInt32(out, static_cast<std::int32_t>(text.size()));
    out.append(text);
}

std::string MakeHeader(std::string_view versionText)
{
    // A text of 32 bytes or more fills the header and leaves no terminating zero.
    std::string header(32, '\0');
    std::memcpy(header.data(), versionText.data(), std::min<std::size_t>(versionText.size(), 32));
    return header;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t mostBytes, const FileKind& kind,
                   WholeRead* result)
{
    const WholeRead read = ReadWholeFileWithin(path, mostBytes, kind, bytes);
    if (result)
        *result = read;
    return read == WholeRead::Read;
}

}  // namespace routes
