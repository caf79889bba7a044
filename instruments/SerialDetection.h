#pragma once
// What automatic detection listens for on a serial port: the sentence types that identify an
// instrument, and the line speeds tried in turn.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "instruments/SentenceType.h"

enum class DetectionLine {
    Other,    // not a sentence: skipped
    Known,    // "$" or "!" with a type that identifies an instrument: success
    Unknown,  // "$" or "!" with any other type: this speed fails at once
};

// Classifies one received line; `type` gets the line's type code for a Known line.
DetectionLine ClassifyDetectionLine(std::string_view line, SentenceType& type);

inline constexpr std::array<std::int32_t, 6> kDetectionBaudRates = {9600, 38400, 4800, 19200, 57600, 115200};

// The speeds to try after the port's own: the list in order without the own speed.
std::vector<std::int32_t> OtherDetectionRates(std::int32_t ownRate);
