// Solent marks from a downloaded GPX file, as the "Solent Marks" dialog takes them: the first
// byte picks what the rest is (the marks file, kept with OK; the marks file, given up with
// Cancel; the dialog's settings, read at its start). Every mark becomes a waypoint whose file
// title comes from the file's text.

#include "foundation/ConfigFile.h"
#include "fuzz/FuzzSupport.h"
#include "libs/tessaly/SolentMarks.h"
#include "libs/tessaly/Waypoint.h"
#include "platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    tessaly::CWaypointList list;
    list.m_databaseName = "Before";
    tessaly::SolentMarks marks(&list);
    switch (input.selector % 3) {
    case 0:
    case 1: {
        const std::string path = quorl::fuzz::WriteScratchFile("Solent Marks.gpx", input.data, input.size);
        marks.Start();
        marks.Load(path);
        (void)marks.Rows();
        (void)marks.RowImages();
        if (input.selector % 3 == 0)
            static_cast<void>(marks.Ok());  // what the OK became is not the fuzzer's to judge
        else
            marks.Cancel();
        break;
    }
    default: {
        CConfigFile names;
        // A write that fails leaves what the readers below are fuzzed with: its result is no finding.
        static_cast<void>(platform::SaveFileAtomically(names.MakeFilePath(tessaly::SolentMarks::kSettingsName),
                                     quorl::fuzz::AsText(input.data, input.size)));
        marks.Start();
        (void)marks.Rows();
        marks.Cancel();
        break;
    }
    }
    return 0;
}
