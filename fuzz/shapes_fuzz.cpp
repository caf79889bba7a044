// Shape files a user adds as an overlay or imports: the projection text, the geometry with its
// index (each record read and measured as the overlay loader and the import read them) and the
// attribute table's field names. The first byte picks which.

#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "overlays/ProjectionFile.h"
#include "overlays/Shape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    switch (input.selector % 3) {
    case 0: {
        quorl::fuzz::WriteScratchFile("input.prj", input.data, input.size);
        CShape shape;
        shape.ReadProjection(quorl::fuzz::ScratchFolder() + "input.shp");
        shape.GetPositionRadians(400000, 100000);
        shape.GetPositionRadians(-3, 50);
        break;
    }
    case 1: {
        // The .shp's length, the .shp, then the .shx.
        std::uint32_t shpSize = 0;
        if (input.size < 4)
            break;
        std::memcpy(&shpSize, input.data, 4);
        const std::size_t rest = input.size - 4;
        const std::size_t shp = std::min<std::size_t>(shpSize, rest);
        quorl::fuzz::WriteScratchFile("input.shx", input.data + 4 + shp, rest - shp);
        CShape shape;
        shape.path = quorl::fuzz::WriteScratchFile("input.shp", input.data + 4, shp);
        if (shape.ReadHeader() && shape.LoadRecords()) {
            for (int i = 0; i < shape.recordCount; ++i)
                if (ShapeObjectDef* r = shape.GetObject(i))
                    for (int p = 0; p < r->PartCount(); ++p) {
                        int first = 0, end = 0;
                        r->PartRange(p, first, end);
                        for (int v = first; v < end; ++v)
                            shape.GetPositionRadians(r->object->padfX[v], r->object->padfY[v]);
                    }
        }
        break;
    }
    default: {
        CDbase table;
        table.SetPath(quorl::fuzz::WriteScratchFile("input.dbf", input.data, input.size));
        table.ReadFieldNames();
        break;
    }
    }
    return 0;
}
