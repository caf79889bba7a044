// A settings file edited by hand or cut short by a crash: read as a file list, and read key by
// key with the value readers in an order the first byte picks, the way every settings loader
// walks its file. Also the scrambled strings of older file lists.

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/DataFolders.h"
#include "foundation/FileList.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string listPath = GetMySettingsFolder() + "FUZZ.FLS";
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string path = quorl::fuzz::WriteScratchFile("input.ini", input.data, input.size);

    CConfigFile config;
    if (config.OpenPathForRead(path)) {
        const tagPen pen;
        std::vector<std::string> entries;
        std::string line;
        for (unsigned step = 0; step < 64; ++step) {
            switch ((input.selector + step * 7u) % 11u) {
            case 0: (void)config.ReadInt(-1); break;
            case 1: (void)config.ReadShort(-1); break;
            case 2: (void)config.ReadRealAsInt(-1); break;
            case 3: (void)config.ReadUInt(1); break;
            case 4: (void)config.ReadBool(true); break;
            case 5: (void)config.ReadDouble(0.5); break;
            case 6: (void)config.ReadChar('x'); break;
            case 7: (void)config.ReadText("default"); break;
            case 8: (void)config.ReadPen(pen); break;
            case 9: (void)config.ReadSection(entries); break;
            default: (void)config.ReadString(line); break;
            }
        }
    }

    std::rename(path.c_str(), listPath.c_str());
    CFileList list;
    list.Load("FUZZ");
    for (std::size_t i = 0; i < list.size(); ++i)
        (void)list.GetFolderOfEntry(i);

    if (std::FILE* file = std::fopen(listPath.c_str(), "rb")) {
        while (!std::feof(file) && !std::ferror(file)) {
            const long before = std::ftell(file);
            (void)CFileList::ReadScrambledString(file);
            if (std::ftell(file) == before)
                break;
        }
        std::fclose(file);
    }
    return 0;
}
