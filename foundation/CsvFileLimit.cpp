/*
 * Saves CSV bytes through the size-limited file writer and splits its outcome into a success
 * result and an optional refusal flag.
 */
#include "foundation/CsvFileLimit.h"

bool SaveCsvFile(const std::string& path, std::string_view bytes, bool* refused)
{
    const SaveOutcome saved = SaveFileWithin(path, bytes, kMostCsvFileBytes, kCsvWrittenFile,
                                             "The program's CSV import would refuse it: export fewer rows at a time.");
    if (refused)
        *refused = saved == SaveOutcome::kRefused;
    return saved == SaveOutcome::kWritten;
}
