#include "foundation/Checksum32.h"

void CChecksum32::Reset()
{
    r = 55665;
    c1 = 52845;
    c2 = 22719;
    sum = 0;
}

void CChecksum32::AddByte(std::uint8_t byte)
{
    const std::uint8_t cipher = static_cast<std::uint8_t>(byte ^ (r >> 8));
    sum += cipher;
    // In unsigned arithmetic: the product passes INT_MAX for most keys, and only its low 16
    // bits are kept anyway.
    const std::uint32_t next = (std::uint32_t{cipher} + r) * std::uint32_t{c1} + c2;
    r = static_cast<std::uint16_t>(next);
}

void CChecksum32::AddText(std::string_view text)
{
    for (const char c : text)
        AddByte(static_cast<std::uint8_t>(c));
}
