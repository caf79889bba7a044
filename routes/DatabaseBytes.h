#pragma once
// Little-endian byte reading and writing for the binary databases (waypoints, routes,
// boundaries). A file is read a piece at a time (or walked in memory, for the text files read
// whole) with a reader that checks every length against the bytes that remain, so a damaged or
// foreign file can end a read early but never make it allocate or copy beyond the file.

#include "foundation/FileReadLimit.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace routes {

// The longest text one database record may hold. Lengths beyond it are refused as damage:
// no name or description a person types comes near it.
inline constexpr std::int32_t kMaxStoredTextLength = 1 << 20;

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : window_(bytes), size_(bytes.size()) {}
    // Reads an open file a piece at a time, from where it stands to `size` bytes on (its size
    // when it was opened): what is held at once is a piece of kPieceBytes and the longest
    // text, never the file. A file that is shorter than `size` by the time it is read ends the
    // reads there, as a file cut short does.
    ByteReader(std::FILE* file, std::size_t size) : size_(size), file_(file) {}
    ByteReader(const ByteReader&) = delete;
    ByteReader& operator=(const ByteReader&) = delete;

    static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

    std::size_t Remaining() const { return size_ - position_; }
    std::size_t Position() const { return position_; }
    bool AtEnd() const { return position_ >= size_; }

    // Each read is false (and consumes nothing) when the bytes are not all there. The bytes
    // Bytes gives stay valid until the next read.
    bool Bytes(std::size_t count, std::string_view& out);
    bool Skip(std::size_t count);
    bool Int32(std::int32_t& value);
    bool UInt32(std::uint32_t& value);
    bool UInt16(std::uint16_t& value);
    bool Double(double& value);
    // An int32 length and that many bytes; a negative length or one beyond
    // kMaxStoredTextLength or the end of the data is false.
    bool Text(std::string& text);

private:
    template <typename T>
    bool Value(T& value);
    // True when the next `count` bytes are in the window (reading on from the file for them).
    bool Hold(std::size_t count);

    std::string_view window_;  // bytes from `offset_` on are the next to be read
    std::size_t offset_ = 0;
    std::size_t position_ = 0;  // in the whole data
    std::size_t size_ = 0;
    std::FILE* file_ = nullptr;
    std::string piece_;  // the window of a file read a piece at a time
};

// Values at a fixed offset of a block (no bounds checks: the caller owns the block's size).
std::int32_t Int32At(std::string_view block, std::size_t offset);
std::uint32_t UInt32At(std::string_view block, std::size_t offset);
std::uint16_t UInt16At(std::string_view block, std::size_t offset);
double DoubleAt(std::string_view block, std::size_t offset);

void PutInt32At(char* block, std::size_t offset, std::int32_t value);
void PutUInt32At(char* block, std::size_t offset, std::uint32_t value);
void PutUInt16At(char* block, std::size_t offset, std::uint16_t value);
void PutDoubleAt(char* block, std::size_t offset, double value);

void AppendInt32(std::string& out, std::int32_t value);
// An int32 length and the bytes. A text longer than kMaxStoredTextLength is cut to it, so
// what is written can always be read back.
void AppendText(std::string& out, std::string_view text);

// The bytes AppendText writes for the text.
inline std::size_t StoredTextSize(std::string_view text)
{
    return 4 + std::min(text.size(), static_cast<std::size_t>(kMaxStoredTextLength));
}

// The 32-byte header of a database: the text cut to 32 bytes and padded with zero bytes.
std::string MakeHeader(std::string_view versionText);

// Reads a whole file through the one reader (foundation/FileReadLimit.h): false when it cannot
// be opened or read, or is past `mostBytes`, the most a file of its kind holds (then the
// refusal is said by the file's name and kind, and nothing of it is read). Every caller names
// its kind's limit: there is no limit that suits every file. `result` (when given) says why
// nothing came back: a caller that names a file in a message of its own, or drops it from a
// list, looks for Refused first - the refusal has been said, and the file is still there.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t mostBytes, const FileKind& kind,
                   WholeRead* result = nullptr);

}  // namespace routes
