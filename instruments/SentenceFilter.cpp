/*
 * Decides which received lines the program takes and writes a two-character port code over the
 * talker of those it marks. ShouldRewrite gates both RewriteTalker forms; each then gets the code
 * from the shared port table, overwrites characters 1 and 2, cuts the old tail and has a new
 * checksum appended. MarkSentenceWithPort does the same on a copy. Codes above port 99 depend on
 * the order in which ports first appear, since a clash moves the later port to another code.
 */
#include "instruments/SentenceFilter.h"

#include <algorithm>
#include <cstring>

#include "foundation/DelimitedText.h"
#include "instruments/SentenceType.h"

namespace {

constexpr SentenceType kAcceptedTypes[] = {
    kSentenceGLL, kSentenceGGA, kSentenceRMC, kSentenceGSV, kSentenceGSA, kSentenceGST,
    kSentenceGGK, kSentenceVTG, kSentenceZDA, kSentenceHDT, kSentenceHDG, kSentenceHDM,
    kSentenceHCC, kSentenceROT, kSentenceDBT, kSentenceDBK, kSentenceDBS, kSentenceDPT,
    kSentenceMWV, kSentenceXN,  kSentenceDID, kSentenceTLL, kSentenceTTM, kSentenceOSD,
    kSentenceAPA, kSentenceAPB, kSentenceBWC, kSentenceBWR, kSentenceBOD, kSentenceRMB,
    kSentenceWPL, kSentenceXTE,
};
static_assert(std::size(kAcceptedTypes) == 32);

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool ShouldRewrite(std::string_view line, bool checkChecksum)
{
    // Acceptance is tested first, so line[1] is not read for an empty line.
    return IsAcceptedSentence(line) && line[1] != 'P' &&
           (!checkChecksum || IsNmeaChecksumValid(line));
}

// Where the text to be checksummed again ends: at the old checksum or the line end.
std::size_t SentenceEnd(std::string_view line)
{
    // A find without a match gives npos, the largest value, so min falls back to the line's size.
    return std::min({line.find('*'), line.find_first_of("\r\n"), line.size()});
}

}  // namespace

bool IsAcceptedSentence(std::string_view sentence)
{
    if (sentence.empty() || sentence[0] != '$')
        return false;
    const SentenceType type = GetSentenceType(sentence);
    return type != 0 && std::find(std::begin(kAcceptedTypes), std::end(kAcceptedTypes), type) !=
                            std::end(kAcceptedTypes);
}

bool IsAisSentence(std::string_view line)
{
    if (line.size() < 7)
        return false;
    char head[7];
    std::transform(line.begin(), line.begin() + 7, head, Lower);
    const std::string_view text(head, 7);
    return text == "!aivdm," || text == "!aivdo,";
}

std::array<char, 2> PortCodeFormula(std::uint16_t port)
{
    if (port >= 1 && port <= 99)
        return {char('0' + port / 10), char('0' + port % 10)};
    // Port 10110 gives digit 10 % 10 = 0 and letter 10 % 26 = 10, so "0K".
    return {char('0' + (port / 1000) % 10), char('A' + (port % 100) % 26)};
}

std::array<char, 2> CPortCodes::CodeOf(std::uint16_t port)
{
    const std::array<char, 2> formula = PortCodeFormula(port);
    if (port >= 1 && port <= 99)
        return formula;  // two digits: unique, and never a code of the ports above
    // Held from the lookup to the insertion, so two threads cannot pick the same free code.
    std::lock_guard lock(m_mutex);
    for (const auto& [p, code] : m_assigned)
        if (p == port)
            return code;
    // Digit and letter as one number 0-259, searched upward from the formula's code.
    const int start = (formula[0] - '0') * 26 + (formula[1] - 'A');
    std::array<char, 2> chosen = formula;
    // Port 1028 after 1954 starts at 1 * 26 + 2 = 28, "1C", and moves on to 29, "1D". Behind 259,
    // "9Z", the search goes on at 0, "0A". With all 260 taken, the formula code stays and is
    // shared.
    for (int step = 0; step < 260; ++step) {
        const int n = (start + step) % 260;
        const std::array<char, 2> candidate{char('0' + n / 26), char('A' + n % 26)};
        const bool taken = std::any_of(m_assigned.begin(), m_assigned.end(),
                                       [&](const auto& entry) { return entry.second == candidate; });
        if (!taken) {
            chosen = candidate;
            break;
        }
    }
    m_assigned.emplace_back(port, chosen);
    return chosen;
}

CPortCodes& ProgramPortCodes()
{
    static CPortCodes codes;
    return codes;
}

bool RewriteTalker(char* buffer, std::size_t size, std::uint16_t port, bool checkChecksum)
{
    if (!buffer || size == 0)
        return false;
    const std::string_view line(buffer, strnlen(buffer, size));
    if (!ShouldRewrite(line, checkChecksum))
        return false;
    const std::size_t end = SentenceEnd(line);
    const std::array<char, 2> code = ProgramPortCodes().CodeOf(port);
    buffer[1] = code[0];
    buffer[2] = code[1];
    // end equals size when no terminator, "*" or line end lies within the buffer; the zero would
    // then land outside it.
    if (end < size)
        buffer[end] = '\0';
    AppendNmeaChecksumToBuffer(buffer, size);
    return true;
}

bool RewriteTalker(std::string& line, std::uint16_t port, bool checkChecksum)
{
    if (!ShouldRewrite(line, checkChecksum))
        return false;
    const std::array<char, 2> code = ProgramPortCodes().CodeOf(port);
    line[1] = code[0];
    line[2] = code[1];
    line.resize(SentenceEnd(line));
    AppendNmeaChecksum(line);
    return true;
}

std::string MarkSentenceWithPort(std::string_view line, std::uint16_t port, bool checkChecksum)
{
    std::string marked(line);
    // The result can be ignored: a refused line leaves the copy as it was.
    RewriteTalker(marked, port, checkChecksum);
    return marked;
}
