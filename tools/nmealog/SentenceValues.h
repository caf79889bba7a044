#pragma once
// The values one sentence decodes to, as named fields, for the log tool's listing. Output
// formats are functions over this record: the plain text line now; others (JSON, and AIS
// messages decoded into the same record) join by adding a decoder or a formatter here.

#include <string>
#include <string_view>
#include <vector>

struct DecodedField {
    std::string name;
    std::string value;  // as text; numbers in the "C" locale
};

struct DecodedSentence {
    std::string type;   // "GGA", "HDT" ...
    bool decoded = false;
    std::vector<DecodedField> fields;
};

// Reads one line with the decoder of its type; `decoded` is false for types without one.
DecodedSentence DecodeSentenceValues(std::string_view line);

// "GGA utc=45154.200 lat=47.66198167 lon=-122.32639367 ..." on one line.
std::string FormatAsText(const DecodedSentence& sentence);

enum class ValueFormat { Text };
std::string FormatDecoded(const DecodedSentence& sentence, ValueFormat format);
