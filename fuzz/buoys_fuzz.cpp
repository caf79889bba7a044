// The buoy database and the buoys imported from CSV, given files from another machine, a cut
// save or a hand edit: the first byte picks what the rest is (a "<name>.BOY" database, read at
// start-up through the "Buoys" settings; a CSV file imported into an open database; the
// "Buoys" settings themselves). What was read is saved and read back, as the next start does.

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "fuzz/FuzzSupport.h"
#include "outside/buoys/BuoyDialogs.h"
#include "outside/buoys/Buoys.h"
#include "platform/Files.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string_view bytes = quorl::fuzz::AsText(input.data, input.size);
    std::error_code ignored;
    std::filesystem::create_directories(GetBuoysFolder(), ignored);
    CConfigFile names;
    CBuoys buoys;
    switch (input.selector % 3) {
    case 0: {
        // A write that fails leaves what the readers below are fuzzed with: its result is no finding.
        static_cast<void>(platform::SaveFileAtomically(GetBuoysFolder() + "FUZZ.BOY", bytes));
        static_cast<void>(platform::SaveFileAtomically(names.MakeFilePath(CBuoys::kSettingsName),
                                     "Symbol Size=2\r\nLabel Station=1\r\nLabel Characteristics=1\r\n"
                                     "Label Comment=1\r\nDatabase=FUZZ\r\n"));
        buoys.LoadSettings();
        for (int i = 0; i < buoys.GetSize(); ++i)
            (void)CBuoys::MakeCharacteristics(buoys.GetAt(i).character);
        if (buoys.WriteDatabase())
            buoys.ReadDatabase("FUZZ");
        break;
    }
    case 1: {
        std::filesystem::remove(GetBuoysFolder() + "CSV.BOY", ignored);
        buoys.ReadDatabase("CSV");
        int skipped = 0;
        if (ImportBuoysFromCsvText(buoys, bytes, &skipped) > 0)
            buoys.ReadDatabase("CSV");
        break;
    }
    default:
        static_cast<void>(platform::SaveFileAtomically(names.MakeFilePath(CBuoys::kSettingsName), bytes));
        buoys.LoadSettings();
        static_cast<void>(buoys.WriteSettings());  // the save is what is exercised
        break;
    }
    return 0;
}
