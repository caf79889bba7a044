#pragma once
// Reading the binary overlay data files ("*.OVL" and the wreck file): little-endian numbers,
// positions as longitude then latitude in radians, strings as a 32-bit length and bitwise
// inverted bytes.
//
// Every read checks what is left of the file first, so a count or length field that claims
// more than the file holds is refused before anything is allocated or looped over; the reader
// then keeps the first such fault as a clear error for the caller to report.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/FileReadLimit.h"
#include "foundation/XY.h"

class COverlayFileReader {
public:
    // The largest of these files, wrecks and obstructions around the whole of the British Isles
    // (some 90,000 records of a few hundred bytes), is some 30 MB.
    static constexpr std::uint64_t kMostBytes = std::uint64_t{64} << 20;
    static constexpr FileKind kKind{"overlay data file", "Nothing of it is shown; the file is left as it is."};

    // The files are small (tens of megabytes at most), so the whole file is read at once and
    // every later read is a bounds-checked copy from memory.
    // Reads the file; false when it cannot be read, with an error unless it was refused for
    // its size (the refusal has then been said by the file's name).
    bool Open(const std::string& path);
    // Reads from bytes already in memory (tests, data from elsewhere).
    void OpenBytes(std::string bytes);

    // Bytes between the read position and the end of the file.
    long long BytesLeft() const { return size_ - position_; }
    bool AtEnd() const { return BytesLeft() <= 0; }

    // Each read is all or nothing: false (the value untouched, the reader then at the end of
    // the file, as after a short read on disk) when the file holds fewer bytes than it needs.
    bool ReadBytes(void* out, std::size_t length);
    bool ReadU8(std::uint8_t& value);
    bool ReadU16(std::uint16_t& value);
    bool ReadI16(std::int16_t& value);
    bool ReadI32(std::int32_t& value);
    bool ReadDouble(double& value);
    bool ReadPosition(tagXY& value);

    // A scrambled string; empty when its length is 0 or cannot be read. A length beyond the
    // end of the file reads as empty, records the error and leaves the reader at the end.
    std::string ReadString();

    // Positions announced by a count field: false (error recorded, reader moved to the end)
    // when the count is negative or the file holds fewer than count positions.
    bool ReadPositions(long long count, std::vector<tagXY>& out);

    // The first fault found in the file's contents ("" when none).
    const std::string& Error() const { return error_; }
    void SetError(const std::string& text);

private:
    std::string bytes_;
    long long size_ = 0;
    long long position_ = 0;
    std::string error_;
};
