// A serial port's settings file, edited by hand or left by another version: read into the
// port record (which must never start a device here: no reader runs) and turned into the line
// settings a device would be opened with. The first byte picks the port name the file is
// read under: a numbered port, or a named one.

#include <cstdio>

#include "foundation/DataFolders.h"
#include "fuzz/FuzzSupport.h"
#include "instruments/ComPort.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = GetMySettingsFolder(ComDef::kSettingsFolder);
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const char* const name = input.selector % 2 == 0 ? "COM07" : "GPS";
    const std::string path = quorl::fuzz::WriteScratchFile("input.ini", input.data, input.size);
    std::rename(path.c_str(), (folder + name + ".INI").c_str());

    ComDef port;
    port.LoadSettings(name);
    (void)port.LineSettings();
    (void)port.ParityLetter();
    (void)port.HasSettingsFile();
    return 0;
}
