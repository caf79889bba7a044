#pragma once
// A 32-bit sum of a text through the Adobe Type 1 font encryption recurrence (eexec key 55665,
// constants 52845 and 22719). The route, waypoint and boundary pages take it over a
// description when they open and again when they close, to notice that it was edited. It is a
// change detector, not a cryptographic hash.

#include <cstdint>
#include <string_view>

class CChecksum32 {
public:
    CChecksum32() { Reset(); }
    virtual ~CChecksum32() = default;

    // Key, constants and sum back to their start values.
    void Reset();
    // cipher = b XOR (r >> 8); sum += cipher; r = (cipher + r) * c1 + c2 (mod 65536).
    void AddByte(std::uint8_t byte);
    // Every byte in order; the key carries on between calls.
    void AddText(std::string_view text);

    // Read directly by the callers.
    std::uint16_t r = 55665;
    std::uint16_t c1 = 52845;
    std::uint16_t c2 = 22719;
    std::uint32_t sum = 0;
};
