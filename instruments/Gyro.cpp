/*
 * Turns heading and rate of turn sentences into the members other code reads. ParseSentence
 * filters and sorts a sentence, and true headings go on to SetHeading, which derives the true and
 * magnetic headings from the sensor value. Magnetic headings are only stored as received. The
 * settings functions read and write the same values in the same order, and that order must be kept
 * on both sides.
 */
#include "instruments/Gyro.h"

#include <cfloat>
#include <cmath>

#include "foundation/ConfigFile.h"
#include "foundation/DelimitedText.h"
#include "foundation/NumberText.h"
#include "instruments/SentenceDecoders.h"
#include "instruments/SentenceFields.h"

namespace {

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -0.5 becomes
// 359.5.
double Wrap360(double degrees)
{
    const double d = std::fmod(degrees, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

}  // namespace

CGyro::CGyro() : CDataType(std::string(kSettingsName))
{
    m_settingsName = std::string(kSettingsName);
    // Set back by a whole interval, so that with an interval above one second the first heading is
    // flagged at once.
    m_lastHeadingUpdate = DeviceNow() - m_interval;
    AddItem("Gyro Heading", DATA_ITEM_DOUBLE, &m_sensorHeading, 1);
    AddItem("Magnetic Heading", DATA_ITEM_DOUBLE, &m_receivedMagneticHeading, 1);
}

void CGyro::LoadSettings(std::string_view name, std::int32_t defaultInterval)
{
    // The name is remembered because SaveSettings writes to the file it names.
    m_settingsName = name.empty() ? std::string(kSettingsName) : std::string(name);
    m_name = m_settingsName;
    CConfigFile file;
    if (!file.OpenForRead(m_settingsName)) {
        LoadCommonDefaults(defaultInterval);
        m_ignoreSentences = false;
        m_flag3 = false;
        m_correction = 0.0;
        m_headingSentenceType = kSentenceHDT;
        return;
    }
    LoadCommonSettings(file, defaultInterval);
    // These reads give no key, only a fallback, so their order must match the writes in
    // SaveSettings.
    m_ignoreSentences = file.ReadBool(false);
    m_flag3 = file.ReadBool(false);
    m_correction = file.ReadDouble(0.0);
    m_headingSentenceType = file.ReadInt(kSentenceHDT);
}

bool CGyro::SaveSettings() const
{
    CConfigFile file;
    if (!file.OpenForWrite(m_settingsName))
        return false;
    CDevice::SaveSettings(file);
    file.WriteBool("Ignore Sentences", m_ignoreSentences);
    file.WriteBool("Flag", m_flag3);
    file.WriteDouble("Correction", m_correction, 6);
    file.WriteInt("Heading Sentence Type", m_headingSentenceType);
    return file.Close();
}

bool CGyro::ParseSentence(std::string_view sentence)
{
    // Cleared before the sentence is tested, so the flag speaks only of the latest call, even when
    // that sentence is refused.
    m_headingUpdated = false;
    if (m_ignoreSentences || sentence.empty() || sentence[0] != '$')
        return false;
    if (m_computeChecksum && !IsNmeaChecksumValid(sentence))
        return false;
    const SentenceType type = GetSentenceType(sentence);
    if (type == kSentenceHRC) {
        // The gyro's own sentence, talker HE: hundredths of a degree from the seventh
        // character (behind the comma when the gyro writes one).
        if (sentence.size() < 7 || sentence[2] != 'E')
            return false;
        std::string_view number = sentence.substr(6);
        if (!number.empty() && number.front() == ',')
            number.remove_prefix(1);
        // For example 12345 stands for 123.45 degrees.
        SetHeading(ParseDoublePrefix(number) / 100.0);
    } else if (type == kSentenceHDG || type == kSentenceHDT) {
        double heading = -1.0;
        double variation = 0.0;
        int kind = 2;  // true and magnetic
        if (!ParseHeadingSentence(sentence, &heading, &kind, &variation))
            return false;
        if (kind == 0) {
            SetHeading(heading);
        } else {
            m_receivedMagneticHeading = heading >= 0.0 && heading <= 360.0 ? heading : -1.0;
            m_receivedVariation = variation;
        }
    } else if (type == kSentenceROT) {
        // 0 address, 1 rate of turn (degrees per minute, negative to port), 2 status A valid.
        const CSentenceFields f(sentence);
        // The last rate stays in place when the status is not A, so check the valid flag before
        // using it.
        m_rateOfTurnValid = f.Char(2) == 'A';
        if (m_rateOfTurnValid && f.Double(1) != DBL_MAX)
            m_rateOfTurn = f.Double(1);
        // A rate of turn is stored but is no heading, so it leaves before DataAccepted.
        return false;
    } else {
        return false;
    }
    DataAccepted();
    const double now = DeviceNow();
    if (now - m_lastHeadingUpdate > 1.0) {
        m_lastHeadingUpdate = now;
        m_headingUpdated = true;
    }
    return true;
}

void CGyro::SetHeading(double degrees)
{
    // The negated range test also catches NaN.
    if (degrees == -1.0 || !(degrees >= 0.0 && degrees <= 360.0)) {
        m_sensorHeading = m_trueHeading = m_magneticHeading = -1.0;
        return;
    }
    m_sensorHeading = degrees;
    // With a correction of 3.5, 358 gives 361.5 and wraps to 1.5. A variation of 2 then makes the
    // magnetic heading 359.5.
    m_trueHeading = m_ignoreSentences ? degrees : Wrap360(degrees + m_correction);
    m_magneticHeading = Wrap360(m_trueHeading - m_variation);
}
