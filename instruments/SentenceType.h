#pragma once
// The sentence type code every parser and the dispatcher switch on: three letters of an NMEA
// 0183 sentence packed into one integer, the first letter in the low byte. Talker letters are
// not part of it, so GPGGA, GNGGA and IIGGA all give the code of GGA, and "!AIVDM" the code
// of VDM.

#include <cstdint>
#include <string>
#include <string_view>

using SentenceType = std::int32_t;

// c0 + 256 c1 + 65536 c2; each byte is taken as a signed char, as received.
constexpr SentenceType MakeSentenceType(char c0, char c1, char c2)
{
    return static_cast<signed char>(c0) + 256 * static_cast<signed char>(c1) +
           65536 * static_cast<signed char>(c2);
}

constexpr SentenceType MakeSentenceType(const char (&letters)[4])
{
    return MakeSentenceType(letters[0], letters[1], letters[2]);
}

// The types this program decodes or passes on.
inline constexpr SentenceType kSentenceABK = MakeSentenceType("ABK");
inline constexpr SentenceType kSentenceAIV = MakeSentenceType("AIV");
inline constexpr SentenceType kSentenceAPA = MakeSentenceType("APA");
inline constexpr SentenceType kSentenceAPB = MakeSentenceType("APB");
inline constexpr SentenceType kSentenceBOD = MakeSentenceType("BOD");
inline constexpr SentenceType kSentenceBWC = MakeSentenceType("BWC");
inline constexpr SentenceType kSentenceBWR = MakeSentenceType("BWR");
inline constexpr SentenceType kSentenceDBK = MakeSentenceType("DBK");
inline constexpr SentenceType kSentenceDBS = MakeSentenceType("DBS");
inline constexpr SentenceType kSentenceDBT = MakeSentenceType("DBT");
inline constexpr SentenceType kSentenceDID = MakeSentenceType("DID");
inline constexpr SentenceType kSentenceDPT = MakeSentenceType("DPT");
inline constexpr SentenceType kSentenceGGA = MakeSentenceType("GGA");
inline constexpr SentenceType kSentenceGGK = MakeSentenceType("GGK");
inline constexpr SentenceType kSentenceGLL = MakeSentenceType("GLL");
inline constexpr SentenceType kSentenceGSA = MakeSentenceType("GSA");
inline constexpr SentenceType kSentenceGST = MakeSentenceType("GST");
inline constexpr SentenceType kSentenceGSV = MakeSentenceType("GSV");
inline constexpr SentenceType kSentenceHCC = MakeSentenceType("HCC");
inline constexpr SentenceType kSentenceHDG = MakeSentenceType("HDG");
inline constexpr SentenceType kSentenceHDM = MakeSentenceType("HDM");
inline constexpr SentenceType kSentenceHDT = MakeSentenceType("HDT");
inline constexpr SentenceType kSentenceHRC = MakeSentenceType("HRC");
inline constexpr SentenceType kSentenceLOG = MakeSentenceType("LOG");
inline constexpr SentenceType kSentenceMWV = MakeSentenceType("MWV");
inline constexpr SentenceType kSentenceOSD = MakeSentenceType("OSD");
inline constexpr SentenceType kSentencePJK = MakeSentenceType("PJK");
inline constexpr SentenceType kSentenceRMB = MakeSentenceType("RMB");
inline constexpr SentenceType kSentenceRMC = MakeSentenceType("RMC");
inline constexpr SentenceType kSentenceROT = MakeSentenceType("ROT");
inline constexpr SentenceType kSentenceTLL = MakeSentenceType("TLL");
inline constexpr SentenceType kSentenceTTM = MakeSentenceType("TTM");
inline constexpr SentenceType kSentenceVAT = MakeSentenceType("VAT");
inline constexpr SentenceType kSentenceVDM = MakeSentenceType("VDM");
inline constexpr SentenceType kSentenceVDO = MakeSentenceType("VDO");
inline constexpr SentenceType kSentenceVTG = MakeSentenceType("VTG");
inline constexpr SentenceType kSentenceWPL = MakeSentenceType("WPL");
inline constexpr SentenceType kSentenceXTE = MakeSentenceType("XTE");
inline constexpr SentenceType kSentenceZDA = MakeSentenceType("ZDA");
// The two-letter proprietary type of an address such as PSXN: the letters X, N and the comma.
inline constexpr SentenceType kSentenceXN = MakeSentenceType("XN,");

// The Trimble proprietary address form: its type letters follow the comma.
inline constexpr std::string_view kTrimblePrefix = "$PTNL,";

// The type letters at positions 3-5 (counting the start character as 0), or 6-8 after
// "$PTNL,". A text too short to hold them gives 0, which is no sentence type: a line cut
// short by a noisy port must not be read beyond its end.
SentenceType GetSentenceType(std::string_view sentence);
SentenceType GetSentenceType(const char* sentence);

// The five characters after the start character ("GPGGA", "PTGGK" for the Trimble GGK);
// shorter when the text is.
std::string GetSentenceIdentifier(std::string_view sentence);

// The three letters of a type code ("GGA"); non-printable bytes become '?'.
std::string SentenceTypeText(SentenceType type);

// The two talker letters of a "$" or "!" sentence (positions 1 and 2), or an empty view.
std::string_view GetTalker(std::string_view sentence);
