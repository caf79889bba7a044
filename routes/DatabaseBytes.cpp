#include "routes/DatabaseBytes.h"

#include <bit>
#include <cstdio>
#include <cstring>

namespace routes {

namespace {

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

bool ByteReader::Bytes(std::size_t count, std::string_view& out)
{
    if (count > Remaining())
        return false;
    out = bytes_.substr(position_, count);
    position_ += count;
    return true;
}

bool ByteReader::Skip(std::size_t count)
{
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
    const std::size_t start = position_;
    std::int32_t length = 0;
    std::string_view b;
    if (!Int32(length) || length < 0 || length > kMaxStoredTextLength ||
        !Bytes(static_cast<std::size_t>(length), b)) {
        position_ = start;
        return false;
    }
    text.assign(b);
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
