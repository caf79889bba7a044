/*
 * Checks the sentence filter, the port codes and the talker rewrite, in a string and in a fixed
 * buffer. Expected lines are built with Nmea, so they need no checksum digits written out. The
 * port code test uses its own CPortCodes objects, while the rewrite tests share the program-wide
 * table. Of the ports rewritten here only 2000 is above 99, so none of the others can take its
 * code "2A".
 */
#include "instruments/SentenceFilter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "foundation/DelimitedText.h"
#include "instruments/SentenceDecoders.h"
#include "instruments/SentenceType.h"

namespace {

std::string Nmea(std::string body)
{
    AppendNmeaChecksum(body);
    return body;
}

TEST(SentenceFilter, AcceptedTypes)
{
    // One sample for each of the 32 accepted types; a type added to the filter's table needs one
    // here.
    const char* accepted[] = {"$GPGLL,", "$GPGGA,", "$GNRMC,", "$GPGSV,", "$GPGSA,", "$GPGST,",
                              "$PTNL,GGK,", "$GPVTG,", "$GPZDA,", "$HEHDT,", "$HCHDG,", "$HCHDM,",
                              "$HCHCC,", "$TIROT,", "$SDDBT,", "$SDDBK,", "$SDDBS,", "$SDDPT,",
                              "$WIMWV,", "$PSXN,1", "$IIDID,", "$RATLL,", "$RATTM,", "$RAOSD,",
                              "$GPAPA,", "$GPAPB,", "$GPBWC,", "$GPBWR,", "$GPBOD,", "$GPRMB,",
                              "$GPWPL,", "$GPXTE,"};
    for (const char* s : accepted)
        EXPECT_TRUE(IsAcceptedSentence(s)) << s;
    // Refused are unlisted types (MTW, RTE), a "!" or missing "$" at the start, a cut address, an
    // empty line, and a PTNL sentence other than GGK.
    const char* refused[] = {"$YXMTW,", "!AIVDM,", "GPGGA,", "$GPGG", "", "$PTNL,PJK,", "$GPRTE,"};
    for (const char* s : refused)
        EXPECT_FALSE(IsAcceptedSentence(s)) << s;
}

TEST(SentenceFilter, AisTest)
{
    EXPECT_TRUE(IsAisSentence("!AIVDM,1,1,,A,1"));
    EXPECT_TRUE(IsAisSentence("!aivdo,1,1,,A,1"));
    // Six characters: without the comma the seven-character head is incomplete.
    EXPECT_FALSE(IsAisSentence("!AIVDM"));
    EXPECT_FALSE(IsAisSentence("!BSVDM,1,1,,A,1"));
    EXPECT_FALSE(IsAisSentence("$AIVDM,"));
}

TEST(SentenceFilter, PortCodeFormula)
{
    struct Case {
        unsigned port;
        const char* code;
    };
    // The cases cover both sides of the change from two digits to digit and letter, 99 and 100.
    // 65535 gives 65 % 10 = 5 and 35 % 26 = 9, "5J"; 32768 gives 2 and 68 % 26 = 16, "2Q".
    const Case cases[] = {{7, "07"},    {1, "01"},     {99, "99"},    {2000, "2A"}, {1954, "1C"},
                          {0, "0A"},    {100, "0A"},   {10110, "0K"}, {40000, "0A"},
                          {65535, "5J"}, {32768, "2Q"}};
    for (const Case& c : cases) {
        const auto code = PortCodeFormula(static_cast<std::uint16_t>(c.port));
        EXPECT_EQ(std::string(code.data(), 2), c.code) << c.port;
    }
}

TEST(SentenceFilter, DistinctPortsGetDistinctCodes)
{
    CPortCodes codes;
    auto text = [&](unsigned port) {
        const auto code = codes.CodeOf(static_cast<std::uint16_t>(port));
        return std::string(code.data(), 2);
    };
    // The order matters: 1954 must ask first to hold "1C" when 1028 comes.
    EXPECT_EQ(text(1954), "1C");
    EXPECT_EQ(text(1028), "1D");  // its formula code 1C is taken
    EXPECT_EQ(text(1954), "1C");  // a port keeps its code
    EXPECT_EQ(text(2000), "2A");
    EXPECT_EQ(text(7), "07");
    // 260 codes of digit and letter: as many ports above 99 all get their own.
    CPortCodes fresh;
    std::set<std::string> seen;
    for (unsigned k = 0; k < 260; ++k) {
        // The highest port is 100 + 259 * 251 = 65109, so each fits 16 bits, lies above 99 and
        // differs from the others. The last one has a single free code left to find.
        const auto code = fresh.CodeOf(static_cast<std::uint16_t>(100 + k * 251));
        EXPECT_TRUE(seen.insert(std::string(code.data(), 2)).second) << k;
    }
}

TEST(SentenceFilter, RewriteMarksAcceptedSentencesWithTheirPort)
{
    const std::string gga = Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    std::string line = gga;
    ASSERT_TRUE(RewriteTalker(line, 3, true));
    EXPECT_EQ(line, Nmea("$03GGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));

    // Wrong checksum: unchanged with the check, rewritten without it.
    std::string bad = gga;
    // The line ends in two checksum digits, CR and LF, so size - 3 is the second digit; changing
    // it makes a mismatch certain.
    bad[bad.size() - 3] = bad[bad.size() - 3] == '0' ? '1' : '0';
    line = bad;
    EXPECT_FALSE(RewriteTalker(line, 3, true));
    EXPECT_EQ(line, bad);
    EXPECT_TRUE(RewriteTalker(line, 3, false));
    EXPECT_EQ(line, Nmea("$03GGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));

    // No checksum: gets one without the check, stays as it was with it.
    const std::string bare = "$HEHDT,123.4,T\r\n";
    line = bare;
    EXPECT_FALSE(RewriteTalker(line, 2000, true));
    EXPECT_EQ(line, bare);
    EXPECT_TRUE(RewriteTalker(line, 2000, false));
    EXPECT_EQ(line, Nmea("$2AHDT,123.4,T"));

    // Types outside the list, and proprietary addresses, are never rewritten.
    const std::string mtw = Nmea("$YXMTW,11.2,C");
    line = mtw;
    EXPECT_FALSE(RewriteTalker(line, 3, true));
    EXPECT_EQ(line, mtw);
    // GGK is an accepted type and the checksum is valid, so it is the "P" behind the "$" that
    // stops the rewrite.
    const std::string ggk = Nmea("$PTNL,GGK,102939.00,051910,5000.97,N,00827.62,E,2,09,1.9,EHT150.790,M");
    line = ggk;
    EXPECT_FALSE(RewriteTalker(line, 3, true));
    EXPECT_EQ(line, ggk);
}

TEST(SentenceFilter, RewriteInABufferStaysInsideIt)
{
    const std::string gga = Nmea("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    char buffer[4096];
    std::strcpy(buffer, gga.c_str());
    ASSERT_TRUE(RewriteTalker(buffer, sizeof buffer, 12, true));
    EXPECT_EQ(std::string(buffer), Nmea("$12GGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));

    // A buffer just long enough for the line without its tail: the tail is cut, not overrun.
    const std::string vtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K";
    char small[64];
    // Filled with "x" so that a write past the stated size would show.
    std::memset(small, 'x', sizeof small);
    std::strcpy(small, vtg.c_str());
    // vtg has 38 characters and the stated size is 40, which leaves room for one character of the
    // tail and the zero: length 39, with small[40] untouched.
    ASSERT_TRUE(RewriteTalker(small, vtg.size() + 2, 5, false));
    EXPECT_EQ(std::strlen(small), vtg.size() + 1);
    EXPECT_EQ(small[vtg.size() + 2], 'x');
}

// The decoders take the line as received; the marked copy goes to the log and monitors.
TEST(SentenceFilter, DecodersSeeTheOwnTalker)
{
    const std::string hchdt = Nmea("$HCHDT,123.4,T");
    const std::string marked = MarkSentenceWithPort(hchdt, 4, true);
    EXPECT_EQ(marked, Nmea("$04HDT,123.4,T"));
    double heading = 0;
    int kind = 1;
    ASSERT_TRUE(ParseHeadingSentence(hchdt, &heading, &kind, nullptr));
    EXPECT_EQ(kind, 1);  // magnetic, from the original talker

    const std::string ggk = Nmea("$PTNL,GGK,102939.00,051910,5000.97,N,00827.62,E,2,09,1.9,EHT150.790,M");
    EXPECT_EQ(MarkSentenceWithPort(ggk, 4, true), ggk);
    EXPECT_TRUE(ParseGgkSentence(ggk, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
