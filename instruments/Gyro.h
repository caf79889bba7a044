#pragma once
// The gyro compass or heading sensor: the ship's heading from HDT, HDG or the gyro's own HRC
// sentence, with a fixed correction and the magnetic heading derived from the variation; the
// rate of turn from ROT. The own vessel takes its heading from here.

#include <cstdint>
#include <string_view>

#include "instruments/DataType.h"
#include "instruments/Device.h"
#include "instruments/SentenceType.h"

class CGyro : public CDevice, public CDataType {
public:
    static constexpr std::string_view kSettingsName = "Gyro";

    CGyro();

    // Reads the settings file ("Gyro" when `name` is empty); a missing file keeps the
    // defaults with the caller's interval.
    void LoadSettings(std::string_view name = {}, std::int32_t defaultInterval = kDefaultInterval);
    // Writes the settings file LoadSettings read, in its order. False when it was not written.
    [[nodiscard]] bool SaveSettings() const;

    // True when an accepted heading arrived (HRC, HDG or HDT). Give the sentence with its own
    // talker: an HDT of a magnetic compass (HC) is a magnetic heading.
    bool ParseSentence(std::string_view sentence);

    // A heading from elsewhere (the own AIS report). -1 or a value outside 0-360 clears the
    // sensor, true and derived magnetic headings to -1.
    void SetHeading(double degrees);

    bool m_ignoreSentences = false;    // settings line 5: take only SetHeading, uncorrected
    bool m_flag2 = true;
    bool m_flag3 = false;              // settings line 6
    bool m_headingUpdated = false;     // set at most once a second by an accepted heading
    double m_values[2] = {0.0, 0.0};
    double m_lastHeadingUpdate = 0.0;  // program clock
    double m_value = -1.0;
    // The type code of the heading sentence the dispatcher gives this device (settings line 8).
    SentenceType m_headingSentenceType = kSentenceHDT;
    double m_sensorHeading = -1.0;     // as received; -1 none ("Gyro Heading")
    double m_trueHeading = -1.0;       // sensor + correction
    double m_magneticHeading = -1.0;   // true - variation
    double m_receivedMagneticHeading = -1.0;  // from a magnetic sentence ("Magnetic Heading")
    double m_receivedVariation = 0.0;  // from HDG, E positive
    double m_correction = 0.0;         // settings line 7, degrees added to the sensor heading
    double m_variation = 0.0;          // degrees, E positive
    double m_rateOfTurn = 0.0;         // ROT field 1, degrees per minute
    bool m_rateOfTurnValid = false;
    std::int32_t m_ints[2] = {1, 0};
};
