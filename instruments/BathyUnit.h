#pragma once
// The echo sounder, also the bathymetric unit of a towed or underwater vehicle: depth from
// DBK, DBS, DBT or DPT, vehicle altitude and pressure from VAT and from the fixed-width
// plain-text lines such units send, rolling means of depth and altitude, and the depths
// reduced to the chart level.

#include <cstdint>
#include <string_view>

#include "foundation/RollingAverage.h"
#include "instruments/DataType.h"
#include "instruments/Device.h"
#include "instruments/SentenceType.h"
#include "instruments/TrafficLights.h"

enum BATHY_INPUT_FORMAT : std::int32_t {
    BATHY_FIXED_FORMATS = 1,  // any value but 2
    BATHY_PLAIN_NUMBERS = 2,
};

class CBathyUnit : public CDevice, public CDataType {
public:
    static constexpr std::string_view kDefaultSettingsName = "BathyUnit";
    static constexpr std::string_view kEchoSounderSettingsName = "EchoSounder";
    // psi per decibar (metre of sea water) and back.
    static constexpr double kPsiPerDecibar = 1.45037738007;
    static constexpr double kDecibarPerPsi = 0.6894757280010371;

    CBathyUnit();

    // Reads the settings file (`name`, "BathyUnit" when empty; the main frame gives
    // "EchoSounder"). The measured and derived values are zeroed first.
    void LoadSettings(std::string_view name = {}, std::int32_t defaultInterval = kDefaultInterval);
    // Writes the settings file LoadSettings read (the one it named), in its order. False when
    // it was not written.
    [[nodiscard]] bool SaveSettings() const;

    // One line as received. True when it delivered a depth, altitude or pressure that was
    // taken. The fixed-width formats' lengths count the line end; a line matches with its
    // own ending or with a single LF, so that units sending CR LF or LF both read.
    bool ParseSentence(std::string_view line);

    bool m_altitudeReceived = false;
    bool m_pressureReceived = false;
    bool m_vatReceived = false;
    bool m_depthReceived = false;
    bool m_displayFlag1 = true;        // settings line 9
    bool m_displayFlag2 = true;        // settings line 10
    double m_altitude = 0.0;           // metres above the seabed ("Altitude")
    double m_altitudeBelowTransducer = 0.0;
    double m_pressure = 0.0;           // psi
    double m_pressureDepth = 0.0;      // decibar
    double m_depth = 0.0;              // metres ("Depth")
    double m_secondDepth = 0.0;
    double m_level = 0.0;              // metres subtracted from the depths
    double m_reducedDepth = 0.0;
    double m_reducedSecondDepth = 0.0;
    double m_depthDifference = 0.0;
    double m_dptOffset = 0.0;          // DPT field 2
    CRollingAverage m_depthMean;       // "Mean Depth"
    CRollingAverage m_altitudeMean;    // "Mean Altitude"
    // The depth sentence taken (settings line 15); 0 = DPT only.
    SentenceType m_depthSentenceType = 0;
    bool m_addDptOffset = false;       // settings line 16
    std::int32_t m_inputFormat = BATHY_FIXED_FORMATS;  // settings line 14
    double m_value1 = 0.0;             // settings lines 11 and 12
    double m_value2 = 0.0;
    double m_transducerOffset = 0.0;   // settings line 13, metres
    CTrafficLights m_colourThresholds;

private:
    bool ParseNmea(std::string_view sentence);
    bool ParseFixedFormat(std::string_view text, std::size_t receivedLength);
    void TakeDepth(double depth);
    void TakeAltitude(double altitude);
    bool Derive();
};
