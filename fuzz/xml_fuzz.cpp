// An XML file read line by line as the program's importers read it.

#include <string>

#include "foundation/XmlFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = quorl::fuzz::WriteScratchFile("input.xml", data, size);
    CXML xml;
    if (xml.OpenForRead(path)) {
        (void)xml.GetTitle();
        std::string line;
        while (xml.ReadNonBlankLine(line)) {
        }
        xml.Close();
    }
    return 0;
}
