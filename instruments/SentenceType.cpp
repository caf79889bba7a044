/*
 * Picks the type letters, the address and the talker out of a sentence by fixed position, and
 * turns a packed type code back into text.
 */
#include "instruments/SentenceType.h"

SentenceType GetSentenceType(std::string_view s)
{
    if (s.starts_with(kTrimblePrefix))
        return s.size() >= 9 ? MakeSentenceType(s[6], s[7], s[8]) : 0;
    return s.size() >= 6 ? MakeSentenceType(s[3], s[4], s[5]) : 0;
}

SentenceType GetSentenceType(const char* sentence)
{
    return sentence ? GetSentenceType(std::string_view(sentence)) : 0;
}

std::string GetSentenceIdentifier(std::string_view sentence)
{
    if (sentence.empty())
        return {};
    return std::string(sentence.substr(1, 5));
}

std::string SentenceTypeText(SentenceType type)
{
    std::string text(3, '?');
    for (int i = 0; i < 3; ++i) {
        // Undo the signed packing one letter at a time, lowest first.
        const int low = static_cast<signed char>(type & 0xFF);
        text[i] = low >= 32 && low < 127 ? static_cast<char>(low) : '?';
        // Taking off the signed low byte first makes the division exact. Letters -1 and 65 pack to
        // 16639; removing -1 leaves 16640, and 256 goes into that 65 times.
        type = (type - low) / 256;
    }
    return text;
}

std::string_view GetTalker(std::string_view sentence)
{
    if (sentence.size() < 3 || (sentence[0] != '$' && sentence[0] != '!'))
        return {};
    return sentence.substr(1, 2);
}
