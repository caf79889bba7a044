/*
 * Unpacks armoured characters into six-bit values and reads numbers and text from them by bit
 * offset, while PackAisPayload does the reverse. Assign has to succeed before fields are read.
 * Signed and both text readers get their bits through Unsigned, which knows the characters held
 * but not the fill bits.
 */
#include "instruments/AisPayload.h"

#include "foundation/DelimitedText.h"

bool IsAisPayloadCharacter(char c)
{
    return AisCharToSixBit(c) != 255;
}

char SixBitToText(std::uint8_t value)
{
    // Value 1 gives 65, 'A'; 48 stays 48, '0'.
    value &= 63;
    return static_cast<char>(value < 32 ? value + 64 : value);
}

bool CAisPayload::Assign(std::string_view armoured, int fillBits)
{
    m_values.clear();
    m_bitLength = 0;
    if (armoured.empty() || armoured.size() > static_cast<std::size_t>(kMaxCharacters) || fillBits < 0 ||
        fillBits > 5)
        return false;
    m_values.reserve(armoured.size());
    for (char c : armoured) {
        const std::uint8_t v = AisCharToSixBit(c);
        if (v == 255) {
            m_values.clear();
            return false;
        }
        m_values.push_back(v);
    }
    // Five characters with one fill bit give 5 * 6 - 1 = 29 bits.
    m_bitLength = static_cast<int>(m_values.size()) * 6 - fillBits;
    return true;
}

std::uint32_t CAisPayload::Unsigned(int offset, int width) const
{
    std::uint64_t value = 0;
    for (int bit = offset; bit < offset + width; ++bit) {
        // Bit 8 lies in value 1 at shift 5 - 2 = 3; bits beyond the last value read as 0.
        const int index = bit / 6;
        const int shift = 5 - bit % 6;
        const unsigned b = index < static_cast<int>(m_values.size()) ? (m_values[index] >> shift) & 1u : 0u;
        value = (value << 1) | b;
    }
    return static_cast<std::uint32_t>(value);
}

std::int32_t CAisPayload::Signed(int offset, int width) const
{
    const std::uint32_t u = Unsigned(offset, width);
    // With width 8, 128 has its top bit set and becomes 128 - 256 = -128; at width 32 the cast
    // alone does this.
    if (width < 32 && (u & (1u << (width - 1))))
        return static_cast<std::int32_t>(static_cast<std::int64_t>(u) - (std::int64_t{1} << width));
    return static_cast<std::int32_t>(u);
}

std::string CAisPayload::Text(int offset, int count) const
{
    std::string text = UntrimmedText(offset, count);
    while (!text.empty() && (text.back() == ' ' || text.back() == '@'))
        text.pop_back();
    return text;
}

std::string CAisPayload::UntrimmedText(int offset, int count) const
{
    std::string text;
    text.reserve(count);
    for (int i = 0; i < count && offset + 6 * (i + 1) <= m_bitLength; ++i) {
        const std::uint8_t value = static_cast<std::uint8_t>(Unsigned(offset + 6 * i, 6));
        if (value == 0)
            break;  // '@' ends the text: what follows is padding, often not blanks
        text.push_back(SixBitToText(value));
    }
    return text;
}

std::string PackAisPayload(const std::vector<std::pair<std::uint32_t, int>>& fields, int& fillBits)
{
    std::vector<bool> bits;
    for (const auto& [value, width] : fields)
        for (int i = width - 1; i >= 0; --i)
            bits.push_back(((value >> i) & 1u) != 0);
    // 29 bits need 6 - 5 = 1 fill bit; the outer remainder turns 6 into 0 when the bits already
    // fill whole characters.
    fillBits = static_cast<int>((6 - bits.size() % 6) % 6);
    bits.resize(bits.size() + fillBits, false);
    std::string text;
    for (std::size_t i = 0; i < bits.size(); i += 6) {
        std::uint8_t v = 0;
        for (std::size_t j = 0; j < 6; ++j)
            v = static_cast<std::uint8_t>((v << 1) | (bits[i + j] ? 1 : 0));
        text.push_back(SixBitToAisChar(v));
    }
    return text;
}
