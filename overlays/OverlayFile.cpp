/*
 * Reads overlay data from a copy of the whole file held in memory, with one read position that
 * moves forward through it. The typed reads go through ReadBytes, which checks the bytes left
 * before copying; strings and position lists check their announced length first. A read that
 * doesn't fit moves the position to the end, so later reads fail too and a caller may test once
 * after several. Faults in lengths and counts are also kept as text, the first one winning.
 */
#include "overlays/OverlayFile.h"

#include <cstring>
#include <type_traits>

bool COverlayFileReader::Open(const std::string& path)
{
    std::string bytes;
    const WholeRead read = ReadWholeFileWithin(path, kMostBytes, kKind, bytes);
    // Called even when the read failed, so nothing of an earlier file remains. It must come before
    // SetError, because it clears the error.
    OpenBytes(std::move(bytes));
    switch (read) {
    case WholeRead::Read: return true;
    case WholeRead::Refused: return false;  // said by name already: no error of its own
    case WholeRead::Missing: SetError("Cannot open " + path); return false;
    case WholeRead::Failed: SetError("Cannot read " + path); return false;
    }
    return false;
}

void COverlayFileReader::OpenBytes(std::string bytes)
{
    bytes_ = std::move(bytes);
    size_ = static_cast<long long>(bytes_.size());
    position_ = 0;
    error_.clear();
}

void COverlayFileReader::SetError(const std::string& text)
{
    // Later faults usually follow from the first, so that one is kept.
    if (error_.empty())
        error_ = text;
}

bool COverlayFileReader::ReadBytes(void* out, std::size_t length)
{
    if (static_cast<long long>(length) > BytesLeft()) {
        position_ = size_;  // a short read ends the file, as it would on disk
        return false;
    }
    std::memcpy(out, bytes_.data() + position_, length);
    position_ += static_cast<long long>(length);
    return true;
}

namespace {

template <typename T>
bool ReadLittle(COverlayFileReader& reader, T& value)
{
    unsigned char raw[sizeof(T)];
    if (!reader.ReadBytes(raw, sizeof raw))
        return false;
    // Builds the number from the last byte down, whatever the machine's own byte order: the bytes
    // 34 12 give 0x12 and then 0x1234.
    std::uint64_t bits = 0;
    for (std::size_t i = sizeof raw; i-- > 0;)
        bits = (bits << 8) | raw[i];
    if constexpr (sizeof(T) == 8) {
        std::memcpy(&value, &bits, sizeof value);
    } else {
        using U = std::make_unsigned_t<T>;
        value = static_cast<T>(static_cast<U>(bits));
    }
    return true;
}

}  // namespace

bool COverlayFileReader::ReadU8(std::uint8_t& value) { return ReadBytes(&value, 1); }
bool COverlayFileReader::ReadU16(std::uint16_t& value) { return ReadLittle(*this, value); }
bool COverlayFileReader::ReadI16(std::int16_t& value) { return ReadLittle(*this, value); }
bool COverlayFileReader::ReadI32(std::int32_t& value) { return ReadLittle(*this, value); }
bool COverlayFileReader::ReadDouble(double& value)
{
    static_assert(sizeof(double) == 8);
    return ReadLittle(*this, value);
}

bool COverlayFileReader::ReadPosition(tagXY& value)
{
    // Checks both halves at once. With 8 to 15 bytes left, x would otherwise be overwritten before
    // y failed.
    if (BytesLeft() < 16) {
        position_ = size_;
        return false;
    }
    ReadDouble(value.x);
    ReadDouble(value.y);
    return true;
}

std::string COverlayFileReader::ReadString()
{
    std::int32_t signedLength = 0;
    if (!ReadI32(signedLength))
        return {};
    // A negative length turns into a very large one, -1 into 4294967295, and so meets the same
    // check as any length that is too long.
    const auto length = static_cast<std::uint32_t>(signedLength);
    if (length == 0)
        return {};
    if (static_cast<long long>(length) > BytesLeft()) {
        SetError("A text length (" + std::to_string(length) + " bytes) runs past the end of the file");
        position_ = size_;
        return {};
    }
    std::string text = bytes_.substr(static_cast<std::size_t>(position_), length);
    position_ += length;
    for (char& c : text)
        c = static_cast<char>(~static_cast<unsigned char>(c));
    // The text ends at the first zero after inverting, but the position has already passed the
    // full stored length, so the next field is read from the right place.
    const auto end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

bool COverlayFileReader::ReadPositions(long long count, std::vector<tagXY>& out)
{
    out.clear();
    // Dividing the bytes left avoids the overflow that multiplying a huge count by 16 could cause.
    // With 40 bytes left, 40 / 16 allows 2 positions and a count of 3 is refused.
    if (count < 0 || count > BytesLeft() / 16) {
        SetError("A point count (" + std::to_string(count) + ") runs past the end of the file");
        position_ = size_;
        return false;
    }
    out.resize(static_cast<std::size_t>(count));
    for (tagXY& p : out)
        ReadPosition(p);
    return true;
}
