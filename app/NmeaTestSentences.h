#pragma once
// What the program wrote to a line as NMEA sentences, for tests that read it back, and the
// positions of sentences as the tests write and read them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "foundation/NotAvailable.h"
#include "foundation/XY.h"

// A position (radians) as the degrees and minutes of an NMEA sentence: "4959.5500,N,00104.2240,W".
inline std::string NmeaPosition(const tagXY& at)
{
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    const auto part = [](double radians, int width, char positive, char negative) {
        const double degrees = std::fabs(radians / kDegree);
        const int whole = static_cast<int>(degrees);
        char text[32];
        std::snprintf(text, sizeof text, "%0*d%07.4f,%c", width, whole, (degrees - whole) * 60.0,
                      radians >= 0 ? positive : negative);
        return std::string(text);
    };
    return part(at.y, 2, 'N', 'S') + "," + part(at.x, 3, 'E', 'W');
}

// The position (radians) of the four fields from `first` on: latitude "ddmm.mmm", 'N' or 'S',
// longitude "dddmm.mmm", 'E' or 'W'; none on both axes when a field is missing or empty.
inline tagXY NmeaFieldsPosition(const std::vector<std::string>& fields, std::size_t first)
{
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    if (fields.size() < first + 4 || fields[first].empty() || fields[first + 2].empty())
        return {kNoValue, kNoValue};
    const auto angle = [](const std::string& text, const std::string& hemisphere, char negative) {
        const double value = std::strtod(text.c_str(), nullptr);
        const double degrees = std::floor(value / 100.0) + std::fmod(value, 100.0) / 60.0;
        return (hemisphere == std::string(1, negative) ? -degrees : degrees) * kDegree;
    };
    return {angle(fields[first + 2], fields[first + 3], 'W'), angle(fields[first], fields[first + 1], 'S')};
}

// The fields of each sentence in `written` by its address ("GPRMB"), without the checksum; of
// an address written twice, the last.
inline std::map<std::string, std::vector<std::string>> NmeaSentencesByAddress(const std::string& written)
{
    std::map<std::string, std::vector<std::string>> sentences;
    std::size_t start = written.find('$');
    while (start != std::string::npos) {
        const std::size_t next = written.find('$', start + 1);
        std::string sentence = written.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        sentence = sentence.substr(0, sentence.find('*'));
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t comma; (comma = sentence.find(',', from)) != std::string::npos; from = comma + 1)
            fields.push_back(sentence.substr(from, comma - from));
        fields.push_back(sentence.substr(from));
        sentences[fields.front()] = fields;
        start = next;
    }
    return sentences;
}
