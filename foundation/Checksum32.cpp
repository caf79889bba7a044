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
    r = static_cast<std::uint16_t>((cipher + r) * c1 + c2);
}

void CChecksum32::AddText(std::string_view text)
{
    for (const char c : text)
        AddByte(static_cast<std::uint8_t>(c));
}
