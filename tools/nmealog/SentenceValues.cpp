/*
 * Turns one log line into a record of named text values and prints such a record as a single line.
 * The type is found first; then the position and course parsers are tried in turn until one
 * accepts the line, and the remaining types are chosen by their type code. Values pass through a
 * small helper that formats them as they are added, so fields are listed in the order of the
 * calls.
 */
#include "SentenceValues.h"

#include <cfloat>
#include <climits>
#include <cstdio>

#include "foundation/AngleText.h"
#include "foundation/NumberText.h"
#include "instruments/SentenceDecoders.h"
#include "instruments/SentenceType.h"

namespace {

// Appends to the caller's record through a reference, so it must not outlive that record.
class Fields {
public:
    explicit Fields(DecodedSentence& s) : m_s(s) {}
    void Number(const char* name, double value, int decimals)
    {
        // DBL_MAX stands for a value that is not there. The field is still added, with empty text,
        // so it shows as "hdop=".
        m_s.fields.push_back({name, value == DBL_MAX ? std::string() : FormatFixedDecimals(value, decimals)});
    }
    void Angle(const char* name, double radians) { Number(name, radians * kDegreesPerRadian, 8); }
    void Int(const char* name, long long value)
    {
        // INT_MAX plays the same part for whole numbers.
        m_s.fields.push_back({name, value == INT_MAX ? std::string() : std::to_string(value)});
    }
    void Text(const char* name, std::string value) { m_s.fields.push_back({name, std::move(value)}); }

private:
    DecodedSentence& m_s;
};

}  // namespace

DecodedSentence DecodeSentenceValues(std::string_view line)
{
    DecodedSentence s;
    // The emptiness test comes first, so line[0] exists when it is read. A line starting with
    // neither sign counts as type 0 and gives an empty record.
    const SentenceType type = !line.empty() && (line[0] == '$' || line[0] == '!') ? GetSentenceType(line) : 0;
    if (type == 0)
        return s;
    // Set before any parsing, so a type without a decoder is still named in the listing.
    s.type = SentenceTypeText(type);
    Fields out(s);
    double utc = 0, lat = 0, lon = 0, height = 0, sep = 0, dop = 0, sog = 0, cog = 0, var = 0;
    int quality = 0, sats = 0, doy = 0, year = 0;
    if (ParseGgaSentence(line, &utc, &lat, &lon, &height, &sep, &quality, &sats, &dop)) {
        out.Number("utc", utc, 3), out.Angle("lat", lat), out.Angle("lon", lon);
        out.Int("quality", quality), out.Int("sats", sats), out.Number("hdop", dop, 2);
        out.Number("height", height, 3), out.Number("separation", sep, 3);
    } else if (ParseGgkSentence(line, &utc, &lat, &lon, &height, &quality, &sats, &dop)) {
        out.Number("utc", utc, 3), out.Angle("lat", lat), out.Angle("lon", lon);
        out.Int("quality", quality), out.Int("sats", sats), out.Number("dop", dop, 2);
        out.Number("height", height, 3);
    } else if (ParseRmcSentence(line, &utc, &lat, &lon, &quality, &doy, &year, &sog, &cog)) {
        out.Number("utc", utc, 3), out.Angle("lat", lat), out.Angle("lon", lon);
        out.Int("quality", quality), out.Int("dayOfYear", doy), out.Int("year", year);
        out.Number("sog", sog, 2), out.Number("cog", cog, 2);
    } else if (ParseGllSentence(line, &utc, &lat, &lon, &quality)) {
        out.Number("utc", utc, 3), out.Angle("lat", lat), out.Angle("lon", lon);
        out.Int("quality", quality);
    } else if (cog = DBL_MAX, ParseVtgSentence(line, &cog, &sog)) {
        // The course is set to DBL_MAX just before this parser runs, so one it leaves untouched
        // prints as empty and not as 0.
        out.Number("cog", cog, 2), out.Number("sog", sog, 2);
    } else if (type == kSentenceGSA) {
        // The table is only somewhere for the parser to write; its satellites are not listed.
        SatelliteDef table[kSatelliteTableSize] = {};
        double hdop = 0, pdop = 0, vdop = 0;
        ParseGsaSentence(line, &quality, nullptr, table, &hdop, &pdop, &vdop);
        out.Int("fixMode", quality), out.Number("pdop", pdop, 2), out.Number("hdop", hdop, 2);
        out.Number("vdop", vdop, 2);
    } else if (type == kSentenceGSV) {
        // Zeroed for each sentence, so the list covers the satellites of this sentence alone.
        // Slots whose prn is still 0 are skipped, and the rest are joined as "5/42 12/38".
        SatelliteDef table[kSatelliteTableSize] = {};
        bool last = false;
        ParseGsvSentence(line, table, &sats, &last);
        out.Int("inView", sats), out.Int("last", last ? 1 : 0);
        std::string prns;
        for (const SatelliteDef& sat : table)
            if (sat.prn != 0)
                prns += (prns.empty() ? "" : " ") + std::to_string(sat.prn) + "/" + std::to_string(sat.snr);
        out.Text("prn/snr", prns);
    } else if (type == kSentenceGST) {
        std::string system;
        double rms = 0, ellipse[4] = {}, errors[3] = {};
        ParseGstSentence(line, &system, &rms, ellipse, errors);
        out.Text("system", system), out.Number("rms", rms, 3), out.Number("major", ellipse[0], 3);
        out.Number("minor", ellipse[1], 3), out.Number("orientation", ellipse[2], 1);
        out.Number("lonError", errors[0], 3), out.Number("latError", errors[1], 3);
        out.Number("altError", errors[2], 3);
    } else if (type == kSentenceHDG || type == kSentenceHDM || type == kSentenceHCC || type == kSentenceHDT) {
        double heading = 0;
        int kind = 1;
        const bool ok = ParseHeadingSentence(line, &heading, &kind, &var);
        out.Number("heading", heading, 2), out.Text("kind", kind ? "magnetic" : "true");
        out.Number("variation", var, 2), out.Int("valid", ok ? 1 : 0);
    } else if (type == kSentenceDBK || type == kSentenceDBS || type == kSentenceDBT) {
        // Starts as absent, so a depth the parser doesn't fill in prints as empty.
        double depth = DBL_MAX;
        ParseDepthSentence(line, &depth, type);
        out.Number("depth", depth, 3);
    } else if (type == kSentenceTTM) {
        ArpaTargetDef target;
        ParseTtmSentence(line, &target);
        out.Int("target", target.number), out.Number("distance", target.distance, 3);
        out.Number("bearing", target.bearing, 1), out.Number("speed", target.speed, 2);
        out.Number("course", target.course, 1), out.Text("name", target.name);
    } else {
        // Leaves before `decoded` is set: the record has its type but no fields.
        return s;
    }
    s.decoded = true;
    return s;
}

std::string FormatAsText(const DecodedSentence& sentence)
{
    // A record without a type prints as "-", so each line still gives one line of output.
    std::string text = sentence.type.empty() ? "-" : sentence.type;
    for (const DecodedField& field : sentence.fields)
        text += " " + field.name + "=" + field.value;
    return text;
}

std::string FormatDecoded(const DecodedSentence& sentence, ValueFormat format)
{
    switch (format) {
    // Shares its branch with the default, so a format without a case of its own comes out as text.
    case ValueFormat::Text:
    default:
        return FormatAsText(sentence);
    }
}
