#pragma once
// Picture files for tests: a PNG of a few dozen bytes whose header gives a picture that would
// take gigabytes decoded.
#include <cstdint>
#include <string>

namespace picture_test {

inline std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string BigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A PNG whose header gives `side` by `side` pixels of 8-bit RGBA, with no picture data.
inline std::string HugePng(std::uint32_t side)
{
    const std::string header = "IHDR" + BigEndian(side) + BigEndian(side) + std::string("\x08\x06\x00\x00\x00", 5);
    const std::string idat = "IDAT";
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + header + BigEndian(Crc32(header)) + BigEndian(0) +
           idat + BigEndian(Crc32(idat));
}

}  // namespace picture_test
