// The program options and print options, from settings files a crash cut short or a user
// edited: the first byte picks the file ("Keelora Options" or "Print Options"); what is read
// is checked, saved and read back as the next start would.

#include "foundation/ConfigFile.h"
#include "foundation/ProgramOptions.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    CConfigFile names;
    const bool print = input.selector % 2 == 1;
    // A write that fails leaves what the readers below are fuzzed with: its result is no finding.
    static_cast<void>(platform::SaveFileAtomically(names.MakeFilePath(print ? kPrintOptionsName : kProgramOptionsName),
                                 quorl::fuzz::AsText(input.data, input.size)));
    if (print) {
        PrintOptionsDef options;
        LoadPrintOptions(options);
        if (SavePrintOptions(options))
            LoadPrintOptions(options);
    } else {
        LoadProgramOptions();
        ProgramOptionsDef checked = ProgramOptions;
        ApplyProgramOptionsChecks(checked);
        if (SaveProgramOptions())
            LoadProgramOptions();
    }
    return 0;
}
