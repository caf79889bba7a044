/*
 * Builds AIS sentences for tests from lists of value and bit-width pairs. The Type functions list
 * the fields of a message in the order they are sent; Sentences packs such a list, cuts the
 * characters into fragments and puts a checksum on each. A field's place follows from the widths
 * before it, so changing one width shifts all later fields.
 */
#pragma once
// Helpers of the AIS tests: messages packed field by field and wrapped in sentences.

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/DelimitedText.h"
#include "instruments/AisPayload.h"

namespace ais_test {

using Fields = std::vector<std::pair<std::uint32_t, int>>;

// Masks the two's complement form, so negative numbers fit their field: Bits(-128, 8) is 128. The
// 64-bit shift keeps a width of 32 defined.
inline std::uint32_t Bits(std::int64_t value, int width)
{
    return static_cast<std::uint32_t>(value & ((std::int64_t{1} << width) - 1));
}

// The sentences of one message: one sentence, or `parts` fragments with sequence id 3.
inline std::vector<std::string> Sentences(const Fields& fields, int parts = 1, const char* talker = "!AIVDM",
                                          char channel = 'A')
{
    int fill = 0;
    const std::string payload = PackAisPayload(fields, fill);
    std::vector<std::string> out;
    // Rounded up so that the parts cover the whole payload: 71 characters in 2 parts make 36 and
    // 35. `parts` must be at least 1, and small enough that no fragment starts beyond the end,
    // where substr throws.
    const std::size_t step = (payload.size() + parts - 1) / parts;
    for (int i = 0; i < parts; ++i) {
        // The last fragment alone carries the fill bits; CAisAssembler drops a message whose
        // earlier fragments have some.
        std::string s = std::string(talker) + "," + std::to_string(parts) + "," + std::to_string(i + 1) + "," +
                        (parts > 1 ? "3" : "") + "," + channel + "," + payload.substr(i * step, step) + "," +
                        std::to_string(i + 1 == parts ? fill : 0);
        AppendNmeaChecksum(s);
        out.push_back(s);
    }
    return out;
}

inline std::string Sentence(const Fields& fields, const char* talker = "!AIVDM")
{
    return Sentences(fields, 1, talker).front();
}

// Ten-thousandths of a minute, 60 * 10000 to the degree: 40.5 degrees are 24300000.
inline std::int64_t Minutes10000(double degrees)
{
    return std::llround(degrees * 600000.0);
}

// A class A position report (168 bits). Degrees and knots; -1 heading or course for none.
inline Fields Type1(std::uint32_t mmsi, double lat, double lon, double sogKnots, double cog, int heading = 511,
                    int status = 0, int turn = -128)
{
    // Negative speed and course become 1023 and 3600, the codes for not available. A heading of -1
    // needs no case of its own, as its low nine bits are 511.
    return {{1, 6},
            {0, 2},
            {mmsi, 30},
            {Bits(status, 4), 4},
            {Bits(turn, 8), 8},
            {Bits(sogKnots < 0 ? 1023 : std::llround(sogKnots * 10), 10), 10},
            {1, 1},
            {Bits(Minutes10000(lon), 28), 28},
            {Bits(Minutes10000(lat), 27), 27},
            {Bits(cog < 0 ? 3600 : std::llround(cog * 10), 12), 12},
            {Bits(heading, 9), 9},
            {0, 6},
            {0, 2},
            {0, 3},
            {0, 1},
            {0, 19}};
}

// A class B position report (168 bits).
inline Fields Type18(std::uint32_t mmsi, double lat, double lon, double sogKnots, double cog, int heading = 511)
{
    // The longitude starts at bit 57 here and at bit 61 in Type1, so the two layouts cannot share
    // their offsets.
    return {{18, 6},
            {0, 2},
            {mmsi, 30},
            {0, 8},
            {Bits(sogKnots < 0 ? 1023 : std::llround(sogKnots * 10), 10), 10},
            {0, 1},
            {Bits(Minutes10000(lon), 28), 28},
            {Bits(Minutes10000(lat), 27), 27},
            {Bits(cog < 0 ? 3600 : std::llround(cog * 10), 12), 12},
            {Bits(heading, 9), 9},
            {0, 6},
            {0, 2},
            {0, 7},
            {0, 20}};
}

// Six-bit text fields, padded with '@'.
inline void AddText(Fields& fields, const std::string& text, int characters)
{
    for (int i = 0; i < characters; ++i) {
        const char c = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : '@';
        // Characters from '@' upwards move down by 64, so 'A' is 1, while digits and the space
        // keep their codes. Text must be in capitals: 'a' would become 33, which is '!'.
        fields.push_back({static_cast<std::uint32_t>(c >= 64 ? c - 64 : c) & 63u, 6});
    }
}

// A class A static and voyage report (424 bits).
inline Fields Type5(std::uint32_t mmsi, const std::string& name, int shipType, int month = 5, int day = 15,
                    std::uint32_t imo = 9134270, const std::string& destination = "NEW YORK")
{
    Fields f = {{5, 6}, {0, 2}, {mmsi, 30}, {0, 2}, {imo, 30}};
    AddText(f, "3FOF8", 7);
    AddText(f, name, 20);
    // Fixed values a decoder should return: a length of 225 + 70 = 295, a beam of 1 + 31 = 32,
    // arrival at 14:00 and a draught of 122 tenths, 12.2 m.
    f.insert(f.end(), {{Bits(shipType, 8), 8}, {225, 9}, {70, 9}, {1, 6}, {31, 6}, {1, 4},
                       {Bits(month, 4), 4}, {Bits(day, 5), 5}, {14, 5}, {0, 6}, {122, 8}});
    AddText(f, destination, 20);
    f.push_back({0, 2});
    return f;
}

}  // namespace ais_test
