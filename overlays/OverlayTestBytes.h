#pragma once
// Builds the bytes of binary overlay files for tests, the way the files' writers lay them out.

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/XY.h"

namespace overlay_test {

class Bytes {
public:
    Bytes& u8(std::uint8_t v) { data_.push_back(static_cast<char>(v)); return *this; }
    Bytes& u16(std::uint16_t v) { return little(v, 2); }
    Bytes& i16(std::int16_t v) { return little(static_cast<std::uint16_t>(v), 2); }
    Bytes& i32(std::int32_t v) { return little(static_cast<std::uint32_t>(v), 4); }
    Bytes& f64(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        return little(bits, 8);
    }
    Bytes& xy(tagXY p) { return f64(p.x).f64(p.y); }
    // A scrambled string: length, then every byte inverted.
    Bytes& str(const std::string& text)
    {
        i32(static_cast<std::int32_t>(text.size()));
        for (char c : text)
            data_.push_back(static_cast<char>(~static_cast<unsigned char>(c)));
        return *this;
    }
    Bytes& raw(const std::string& bytes) { data_ += bytes; return *this; }
    const std::string& str() const { return data_; }

private:
    Bytes& little(std::uint64_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            data_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    std::string data_;
};

}  // namespace overlay_test
