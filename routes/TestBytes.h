#pragma once
// Little-endian bytes written out by hand for the database tests, independent of the code
// under test.

#include <cstdint>
#include <cstring>
#include <string>

namespace routes::testbytes {

template <typename T>
std::string Bytes(T value)
{
    std::string s(sizeof(T), '\0');
    std::memcpy(s.data(), &value, sizeof(T));
    return s;
}
inline std::string I32(std::int32_t v) { return Bytes(v); }
inline std::string U16(std::uint16_t v) { return Bytes(v); }
inline std::string F64(double v) { return Bytes(v); }
inline std::string Text(const std::string& t) { return I32(static_cast<std::int32_t>(t.size())) + t; }

}  // namespace routes::testbytes
