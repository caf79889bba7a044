/*
 * Turns received lines into depth, altitude and pressure, and reduces the depths to the chart
 * level. ParseSentence sends lines starting with a dollar sign to ParseNmea and the rest, by input
 * format, to ParseFixedFormat or straight to TakeDepth. TakeDepth and TakeAltitude store a value
 * and feed its rolling mean; Derive must come after them, since it computes from the stored
 * values. Settings are read and written in one order, under the name given to LoadSettings.
 */
#include "instruments/BathyUnit.h"

#include <algorithm>
#include <cfloat>

#include "foundation/ConfigFile.h"
#include "foundation/DelimitedText.h"
#include "foundation/NumberText.h"
#include "instruments/SentenceDecoders.h"
#include "instruments/SentenceFields.h"

CBathyUnit::CBathyUnit() : CDataType(std::string(kDefaultSettingsName))
{
    m_settingsName = std::string(kDefaultSettingsName);
    AddItem("Depth", DATA_ITEM_DOUBLE, &m_depth, 3);
    // The item points at the average inside the rolling object, so no separate copy has to be kept
    // up to date.
    AddItem("Mean Depth", DATA_ITEM_DOUBLE, &m_depthMean.average, 3);
    AddItem("Altitude", DATA_ITEM_DOUBLE, &m_altitude, 3);
    AddItem("Mean Altitude", DATA_ITEM_DOUBLE, &m_altitudeMean.average, 3);
}

void CBathyUnit::LoadSettings(std::string_view name, std::int32_t defaultInterval)
{
    // The name is remembered because SaveSettings writes back to this same file.
    m_settingsName = name.empty() ? std::string(kDefaultSettingsName) : std::string(name);
    m_name = m_settingsName;
    m_altitudeReceived = false;
    m_altitude = m_altitudeBelowTransducer = m_pressure = m_pressureDepth = 0.0;
    m_depth = m_secondDepth = m_level = 0.0;
    m_reducedDepth = m_reducedSecondDepth = m_depthDifference = m_dptOffset = 0.0;

    CConfigFile file;
    if (!file.OpenForRead(m_settingsName)) {
        LoadCommonDefaults(defaultInterval);
        m_displayFlag1 = m_displayFlag2 = true;
        m_colourThresholds[0].threshold1 = m_colourThresholds[0].threshold2 = 0.0;
        m_value1 = m_value2 = m_transducerOffset = 0.0;
        m_inputFormat = BATHY_FIXED_FORMATS;
        m_depthSentenceType = 0;
        m_addDptOffset = false;
        return;
    }
    LoadCommonSettings(file, defaultInterval);
    m_colourThresholds.LoadEntries(file);
    // A missing entry reads as false, whereas a missing file turns both flags on above.
    m_displayFlag1 = file.ReadBool(false);
    m_displayFlag2 = file.ReadBool(false);
    m_value1 = file.ReadDouble(0.0);
    m_value2 = file.ReadDouble(0.0);
    m_transducerOffset = file.ReadDouble(0.0);
    // No range check is needed: any value but 2 selects the fixed formats.
    m_inputFormat = file.ReadInt(BATHY_FIXED_FORMATS);
    m_depthSentenceType = file.ReadInt(0);
    m_addDptOffset = file.ReadBool(false);
}

bool CBathyUnit::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(m_settingsName))
        return false;
    CDevice::SaveSettings(file);
    m_colourThresholds.SaveEntries(file);
    file.WriteBool("Display Flag 1", m_displayFlag1);
    file.WriteBool("Display Flag 2", m_displayFlag2);
    file.WriteDouble("Value 1", m_value1, 6);
    file.WriteDouble("Value 2", m_value2, 6);
    file.WriteDouble("Transducer Offset", m_transducerOffset, 6);
    file.WriteInt("Input Format", m_inputFormat);
    file.WriteInt("Depth Sentence Type", m_depthSentenceType);
    file.WriteBool("Add DPT Offset", m_addDptOffset);
    return file.Close();
}

bool CBathyUnit::ParseSentence(std::string_view line)
{
    // When there is no line end, the search gives npos and the whole line is kept. A line of only
    // CR LF becomes empty and is refused, which the look at the first character below depends on.
    const std::string_view text = line.substr(0, line.find_first_of("\r\n"));
    if (text.empty())
        return false;
    // Tested before the input format, so NMEA sentences are also read in plain-number mode.
    if (text[0] == '$')
        return ParseNmea(line);
    if (m_inputFormat == BATHY_PLAIN_NUMBERS) {
        // A bare depth reading: kept, but neither derived values nor the time-out follow.
        if (text[0] >= '0' && text[0] <= '9')
            TakeDepth(ParseDoublePrefix(text));
        return false;
    }
    // Units end their lines with LF or CR LF, and the widths were counted with the line end:
    // a width matches with either ending.
    const std::size_t end = line.find('\n', text.size());
    const std::size_t received = end == std::string_view::npos ? line.size() : end + 1;
    return ParseFixedFormat(text, received);
}

