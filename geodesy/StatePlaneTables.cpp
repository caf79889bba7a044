#include "geodesy/StatePlaneTables.h"

namespace geodesy {
bool SelectStatePlane83TM(CGrid&, unsigned) { return false; }
bool SelectStatePlane83Lambert(CGrid&, unsigned) { return false; }
bool SelectStatePlane27(CGrid&, unsigned) { return false; }
}  // namespace geodesy
