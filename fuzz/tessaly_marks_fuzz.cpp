// The Tessaly library's waypoint and boundary readers, given files from the program, another
// machine or a damaged disk: the first byte picks the reader (the program's binary waypoint
// database, its binary boundary database, a waypoint file, a boundary's mark file), then what
// was read is written back as a save would.

#include "fuzz/FuzzSupport.h"
#include "libs/tessaly/Boundary.h"
#include "libs/tessaly/Waypoint.h"
#include "platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    switch (input.selector % 4) {
    case 0: {
        const std::string path = quorl::fuzz::WriteScratchFile("input.WPT", input.data, input.size);
        tessaly::CWaypointList list;
        list.ReadLegacyFile(path);
        list.m_databaseName = "input";
        // A write that fails leaves what the readers below are fuzzed with: its result is no finding.
        static_cast<void>(list.WriteDatabase());
        list.ExportToCSV();
        break;
    }
    case 1: {
        const std::string path = quorl::fuzz::WriteScratchFile("input.BDY", input.data, input.size);
        tessaly::CBoundaryList list;
        list.ReadLegacyFile(path);
        static_cast<void>(list.WriteDatabase());
        list.RemoveAll();
        break;
    }
    case 2: {
        static_cast<void>(
            platform::SaveFileAtomically(tessaly::CWaypoint::GetFilePath("input"), quorl::fuzz::AsText(input.data, input.size)));
        tessaly::CWaypoint waypoint;
        if (waypoint.Open("input"))
            static_cast<void>(waypoint.WriteFile());
        break;
    }
    default: {
        static_cast<void>(
            platform::SaveFileAtomically(tessaly::CBoundary::GetMarksPath("input"), quorl::fuzz::AsText(input.data, input.size)));
        tessaly::CBoundary boundary;
        if (boundary.Open("input"))
            boundary.RenameDefaultMarks();
        break;
    }
    }
    return 0;
}
