// The built-in high and low waters of the standard ports whose harmonic constants are built
// in (tides/BuiltInHighLowWaters.inc, made by the tidehighlow tool from the prediction's
// turning points for 2023 and applied to the set year like every built-in table).

#include "tides/StandardPorts.h"

namespace {

struct BuiltInStandardPortDef {
    const char* code;
    const char* name;
    const char* const* lines;
};

#include "tides/BuiltInHighLowWaters.inc"

}  // namespace

void LoadBuiltInHighLowWaters(CStandardPortList& list, int year)
{
    for (const BuiltInStandardPortDef& port : kBuiltInStandardPorts) {
        if (port.code)
            list.AddBuiltInPort(port.code, port.name, port.lines, year);
    }
}
