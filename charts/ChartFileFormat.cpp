/*
 * Builds the header record by starting from blanks and overwriting each field's own columns, which
 * do not overlap, so the order of the Put calls does not matter.
 */
#include "charts/ChartFileFormat.h"

namespace chartfile {

namespace {

void Put(std::string& record, HeaderField field, const std::string& text, bool rightAligned = false)
{
    std::string value = text.substr(0, static_cast<size_t>(field.width));
    // Cut and padded, the value is exactly as wide as its field, so the replacement below keeps
    // the record's length. A right-aligned scale of 12500 becomes three blanks and the five
    // digits.
    const size_t pad = static_cast<size_t>(field.width) - value.size();
    if (rightAligned) value.insert(0, pad, ' ');
    else value.append(pad, ' ');
    record.replace(static_cast<size_t>(field.offset), value.size(), value);
}

}  // namespace

std::string ComposeHeader(const HeaderTexts& fields)
{
    std::string record(kHeaderLength, ' ');
    Put(record, kNumberField, fields.number);
    Put(record, kTitleField, fields.title);
    Put(record, kSecondTitleField, fields.secondTitle);
    Put(record, kFirstDateField, fields.firstDate);
    Put(record, kSecondDateField, fields.secondDate);
    Put(record, kThirdDateField, fields.thirdDate);
    Put(record, kDatumFlagField, fields.datumFlag);
    Put(record, kOneDigitField, fields.oneDigit);
    Put(record, kScaleField, fields.scale, true);
    Put(record, kCodeField, fields.code);
    return record;
}

}  // namespace chartfile
