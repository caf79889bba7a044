/*
 * Turns a chart-data code into a message box in two independent steps: the second character of the
 * code in decimal picks the kind of box, and a table of code lists picks the wording.
 * ArcsErrorBoxFor works this out without showing anything, so it can be checked by itself.
 * ARCSErrorMessage takes the number from the chart, asks for the box and hands it to Notifex. The
 * datum warning skips the table and goes to Notifex with its own sentence.
 */
#include "libs/duzoduzoz/ArcsErrors.h"

#include "outside/notifex/Notifex.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace duzoduzoz {
namespace {

struct CodeText {
    std::initializer_list<int> codes;
    const char* text;  // "%s" is the chart number
};

// Each code stands in one row only, so the order of the rows does not matter; keep it so when
// adding codes.
const CodeText kTexts[] = {
    {{-238, -237, -232, -231, -215, -214}, "Chart %s is corrupt.\nPlease re-load from the original media."},
    {{-230, -219, -218, -212}, "Chart %s, does not exist in the chart catalog.\nPlease re-load from the original media."},
    {{-229, -228, -227}, "Chart index files for %s are corrupt.\nPlease re-load from the original media."},
    {{-226}, "Chart notes file(s) for %s, are corrupt.\nPlease re-load from the original media."},
    {{-225}, "Chart panel files for %s, do not exist.\nPlease re-load from the original media."},
    {{-224, -223, -220}, "The chart panel files for %s are corrupt.\nPlease re-load from the original media."},
    {{-221}, "Could not read chart panel files for %s.\nPlease re-load from the original media."},
    {{-217, -216}, "Chart plan catalog not found.\nPlease re-load from the original media."},
    {{-213, -211}, "Cannot find chart catalog.\nPlease re-load from the original media."},
    // The caller never names the missing code-table file; the chart number stands in its place.
    {{-210, -29, -28, -27, -26, -25}, "Missing code table file: %s.\nSome codes will not be expanded."},
};

std::string Trimmed(const std::string& text)
{
    // For "  1234 " the first non-blank is at 2 and the last at 5, so 4 characters are kept.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Filled(const char* format, const std::string& number)
{
    std::string text = format;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, number);
    return text;
}

}  // namespace

ArcsErrorBox ArcsErrorBoxFor(int code, const std::string& chartNumber)
{
    ArcsErrorBox box;
    // Both codes have "1" as second character and would become warnings below without this early
    // return.
    if (code == -1 || code == -10) return box;
    const std::string digits = std::to_string(code);
    // The minus sign counts as a character: -212 gives "2", and so does 12, while 7 is too short
    // to have a second character.
    if (digits.size() >= 2 && digits[1] == '1') box.kind = ArcsErrorBox::Kind::Warning;
    if (digits.size() >= 2 && digits[1] == '2') box.kind = ArcsErrorBox::Kind::Error;
    if (box.kind == ArcsErrorBox::Kind::None) return box;
    for (const CodeText& entry : kTexts)
        if (std::find(entry.codes.begin(), entry.codes.end(), code) != entry.codes.end())
            box.text = Filled(entry.text, Trimmed(chartNumber));
    return box;
}

}  // namespace duzoduzoz

int ARCSErrorMessage(int code, duzoduzoz::CArcsChart* chart)
{
    std::string number;
    // The bound stops the scan at the end of the array when the number fills it without a
    // terminator.
    if (chart) number.assign(chart->ChartNumber, strnlen(chart->ChartNumber, sizeof chart->ChartNumber));
    const duzoduzoz::ArcsErrorBox box = duzoduzoz::ArcsErrorBoxFor(code, number);
    if (box.kind == duzoduzoz::ArcsErrorBox::Kind::Warning) WarningMessage(box.text, nullptr, notifex::kWarningStyle);
    if (box.kind == duzoduzoz::ArcsErrorBox::Kind::Error) ErrorMessage(box.text, nullptr, notifex::kErrorStyle);
    return 1;
}

void ARCSWGS84ShiftNotValidWarningMessage(std::string chartNumber)
{
    const std::size_t first = chartNumber.find_first_not_of(' ');
    // An all-blank number must become empty here, because substr throws for a start of npos.
    const std::string number =
        first == std::string::npos ? std::string() : chartNumber.substr(first, chartNumber.find_last_not_of(' ') - first + 1);
    WarningMessage("Chart: " + number + " cannot be referenced to WGS84 Datum.", nullptr, notifex::kWarningStyle);
}
