// The magnetic model's coefficient file and the compass deviation card, both copied in by the
// user: read, then the variation asked at the poles, the 180th meridian and over the years of
// the file and beyond, and the card asked at every heading. The first byte picks the file.

#include "fuzz/FuzzSupport.h"
#include "instruments/DeviationTable.h"
#include "instruments/MagVar.h"

namespace {

constexpr double kDeg = 0.017453292519943;

void UseModels(const std::string& path)
{
    CMagVar magVar;
    if (!magVar.LoadModelFile(path))
        return;
    for (int year : {1899, 1950, 2020, 2030, 2100})
        for (const auto& [lat, lon] : {std::pair{90.0, 0.0}, std::pair{-89.999, 180.0}, std::pair{51.5, -1.0}})
            (void)magVar.GetVariation(180, year, lat * kDeg, lon * kDeg, 0.0);
}

void UseCard(const std::string& path)
{
    CMagHdgDevnGraph card;
    card.LoadDeviationFile(path);
    for (int heading = -10; heading <= 370; heading += 7) {
        (void)card.GetDeviation(heading);
        (void)card.CompassFromMagnetic(heading + 0.5);
        (void)card.MagneticFromCompass(heading + 0.5);
    }
    card.UpdateMaxDeviation();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    if (input.selector % 2 == 0)
        UseModels(quorl::fuzz::WriteScratchFile("IGRF99.COF", input.data, input.size));
    else
        UseCard(quorl::fuzz::WriteScratchFile("DEVN.DAT", input.data, input.size));
    return 0;
}
