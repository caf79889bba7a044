// Notice files as users and publishers hand them over: the first byte picks the reader. 0 the
// manual notices file (read, saved and read again), 1 a notice text with its positions, 2 the
// notice index with a chart looked up in it, 3 and 4 the notes shape files (the input as the
// attribute table beside a sound shape file, or as the shape file beside a sound table).

#include "charts/ManualNotices.h"
#include "charts/NoticeList.h"
#include "charts/NoticeText.h"
#include "foundation/DataFolders.h"
#include "fuzz/FuzzSupport.h"

#include <shapefil.h>

#include <fstream>

namespace {

void WriteFile(const std::string& path, const quorl::fuzz::Split& input)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(input.data), static_cast<std::streamsize>(input.size));
}

// A sound notes layer of two point notes for chart 1234 at `base`.
void WriteSoundNotes(const std::string& base)
{
    SHPHandle shape = SHPCreate(base.c_str(), SHPT_POINT);
    DBFHandle table = DBFCreate(base.c_str());
    for (const char* field : {"NAME", "TEXT", "CHART"}) DBFAddField(table, field, FTString, 40, 0);
    for (int r = 0; r < 2; ++r) {
        double x = -1.0 + r, y = 50.0;
        SHPObject* object = SHPCreateSimpleObject(SHPT_POINT, 1, &x, &y, nullptr);
        SHPWriteObject(shape, -1, object);
        SHPDestroyObject(object);
        DBFWriteStringAttribute(table, r, 0, "Note");
        DBFWriteStringAttribute(table, r, 1, "Wreck\rreported");
        DBFWriteStringAttribute(table, r, 2, "1234-A");
    }
    SHPClose(shape);
    DBFClose(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const quorl::fuzz::Split input = quorl::fuzz::SplitFirstByte(data, size);
    switch (input.selector % 5) {
    case 0: {
        const std::string path = quorl::fuzz::WriteScratchFile("Manual.NTM", input.data, input.size);
        CManualNtmList list(path);
        list.Read();
        // A write that fails leaves what the readers below are fuzzed with: its result is no finding.
        static_cast<void>(list.Save());
        list.Read();
        for (int i = 0; i < static_cast<int>(list.size()); ++i) list.ComputeCentre(i);
        break;
    }
    case 1: {
        const std::string path = quorl::fuzz::WriteScratchFile("N.TXT", input.data, input.size);
        CNTM note;
        note.ReadNoticeFileAt(path);
        tagXY position;
        ParseNoticePosition(quorl::fuzz::AsText(input.data, input.size), position);
        break;
    }
    case 2: {
        WriteFile(GetNtmFolder() + kNoticeIndexFile, input);
        CNtmList list;
        list.LoadForChart("UK0001");
        list.LoadForChart(list.m_indexLines.empty() ? std::string() : list.m_indexLines.front().substr(0, 8));
        break;
    }
    default: {
        const std::string base = quorl::fuzz::ScratchFolder() + "Notes";
        WriteSoundNotes(base);
        WriteFile(base + (input.selector % 5 == 3 ? ".dbf" : ".shp"), input);
        CNtmList list;
        list.ReadShapeNotesAt(base, kPointNotesLayer, "1234", "Title", "2024");
        break;
    }
    }
    return 0;
}
