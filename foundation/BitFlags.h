#pragma once
// Setting, clearing and testing the bits of 32-bit option masks.

#include <cstdint>

// True when every bit of the mask is set in the value.
constexpr bool HasAllBits(std::uint32_t value, std::uint32_t mask) { return (value & mask) == mask; }

// Sets exactly the mask's bits. Adding the mask arithmetically, as an earlier form did, carried
// into neighbouring bits whenever a multi-bit mask was partly set already.
constexpr std::uint32_t AddFlag(std::uint32_t value, std::uint32_t mask) { return value | mask; }

// Clears exactly the mask's bits, whether all, some or none of them were set.
constexpr std::uint32_t RemoveFlag(std::uint32_t value, std::uint32_t mask) { return value & ~mask; }
