/*
 * Names the satellite system behind a GSA or GSV sentence, without keeping any state. The talker
 * is looked up first; only when that gives -1, as GN does, are the sentence's own fields read. A
 * GSA then tries its system id before its first satellite number, while a GSV goes straight to the
 * satellite number.
 */
#include "instruments/GnssSystem.h"

int GnssSystemOfTalker(std::string_view talker)
{
    struct Entry {
        std::string_view talker;
        int system;
    };
    static constexpr Entry kTalkers[] = {
        {"GP", GNSS_GPS},    {"GL", GNSS_GLONASS}, {"GA", GNSS_GALILEO}, {"GB", GNSS_BEIDOU},
        {"BD", GNSS_BEIDOU}, {"GQ", GNSS_QZSS},    {"QZ", GNSS_QZSS},    {"GI", GNSS_NAVIC},
        {"GN", -1},
    };
    for (const Entry& entry : kTalkers)
        if (entry.talker == talker)
            return entry.system;
    // An unknown talker is not -1, so the callers return GNSS_OTHER without looking at the
    // satellite numbers.
    return GNSS_OTHER;
}

int GnssSystemOfPrn(int prn)
{
    if (prn >= 1 && prn <= 64)
        return GNSS_GPS;
    if (prn >= 65 && prn <= 99)
        return GNSS_GLONASS;
    if (prn >= 193 && prn <= 200)
        return GNSS_QZSS;
    if ((prn >= 201 && prn <= 263) || (prn >= 401 && prn <= 463))
        return GNSS_BEIDOU;
    if (prn >= 301 && prn <= 336)
        return GNSS_GALILEO;
    return -1;
}

int GsaPrnFieldCount(const CSentenceFields& fields, bool* hasSystemId)
{
    // Fields 0-2 (address, mode, fix type), the satellite numbers, then PDOP, HDOP, VDOP;
    // NMEA 4.10 appends the system id behind a full set of twelve satellite numbers.
    const bool systemId = fields.Count() >= 19;
    if (hasSystemId)
        *hasSystemId = systemId;
    // With 18 fields this gives 18 - 6 = 12, with 19 fields 19 - 6 - 1 = 12; a sentence cut short
    // gives 0.
    const int count = fields.Count() - 6 - (systemId ? 1 : 0);
    return count > 0 ? count : 0;
}

int GnssSystemOfGsa(std::string_view talker, const CSentenceFields& fields)
{
    const int byTalker = GnssSystemOfTalker(talker);
    if (byTalker >= 0)
        return byTalker;
    bool hasSystemId = false;
    const int prnFields = GsaPrnFieldCount(fields, &hasSystemId);
    if (hasSystemId) {
        static constexpr int kBySystemId[] = {-1,          GNSS_GPS,    GNSS_GLONASS, GNSS_GALILEO,
                                              GNSS_BEIDOU, GNSS_QZSS,   GNSS_NAVIC};
        // With twelve satellite fields this is field 18, the last of 19.
        const int id = fields.Int(3 + prnFields + 3);
        if (id >= 1 && id <= 6)
            return kBySystemId[id];
    }
    for (int i = 0; i < prnFields; ++i) {
        const int prn = fields.Int(3 + i);
        if (prn != 0 && !fields.IsEmpty(3 + i))
            return GnssSystemOfPrn(prn);
    }
    return -1;
}

int GnssSystemOfGsv(std::string_view talker, const CSentenceFields& fields)
{
    const int byTalker = GnssSystemOfTalker(talker);
    if (byTalker >= 0)
        return byTalker;
    // Field 4 is the first satellite number; the fallback below keeps the result usable as an
    // array index.
    const int system = GnssSystemOfPrn(fields.Int(4));
    return system >= 0 ? system : GNSS_OTHER;
}
