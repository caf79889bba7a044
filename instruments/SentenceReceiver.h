#pragma once
// The road of one received line up to the instrument devices, as the main frame takes it:
// the port-marked copy for the raw log and the monitors (accepted sentences with a valid
// checksum get the port as talker), and the line as received to the device that decodes its
// type. Counts what it saw per sentence type. The log tool and the decoding benchmark run
// it; the main frame's dispatcher adds the panes, monitors and the other targets.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/SentenceType.h"

// Which device took a line.
enum RECEIVED_BY : int {
    RECEIVED_BY_NONE = 0,
    RECEIVED_BY_GPS = 1,
    RECEIVED_BY_GYRO = 2,
    RECEIVED_BY_ECHO_SOUNDER = 3,
};

struct SentenceCounts {
    long long lines = 0;     // lines of this type
    long long accepted = 0;  // passed the accepted-sentence filter
    long long marked = 0;    // got the port code (valid checksum)
    long long taken = 0;     // changed a device
};

class CSentenceReceiver {
public:
    CSentenceReceiver();

    // One line with or without its line end. Returns the device that took it.
    int Receive(std::string_view line, std::uint16_t port);

    // The port-marked copy of the last line (the line itself when it was not marked).
    const std::string& MarkedLine() const { return m_marked; }
    // Counts by sentence type (SentenceTypeText gives its letters); lines that are no
    // sentence count under 0.
    const std::map<SentenceType, SentenceCounts>& Counts() const { return m_counts; }
    long long Lines() const { return m_lines; }

    CGps m_gps;
    CGyro m_gyro;
    CBathyUnit m_bathy;

private:
    int Dispatch(std::string_view line, SentenceType type);

    std::string m_marked;
    std::map<SentenceType, SentenceCounts> m_counts;
    long long m_lines = 0;
};
