#pragma once
// The six-bit payload of an AIS message (ITU-R M.1371 annex 8, IEC 61162-1 armouring):
// the armoured characters of one or more sentences turned into bits, read by bit offset and
// width as the message tables give them.
//
// Offsets here are 0-based, as in the ITU tables and gpsd (the message type is bits 0-5).
// A read never goes past the payload: every decoder checks the length of its message once,
// before any field, and rejects a message too short for its fields.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CAisPayload {
public:
    // Longest message: five slots of 256 bits less stuffing and CRC is under 1008 bits, so 168
    // characters. Longer joined payloads are refused.
    static constexpr int kMaxCharacters = 168;

    // Takes the armoured characters and the fill-bit count of the last sentence. False (and
    // the payload empty) when a character lies outside the AIS alphabet, the fill count is
    // not 0-5, the payload is empty or longer than kMaxCharacters, or the fill bits would
    // remove more than the last character.
    bool Assign(std::string_view armoured, int fillBits);

    int BitLength() const { return m_bitLength; }
    // `width` bits (up to 32) from 0-based bit `offset`, most significant first. The caller
    // has checked offset + width <= BitLength().
    std::uint32_t Unsigned(int offset, int width) const;
    // The same as a two's-complement number of `width` bits.
    std::int32_t Signed(int offset, int width) const;
    // Up to `count` six-bit characters from bit `offset` (values below 32 plus 64: '@'..'_',
    // the others as they are: ' '..'?'): the text ends at the first '@' (ITU-R M.1371 pads
    // with it, and transmitters leave garbage behind it) and trailing blanks are removed.
    // Characters that would run past the end are not read.
    std::string Text(int offset, int count) const;
    // The same without removing trailing blanks: a fixed-width field whose last character is
    // a blank still reads at its full width (the aid-to-navigation name runs on into its
    // extension only when all 20 characters are there).
    std::string UntrimmedText(int offset, int count) const;
    // The six-bit value of the message type (the first character).
    int Type() const { return m_values.empty() ? -1 : m_values[0]; }

private:
    std::vector<std::uint8_t> m_values;  // one six-bit value per character
    int m_bitLength = 0;
};

// "A".."W" and "`".."w" are the payload alphabet.
bool IsAisPayloadCharacter(char c);
// The six-bit characters of the text reader: 0-31 '@'..'_', 32-63 ' '..'?'.
char SixBitToText(std::uint8_t value);
// Packs bit fields (value, width), most significant first, into armoured characters; the
// last character is padded with zero bits, whose count goes to fillBits.
std::string PackAisPayload(const std::vector<std::pair<std::uint32_t, int>>& fields, int& fillBits);
