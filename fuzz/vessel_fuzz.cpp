// The own vessel's outside inputs: even first bytes give the rest as an outline file, which is
// read and drawn as the vessel's symbol at several scales; odd ones give it as lines from the
// tender's port, each parsed by the tender (NMEA and LOG sentences).

#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "instruments/Target.h"
#include "instruments/TargetSymbols.h"
#include "instruments/Tender.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    if (input.selector % 2 == 0) {
        const std::string path = quorl::fuzz::WriteScratchFile("outline.csv", input.data, input.size);
        CTarget target;
        target.gpsSymbol = kTargetOutline;
        target.heading = 1.0;
        ReadOutlineFile(path, target.outline, target.outlineLength);
        for (bool fill : {false, true}) {
            target.fill = fill;
            for (double pixelsPerMetre : {0.01, 1.0, 50.0}) {
                (void)BuildTargetSymbol(target, 100, 100, pixelsPerMetre);
                (void)BuildPositionMark(target, 100, 100, pixelsPerMetre);
            }
        }
        return 0;
    }
    CTender tender;
    std::string_view text = quorl::fuzz::AsText(input.data, input.size);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        tender.source = kTenderNmea;
        tender.ParseSentence(line);
        tender.source = kTenderLog;
        tender.ParseLogSentence(line);
        tender.SetOwnShipPosition(0.5, -0.02);
        (void)tender.GetDrawingAngle();
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return 0;
}