bool CBathyUnit::ParseNmea(std::string_view sentence)
{
    if (m_computeChecksum && !IsNmeaChecksumValid(sentence))
        return false;
    const SentenceType type = GetSentenceType(sentence);
    if (type == kSentenceDBK || type == kSentenceDBS || type == kSentenceDBT) {
        double depth = 0.0;
        // Only the configured type is taken. A sounder that sends several of these for one
        // sounding would otherwise put each of them into the mean.
        if (type != m_depthSentenceType || !ParseDepthSentence(sentence, &depth, type))
            return false;
        TakeDepth(depth);
        return Derive();
    }
    const CSentenceFields f(sentence);
    if (type == kSentenceDPT) {
        // 0 address, 1 depth below the transducer (m), 2 transducer offset (m), 3 range.
        if (m_depthSentenceType != kSentenceDPT && m_depthSentenceType != 0)
            return false;
        const double depth = f.Double(1);
        // DBL_MAX stands for a field without a usable number. A missing depth refuses the
        // sentence, while a missing offset below only counts as zero.
        if (depth == DBL_MAX)
            return false;
        const double offset = f.Double(2);
        // Stored before Derive, which adds it only when m_addDptOffset is set.
        m_dptOffset = offset == DBL_MAX ? 0.0 : offset;
        TakeDepth(depth);
        return Derive();
    }
    if (type == kSentenceVAT) {
        // 0 address, 1 altitude above the seabed (m) or "NR" (not reported), 2 its unit,
        // 3 depth from pressure (decibar).
        const std::string_view altitudeField = f.Text(1);
        // Setting bit 0x20 folds ASCII capitals to small letters, so NR matches in either case.
        const bool notReported = altitudeField.size() == 2 && (altitudeField[0] | 0x20) == 'n' &&
                                 (altitudeField[1] | 0x20) == 'r';
        // An altitude that is not reported becomes 0 and not DBL_MAX, so the pressure depth of the
        // same sentence still passes the check below.
        const double altitude = notReported ? 0.0 : f.Double(1);
        const double pressureDepth = f.Double(3);
        // Both fields are checked before either is stored, so a half-readable sentence changes
        // nothing.
        if (altitude == DBL_MAX || pressureDepth == DBL_MAX)
            return false;
        TakeAltitude(altitude);
        m_pressureDepth = pressureDepth;
        // One decibar is counted as one metre of water, so the pressure depth serves directly as
        // the depth.
        TakeDepth(pressureDepth);
        m_vatReceived = true;
        // 10 decibar give about 14.5 psi.
        m_pressure = pressureDepth * kPsiPerDecibar;
        return Derive();
    }
    return false;
}

bool CBathyUnit::ParseFixedFormat(std::string_view text, std::size_t receivedLength)
{
    const std::size_t withLf = text.size() + 1;
    // A width matches either the text with a single LF or the length as received.
    auto lengthIs = [&](std::size_t n) { return withLf == n || receivedLength == n; };
    const std::size_t length = std::max(withLf, receivedLength);
    if (text[0] == '*' && length > 9) {
        // "*" and a pressure in psi from the sixth character.
        m_pressure = ParseDoublePrefix(text.substr(5));
        m_pressureReceived = true;
        // 100 psi give about 68.95 decibar, which is then taken as 68.95 metres.
        m_pressureDepth = m_pressure * kDecibarPerPsi;
        TakeDepth(m_pressureDepth);
        return Derive();
    }
    // "01234,00567" has 11 characters, 12 with LF, and gives a depth of 12.34 m and an altitude of
    // 5.67 m.
    if (lengthIs(12) && text.size() > 5 && text[5] == ',') {
        // "ddddd,aaaaa": depth and altitude in centimetres; an all-zero depth is none.
        if (text.substr(0, 5) != "00000") {
            TakeDepth(ParseDoublePrefix(text) / 100.0);
        }
        TakeAltitude(ParseDoublePrefix(text.substr(6)) / 100.0);
        // After an all-zero depth, the earlier depth and its mean stand, and the derived depths
        // are computed from that earlier value.
        return Derive();
    }
    // Two layouts count as an altitude: "123.456m" received with CR LF, 10 characters in all, and
    // "12.345m". The second accepts only a small m.
    const bool altitudeLine =
        (lengthIs(10) && text.size() > 7 && text[3] == '.' && (text[7] == 'm' || text[7] == 'M')) ||
        (length >= 7 && text[2] == '.' &&
         ((text.size() > 6 && text[6] == 'm') || (text.size() > 7 && text[7] == 'm')));
    if (altitudeLine) {
        TakeAltitude(ParseDoublePrefix(text));
        return Derive();
    }
    return false;
}

// Every depth source ends here, so the value, its mean and the flag stay together. Derive is left
// to the caller because plain-number input does without it.
void CBathyUnit::TakeDepth(double depth)
{
    m_depth = depth;
    m_depthMean.AddSample(depth);
    m_depthReceived = true;
}

void CBathyUnit::TakeAltitude(double altitude)
{
    m_altitude = altitude;
    m_altitudeMean.AddSample(altitude);
    m_altitudeReceived = true;
}

// With a depth of 10, a level of 2, a transducer offset of 0.5 and no DPT offset, the reduced
// depth is 8.5. The result is always true, so parsers can return it directly.
bool CBathyUnit::Derive()
{
    const double dpt = m_addDptOffset ? m_dptOffset : 0.0;
    m_reducedDepth = m_depth - m_level + m_transducerOffset + dpt;
    m_reducedSecondDepth = m_secondDepth - m_level + m_transducerOffset + dpt;
    m_depthDifference = m_depth - m_secondDepth;
    m_altitudeBelowTransducer = m_altitude - m_transducerOffset;
    DataAccepted();
    return true;
}
