#include "foundation/CsvFileLimit.h"

#include "platform/Files.h"

bool SaveCsvFile(const std::string& path, std::string_view bytes, bool* refused)
{
    const bool within = WithinWriteLimit(path, bytes.size(), kMostCsvFileBytes, kCsvWrittenFile, SayRefusal::kEveryTime,
                                         "The program's CSV import would refuse it: export fewer rows at a time.");
    if (refused)
        *refused = !within;
    return within && platform::SaveFileAtomically(path, bytes);
}
