#include "routes/DatabaseLimits.h"

#include "routes/WaypointFile.h"

namespace routes {

int ReadDatabaseBytes(const std::string& path, std::string& bytes, std::uint64_t mostBytes, const FileKind& kind)
{
    switch (ReadWholeFileWithin(path, mostBytes, kind, bytes)) {
    case WholeRead::Read:
        return kFileOk;
    case WholeRead::Refused:
        return kFileRefused;
    case WholeRead::Missing:
    case WholeRead::Failed:
        break;
    }
    return kFileCannotOpen;
}

}  // namespace routes
