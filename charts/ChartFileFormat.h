#pragma once
// The chart file format ("GTX"), in one place for the reader and the writer: a baseline TIFF
// with GeoTIFF tags, the chart's private GeoKeys, and the fixed-width header record that key
// 40960 holds (the same 328-character record is a line of the folio catalogue).

#include <cstdint>
#include <string>

namespace chartfile {

// GeoTIFF tags of the raster-to-model step.
constexpr uint32_t kModelPixelScaleTag = 33550;     // doubles: scale X, scale Y, scale Z
constexpr uint32_t kModelTiePointTag = 33922;       // doubles: I, J, K, X, Y, Z per tie point
constexpr uint32_t kModelTransformationTag = 34264; // 16 doubles, row-major 4 x 4

// Private GeoKeys of a chart file.
constexpr uint16_t kHeaderKey = 40960;              // ASCII, the header record below
constexpr uint16_t kReferencePointCountKey = 40961; // one SHORT: n
constexpr uint16_t kReferencePointsKey = 40962;     // 4n doubles: pixel x, pixel y, lon, lat
constexpr uint16_t kLongitudeKey = 40963;           // one double (radians for plans and photos)
constexpr uint16_t kLatitudeKey = 40964;            // one double
constexpr uint16_t kValue40970Key = 40970;          // one double, shown as "%.0lf"
constexpr uint16_t kValue40971Key = 40971;          // one double, shown as "%.0lf"

// Private GeoKeys of plan ("PLX") and photograph ("PTX") files.
constexpr uint16_t kPlanDescriptionKey = 42500;     // ASCII, at most 40 characters used
constexpr uint16_t kPlanChartListKey = 42501;       // ASCII, at most 20
constexpr uint16_t kPlanText42502Key = 42502;       // ASCII, at most 20
constexpr uint16_t kPlanText42503Key = 42503;       // ASCII, at most 20
constexpr uint16_t kPhotoDescriptionKey = 42000;    // ASCII, at most 40
constexpr uint16_t kPhotoChartListKey = 42001;      // ASCII, at most 20
constexpr uint16_t kPhotoText42002Key = 42002;      // ASCII, at most 20

// Standard GeoKeys the chart code reads or writes by number.
constexpr uint16_t kCitationKey = 1026;             // GTCitationGeoKey
constexpr uint16_t kStdParallel1Key = 3078;         // ProjStdParallel1GeoKey
constexpr uint16_t kNatOriginLongKey = 3080;
constexpr uint16_t kNatOriginLatKey = 3081;
constexpr uint16_t kFalseEastingKey = 3082;
constexpr uint16_t kFalseNorthingKey = 3083;
constexpr uint16_t kScaleAtNatOriginKey = 3092;

// The header record: field, first character, width. Fields are trimmed of white space when
// read; a header shorter than the record gives empty trailing fields.
struct HeaderField {
    int offset;
    int width;
};
constexpr HeaderField kNumberField{0, 32};
constexpr HeaderField kTitleField{32, 128};
constexpr HeaderField kSecondTitleField{160, 128};
constexpr HeaderField kFirstDateField{288, 8};   // DDMMYYYY
constexpr HeaderField kSecondDateField{296, 8};  // DDMMYYYY
constexpr HeaderField kThirdDateField{304, 8};   // DDMMYYYY
constexpr HeaderField kDatumFlagField{312, 1};   // "1" when referenced to WGS 84
constexpr HeaderField kOneDigitField{313, 1};    // 1 when blank
constexpr HeaderField kScaleField{314, 8};       // n of the scale 1:n
constexpr HeaderField kCodeField{322, 6};        // first letter steers the number's split
constexpr int kHeaderLength = 328;

// The header's fields as texts, before any interpretation.
struct HeaderTexts {
    std::string number;
    std::string title;
    std::string secondTitle;
    std::string firstDate;   // DDMMYYYY
    std::string secondDate;
    std::string thirdDate;
    std::string datumFlag;   // one character
    std::string oneDigit;    // one character
    std::string scale;       // up to 8 digits
    std::string code;        // up to 6 characters
};

// Lays the fields out as the 328-character record: each left-aligned and blank-padded to its
// width, the scale right-aligned. A field longer than its width is cut so that it never moves
// the fields after it.
std::string ComposeHeader(const HeaderTexts& fields);

}  // namespace chartfile
