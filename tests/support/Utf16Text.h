#pragma once
// Text in UTF-16, as some Windows programs save XML files, for the tests of the readers that
// take such files.

#include <string>
#include <string_view>

namespace quorl::test {

// The UTF-8 text `utf8` (characters to U+FFFF) in UTF-16 of the byte order asked, behind its
// byte-order mark when `marked`.
inline std::string Utf16Bytes(std::string_view utf8, bool littleEndian, bool marked)
{
    std::string bytes;
    const auto add = [&](unsigned unit) {
        bytes += static_cast<char>(littleEndian ? unit & 0xFF : unit >> 8);
        bytes += static_cast<char>(littleEndian ? unit >> 8 : unit & 0xFF);
    };
    if (marked)
        add(0xFEFF);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const auto next = [&](std::size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(utf8[i + k]) & 0x3F); };
        if (c < 0x80) {
            add(c);
        } else if (c < 0xE0) {
            add(((c & 0x1Fu) << 6) | next(1));
            i += 1;
        } else {
            add(((c & 0x0Fu) << 12) | (next(1) << 6) | next(2));
            i += 2;
        }
    }
    return bytes;
}

// `utf8`, an XML file declaring UTF-8, as the same file in UTF-16: its declaration naming
// UTF-16.
inline std::string Utf16Xml(std::string utf8, bool littleEndian, bool marked)
{
    const std::string_view declared = "encoding=\"UTF-8\"";
    if (const auto at = utf8.find(declared); at != std::string::npos)
        utf8.replace(at, declared.size(), "encoding=\"UTF-16\"");
    return Utf16Bytes(utf8, littleEndian, marked);
}

}  // namespace quorl::test
