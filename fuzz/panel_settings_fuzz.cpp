// Settings files a user may edit by hand or a crash may cut short, read the way the program
// reads them at start-up: the first byte picks the standard-port settings (whose current port
// is then selected), the sea-area settings (then the selected area) or the echo sounder's
// settings with its traffic-light thresholds.

#include "foundation/ConfigFile.h"
#include "fuzz/FuzzSupport.h"
#include "instruments/BathyUnit.h"
#include "overlays/SeaAreas.h"
#include "platform/Files.h"
#include "tides/NP159.h"

namespace {

void WriteSettings(std::string_view name, const quorl::fuzz::Split& input)
{
    CConfigFile names;
    // A write that fails leaves what the readers below are fuzzed with: its result is no finding.
    static_cast<void>(
        platform::SaveFileAtomically(names.MakeFilePath(name), quorl::fuzz::AsText(input.data, input.size)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    switch (input.selector % 3) {
    case 0: {
        WriteSettings("NP159", input);
        static CNP159 tables;  // the built-in tables are loaded once; the settings every run
        tables.ReadSettings();
        (void)tables.SelectPort(tables.currentPort);
        break;
    }
    case 1: {
        WriteSettings("Sea Areas", input);
        CSeaAreas areas;
        (void)areas.Selected();
        break;
    }
    default: {
        WriteSettings("Fuzz Sounder", input);
        CBathyUnit sounder;
        sounder.LoadSettings("Fuzz Sounder");
        break;
    }
    }
    return 0;
}
