/*
 * Formats a decoded AIS message as one JSON object in gpsd's style. Common fields come first, then
 * the message type selects which others follow and in what order. A small writer appends each
 * field to the result string, and helpers shared by several types handle the values whose form
 * depends on the scaled flag.
 */
#include "instruments/AisJson.h"

#include <cstdio>
#include <algorithm>
#include <string_view>

#include "instruments/AisMessage.h"

namespace {

// Appends to a string owned by the caller, which must outlive the writer. Fields appear in the
// order of the calls, and End must come last to close the object.
class JsonLine {
public:
    explicit JsonLine(std::string& out) : m_out(out) { m_out = "{"; }
    void Text(const char* key, std::string_view value)
    {
        Key(key);
        m_out += '"';
        for (char c : value) {
            // A quote or backslash would otherwise end or alter the JSON string: A"B is written as
            // A\"B.
            if (c == '"' || c == '\\')
                m_out += '\\';
            m_out += c;
        }
        m_out += '"';
    }
    void Int(const char* key, long long value)
    {
        Key(key);
        m_out += std::to_string(value);
    }
    void Bool(const char* key, bool value)
    {
        Key(key);
        m_out += value ? "true" : "false";
    }
    void Fixed(const char* key, double value, int decimals)
    {
        char buffer[64];
        // Rounds to the requested decimals and keeps trailing zeros, so 12 with one decimal is
        // 12.0.
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        Key(key);
        m_out += buffer;
    }
    // The value goes in verbatim, so a caller that wants a JSON string must include the quotes
    // itself.
    void Raw(const char* key, const char* value)
    {
        Key(key);
        m_out += value;
    }
    void End() { m_out += '}'; }

private:
    void Key(const char* key)
    {
        // A length of 1 means only the opening brace is there, so the first key gets no comma
        // before it.
        if (m_out.size() > 1)
            m_out += ',';
        m_out += '"';
        m_out += key;
        m_out += "\":";
    }
    std::string& m_out;
};

// gpsd's scaled rate of turn: "nan" not available, "fastright"/"fastleft" for +-127, else
// degrees per minute rounded.
void WriteTurn(JsonLine& j, const AisMessage& m, bool scaled)
{
    if (!scaled) {
        j.Int("turn", m.turn);
        return;
    }
    if (m.turn == -128)
        j.Raw("turn", "\"nan\"");
    else if (m.turn == 127)
        j.Raw("turn", "\"fastright\"");
    else if (m.turn == -127)
        j.Raw("turn", "\"fastleft\"");
    else {
        // Squaring loses the sign, so it is put back afterwards: 20 / 4.733 is about 4.226,
        // squared 17.86, written as 18, and -20 gives -18. The special values must be caught
        // before this, or 127 would come out as an ordinary rate of 720.
        const double r = m.turn / 4.733;
        j.Fixed("turn", m.turn < 0 ? -(r * r) : r * r, 0);
    }
}

void WriteSpeedTenths(JsonLine& j, const AisMessage& m, bool scaled)
{
    // Unscaled output keeps 1023 as a number; only scaled output turns it into "nan". An ordinary
    // 123 becomes 12.3.
    if (!scaled)
        j.Int("speed", m.speed);
    else if (m.speed == 1023)
        j.Raw("speed", "\"nan\"");
    else
        j.Fixed("speed", m.speed / 10.0, 1);
}

void WritePosition(JsonLine& j, const AisMessage& m, bool scaled)
{
    // Type 27 carries a coarser position, in tenths of a minute instead of ten-thousandths, so its
    // divisor is a thousand times smaller: 2700 / 600 and 2700000 / 600000 are both 4.5 degrees.
    // The decimals follow that resolution, giving 4.5 and 4.500000.
    const double div = m.type == 27 ? 600.0 : 600000.0;
    if (!scaled) {
        j.Int("lon", m.lon);
        j.Int("lat", m.lat);
    } else {
        j.Fixed("lon", m.lon / div, m.type == 27 ? 1 : 6);
        j.Fixed("lat", m.lat / div, m.type == 27 ? 1 : 6);
    }
}

void WriteCourse(JsonLine& j, const AisMessage& m, bool scaled)
{
    // Tenths of a degree: 905 is written as 90.5 when scaled.
    if (scaled)
        j.Fixed("course", m.course / 10.0, 1);
    else
        j.Int("course", m.course);
}

void WriteDimensions(JsonLine& j, const AisMessage& m)
{
    j.Int("to_bow", m.toBow);
    j.Int("to_stern", m.toStern);
    j.Int("to_port", m.toPort);
    j.Int("to_starboard", m.toStarboard);
}

// Pads to at least two digits, 7 becoming 07; a longer number is not cut.
std::string TwoDigits(int v)
{
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

}  // namespace

// The device must be a terminated string, not null, because it is read as a string view.
std::string FormatAisJson(const AisMessage& m, bool scaled, const char* device)
{
    std::string out;
    JsonLine j(out);
    j.Text("class", "AIS");
    j.Text("device", device);
    j.Int("type", m.type);
    j.Int("repeat", m.repeat);
    j.Int("mmsi", m.mmsi);
    // Tells the reader whether the numbers that follow are raw or converted.
    j.Bool("scaled", scaled);
    switch (m.type) {
    case 1:
    case 2:
    case 3:
        j.Int("status", m.status);
        WriteTurn(j, m, scaled);
        WriteSpeedTenths(j, m, scaled);
        j.Bool("accuracy", m.accuracy);
        WritePosition(j, m, scaled);
        WriteCourse(j, m, scaled);
        j.Int("heading", m.heading);
        j.Int("second", m.second);
        j.Int("maneuver", m.maneuver);
        j.Bool("raim", m.raim);
        j.Int("radio", m.radio);
        break;
    case 4:
        {
            char stamp[64];
            // The parts are padded but not checked against a calendar, so a year of 0 is written
            // as 0000.
            std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02dZ", m.year, m.month, m.day, m.hour,
                          m.minute, m.second);
            j.Text("timestamp", stamp);
        }
        j.Bool("accuracy", m.accuracy);
        WritePosition(j, m, scaled);
        j.Int("epfd", m.epfd);
        j.Bool("raim", m.raim);
        j.Int("radio", m.radio);
        break;
    case 5:
        j.Int("imo", m.imo);
        j.Int("ais_version", m.aisVersion);
        j.Text("callsign", m.callsign);
        j.Text("shipname", m.shipname);
        j.Int("shiptype", m.shiptype);
        WriteDimensions(j, m);
        j.Int("epfd", m.epfd);
        // The arrival time has no year: month 3, day 7, 5:30 gives 03-07T05:30Z.
        j.Text("eta", TwoDigits(m.etaMonth) + "-" + TwoDigits(m.etaDay) + "T" + TwoDigits(m.etaHour) + ":" +
                          TwoDigits(m.etaMinute) + "Z");
        if (scaled)
            j.Fixed("draught", m.draught / 10.0, 1);
        else
            j.Int("draught", m.draught);
        j.Text("destination", m.destination);
        // Written as 0 or 1, unlike the other flags, which are true or false.
        j.Int("dte", m.dte ? 1 : 0);
        break;
    case 6:
        j.Int("seqno", m.seqno);
        j.Int("dest_mmsi", m.destMmsi);
        j.Bool("retransmit", m.retransmit);
        j.Int("dac", m.dac);
        j.Int("fid", m.fid);
        break;
    case 9:
        j.Int("alt", m.altitude);
        // Written undivided even when scaled; WriteSpeedTenths would turn 100 into 10.0.
        j.Int("speed", m.speed);
        j.Bool("accuracy", m.accuracy);
        WritePosition(j, m, scaled);
        WriteCourse(j, m, scaled);
        j.Int("second", m.second);
        j.Int("regional", m.regional);
        j.Int("dte", m.dte ? 1 : 0);
        j.Bool("raim", m.raim);
        j.Int("radio", m.radio);
        break;
    case 12:
        j.Int("seqno", m.seqno);
        j.Int("dest_mmsi", m.destMmsi);
        j.Bool("retransmit", m.retransmit);
        j.Text("text", m.text);
        break;
    case 14:
        j.Text("text", m.text);
        break;
    case 18:
    case 19:
        j.Int("reserved", m.reserved);
        WriteSpeedTenths(j, m, scaled);
        j.Bool("accuracy", m.accuracy);
        WritePosition(j, m, scaled);
        WriteCourse(j, m, scaled);
        j.Int("heading", m.heading);
        j.Int("second", m.second);
        j.Int("regional", m.regional);
        // Both types share the fields up to here. The raim flag is written in each branch because
        // its place in the order differs.
        if (m.type == 18) {
            j.Bool("cs", m.cs);
            j.Bool("display", m.display);
            j.Bool("dsc", m.dsc);
            j.Bool("band", m.band);
            j.Bool("msg22", m.msg22);
            j.Bool("raim", m.raim);
            j.Int("radio", m.radio);
        } else {
            j.Text("shipname", m.shipname);
            j.Int("shiptype", m.shiptype);
            WriteDimensions(j, m);
            j.Int("epfd", m.epfd);
            j.Bool("raim", m.raim);
            j.Int("dte", m.dte ? 1 : 0);
            j.Bool("assigned", m.assigned);
        }
        break;
    case 21:
        j.Int("aid_type", m.aidType);
        // The aid's name is held in shipname but goes out under the key "name".
        j.Text("name", m.shipname);
        j.Bool("accuracy", m.accuracy);
        WritePosition(j, m, scaled);
        WriteDimensions(j, m);
        j.Int("epfd", m.epfd);
        j.Int("second", m.second);
        j.Int("regional", m.regional);
        j.Bool("off_position", m.offPosition);
        j.Bool("raim", m.raim);
        j.Bool("virtual_aid", m.virtualAid);
        break;
    case 24:
        j.Int("part", m.partno);
        // Part 0 has just the name; any other part number is written with the fields below.
        if (m.partno == 0) {
            j.Text("shipname", m.shipname);
        } else {
            j.Int("shiptype", m.shiptype);
            j.Text("vendorid", m.vendorid);
            j.Int("model", m.model);
            j.Int("serial", m.serial);
            j.Text("callsign", m.callsign);
            // A mothership's MMSI takes the place of the dimensions, so a reader gets one or the
            // other, never both.
            if (m.mothershipMmsi != 0)
                j.Int("mothership_mmsi", m.mothershipMmsi);
            else
                WriteDimensions(j, m);
        }
        break;
    case 27:
        j.Int("status", m.status);
        j.Bool("accuracy", m.accuracy);
        WritePosition(j, m, scaled);
        // Speed and course are whole units in this type, so the tenths helpers must not be used: a
        // course of 90 would become 9.0.
        j.Int("speed", m.speed);
        j.Int("course", m.course);
        j.Bool("raim", m.raim);
        j.Bool("gnss", m.gnss);
        break;
    // An unlisted type still gives a complete object, holding just the common fields.
    default:
        break;
    }
    j.End();
    return out;
}
