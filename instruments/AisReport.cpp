/*
 * Packs three masked numbers into armoured payload characters, prints them into one
 * single-fragment sentence and has the checksum appended last, once the text it covers is
 * complete.
 */
#include "instruments/AisReport.h"

#include <cstdio>

#include "foundation/DelimitedText.h"
#include "instruments/AisPayload.h"

std::string BuildAbmSentence(std::int16_t channel, std::int32_t mmsi, int dac, int fid, int value)
{
    int fill = 0;
    // The masks keep the low bits, so a value of 8192 goes out as 0.
    const std::string payload = PackAisPayload({{static_cast<std::uint32_t>(dac) & 0x3FFu, 10},
                                                {static_cast<std::uint32_t>(fid) & 0x3Fu, 6},
                                                {static_cast<std::uint32_t>(value) & 0x1FFFu, 13}},
                                               fill);
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "!AIABM,1,1,0,%09ld,%d,6,%s,%d", static_cast<long>(mmsi), channel,
                  payload.c_str(), fill);
    std::string sentence = buffer;
    AppendNmeaChecksum(sentence);
    return sentence;
}
