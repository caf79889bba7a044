/*
 * Judges one received line by its start character and type code, and lists the speeds still to be
 * tried. '$' and '!' have separate tables, so VDM after '$' is as Unknown as GGA after '!'.
 */
#include "instruments/SerialDetection.h"

#include <algorithm>

namespace {

constexpr SentenceType kKnownAfterDollar[] = {
    kSentenceGLL, kSentenceTLL, kSentenceTTM, kSentenceHDM, kSentenceHDT, kSentenceGSV, kSentenceVTG,
    kSentenceZDA, kSentenceGGA, kSentenceHCC, kSentenceGSA, kSentenceRMC, kSentenceHDG, kSentenceLOG,
};
constexpr SentenceType kKnownAfterBang[] = {kSentenceVDM, kSentenceVDO};

template <std::size_t N>
bool Contains(const SentenceType (&types)[N], SentenceType type)
{
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

}  // namespace

DetectionLine ClassifyDetectionLine(std::string_view line, SentenceType& type)
{
    if (line.empty() || (line[0] != '$' && line[0] != '!')) return DetectionLine::Other;
    // A sentence cut off before its type letters gives code 0, which is in neither table, so it
    // ends as Unknown.
    const SentenceType code = GetSentenceType(line);
    const bool known = line[0] == '$' ? Contains(kKnownAfterDollar, code) : Contains(kKnownAfterBang, code);
    if (!known) return DetectionLine::Unknown;
    type = code;
    return DetectionLine::Known;
}

std::vector<std::int32_t> OtherDetectionRates(std::int32_t ownRate)
{
    std::vector<std::int32_t> rates;
    for (std::int32_t rate : kDetectionBaudRates)
        if (rate != ownRate) rates.push_back(rate);
    return rates;
}
