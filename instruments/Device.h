#pragma once
// The base of every instrument fed through a port: its port number, its two switches, the
// identifier of its last position sentence and the name of its settings file.

#include <cstdint>
#include <string>

#include "instruments/Timeout.h"

class CConfigFile;

class CDevice : public CTimeout {
public:
    CDevice() = default;

    // Active and connected to a port.
    bool IsEnabled() const { return m_active && m_portNo != 0; }

    // The four common lines, in this order: "Active", "Compute Checksum", "Port No",
    // "Timeout Interval".
    void SaveSettings(CConfigFile& file) const;
    // Reads the same four lines from a file open for reading, each line missing taking its
    // default (Active and Compute Checksum true, Port No 0, the interval `defaultInterval`).
    void LoadCommonSettings(CConfigFile& file, std::int32_t defaultInterval);
    // The file could not be opened: the interval takes the caller's default and the other
    // three keep their values.
    void LoadCommonDefaults(std::int32_t defaultInterval) { m_interval = defaultInterval; }

    bool m_active = true;            // "Active"
    bool m_computeChecksum = true;   // "Compute Checksum": reject sentences without a valid one
    // "Port No": 0 none, the COM number of a serial port, the IP port of a network input.
    // Unsigned: network ports go up to 65535.
    std::uint16_t m_portNo = 0;
    // The five characters after "$" of the last sentence that delivered a position.
    std::string m_lastSentenceId;
    std::string m_settingsName;      // "Gps", "Gyro", "EchoSounder" ...
};
