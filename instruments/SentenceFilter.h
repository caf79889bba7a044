#pragma once
// Between the ports and the decoders: the test for the sentence types the program takes,
// and the talker rewrite that marks each received sentence with the port it came from, so
// that the monitors and the raw log show which input delivered which line.
//
// The rewrite gives the monitors and the raw log a marked copy; the decoders are given the
// sentence as received. The talker belongs to the sentence's meaning: HCHDT is a magnetic
// heading, GLGSV speaks of GLONASS satellites, and $PTNL,GGK is identified by its address.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// True for a "$" sentence of one of the 32 types the program takes in (GLL, GGA, RMC, GSV,
// GSA, GST, GGK, VTG, ZDA, HDT, HDG, HDM, HCC, ROT, DBT, DBK, DBS, DPT, MWV, XN, DID, TLL,
// TTM, OSD, APA, APB, BWC, BWR, BOD, RMB, WPL, XTE).
bool IsAcceptedSentence(std::string_view sentence);

// True when the first seven characters are "!AIVDM," or "!AIVDO," in either case.
bool IsAisSentence(std::string_view line);

// The two characters that stand for a port: "%02d" for 1-99; for 0 and 100-65535 the
// thousands digit and the letter 'A' + (port mod 100) mod 26 (2000 "2A", 1954 "1C", 0 "0A").
// Always two characters: the port is an unsigned 16-bit number.
std::array<char, 2> PortCodeFormula(std::uint16_t port);

// Port codes handed out in one run. Each port gets its formula code unless another port of
// the run already has that code (1954 and 1028 both give "1C"); it then gets the next free
// digit-and-letter code after it. A port keeps its code for the whole run, and two ports
// never share one while fewer than 260 ports above 99 are in use.
class CPortCodes {
public:
    std::array<char, 2> CodeOf(std::uint16_t port);

private:
    std::mutex m_mutex;
    std::vector<std::pair<std::uint16_t, std::array<char, 2>>> m_assigned;
};

// The codes of this program run, used by RewriteTalker.
CPortCodes& ProgramPortCodes();

// Marks an accepted sentence with its port, in place: the port code over the two talker
// letters, the text cut at its "*" (or line end) and a new checksum and CR LF appended,
// never beyond `size` bytes (the buffer holds a zero-terminated line). Nothing changes (false)
// for a sentence that is not accepted or, with `checkChecksum`, whose checksum is not valid
// (a sentence without one fails), and for proprietary sentences ("$P..."): their address is
// the manufacturer's code and names the sentence, so overwriting it would lose the sentence
// for every later reader of the raw log.
bool RewriteTalker(char* buffer, std::size_t size, std::uint16_t port, bool checkChecksum);
bool RewriteTalker(std::string& line, std::uint16_t port, bool checkChecksum);

// The port-marked copy of a received line for the raw log and the monitors; the line itself
// is left as received for the decoders. A line that is not rewritten is copied unchanged.
std::string MarkSentenceWithPort(std::string_view line, std::uint16_t port, bool checkChecksum);
