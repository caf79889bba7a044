// The chart information sheet of the duzoduzoz library, given a chart description from a
// damaged or foreign chart: the input is cut into the description's texts at NUL bytes (the
// fixed fields filled whole, unterminated when the text is long), and every page's text made.

#include <cstring>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "libs/duzoduzoz/ChartInformation.h"

namespace {

template <std::size_t N>
void Fill(char (&field)[N], const std::string& text)
{
    std::memset(field, ' ', N);
    std::memcpy(field, text.data(), std::min(N, text.size()));
    if (text.size() < N)
        field[text.size()] = '\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> texts(12);
    std::size_t at = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && at + 1 < texts.size())
            ++at;
        else
            texts[at] += static_cast<char>(data[i]);
    }
    double latitudeShift = 0, longitudeShift = 0;
    std::memcpy(&latitudeShift, texts[11].data(), std::min(sizeof latitudeShift, texts[11].size()));
    longitudeShift = -latitudeShift / 3;
    const std::uint8_t available = texts[11].empty() ? 0 : 1;
    duzoduzoz::_PANELDESCRIPTIONDEF d{};
    d.Title = texts[0].c_str();
    Fill(d.Scale, texts[1]);
    Fill(d.DepthUnits, texts[2]);
    d.SpecialWarnings = texts[3].c_str();
    d.PublicationDate = texts[4].c_str();
    d.LatestNotice = texts[5].c_str();
    d.EditionDate = texts[6].c_str();
    d.CountryOfOrigin = texts[7].c_str();
    d.ChartNumber = texts[8].c_str();
    d.CorrectionDate = texts[9].c_str();
    d.LatitudeShift = &latitudeShift;
    d.LongitudeShift = &longitudeShift;
    d.ShiftAvailable = &available;
    d.HorizontalDatum = texts[10].c_str();
    Fill(d.DepthDatum, texts[10]);
    (void)duzoduzoz::DescriptionText(d.Title);
    (void)duzoduzoz::FormatDescriptionDate(d.PublicationDate);
    (void)duzoduzoz::FormatDescriptionDate(d.EditionDate);
    (void)duzoduzoz::LatestNoticeText(d.LatestNotice);
    int year = 0;
    (void)duzoduzoz::CorrectionWeek(d.CorrectionDate, year);
    (void)duzoduzoz::CorrectionWeekText(d);
    (void)duzoduzoz::LatitudeShiftText(latitudeShift);
    (void)duzoduzoz::LongitudeShiftText(longitudeShift);
    (void)duzoduzoz::ChartInformationCaption(d);
    return 0;
}
