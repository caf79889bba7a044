#pragma once
// One received NMEA 0183 sentence split into its fields, read by field number as the
// standard numbers them (the address field is field 0).
//
// The line is cleaned as the delimited-text reader cleans it: CR and LF are dropped and a
// "*hh" checksum tail at the end of a "$" sentence is cut (the checksum itself is tested by
// the callers). Reading follows that reader's empty-field markers, so every decoder turns
// the same markers into its own "no value":
//
//   read as   empty, missing or "?" field      otherwise
//   Double    DBL_MAX                          the leading number of the field
//   Int       INT_MAX                          the leading integer, clamped to int
//   UInt      0xFFFFFFFF                       the integer, wrapped as 32 bits
//   Short     32767                            the integer; 32767 when out of range
//   Char      127                              the first character
//
// A field number beyond the end reads as an empty field, so a short or truncated sentence
// can never be read past its end, whatever number a decoder asks for.

#include <array>
#include <cstdint>
#include <string_view>

class CSentenceFields {
public:
    // Fields beyond this many are not read; a standard sentence has at most 82 characters.
    static constexpr int kMaxFields = 64;

    CSentenceFields() = default;
    explicit CSentenceFields(std::string_view sentence) { Split(sentence); }
    void Split(std::string_view sentence);

    // Number of fields, counting field 0 (at most kMaxFields).
    int Count() const { return m_count; }
    // The raw bytes of a field, or an empty view.
    std::string_view Text(int index) const;
    bool IsEmpty(int index) const { return Text(index).empty(); }

    double Double(int index) const;
    int Int(int index) const;
    std::uint32_t UInt(int index) const;
    std::int16_t Short(int index) const;
    char Char(int index) const;

    // A latitude (ddmm.mmm) or longitude (dddmm.mmm) in field `index` with its hemisphere
    // letter in the next field, in radians (negative for S and W); 0 when not a number.
    double Latitude(int index) const;
    double Longitude(int index) const;
    // An hhmmss.ss field as seconds of the day; 0 when not a valid time.
    double Time(int index) const;

private:
    std::string_view m_line;
    // Only the first m_count entries are ever read.
    std::array<std::string_view, kMaxFields> m_fields;
    int m_count = 0;
};
