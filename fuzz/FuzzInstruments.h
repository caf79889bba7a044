#pragma once
// The instruments the main frame's receive road feeds, with the sentence dispatch over them, for
// the fuzz targets that drive that road. The vessel is active; the clock is the target's own and
// moves only when the target moves it.

#include "app/SentenceDispatch.h"
#include "fuzz/FuzzSupport.h"
#include "instruments/Ais.h"
#include "instruments/Arpa.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "routes/BoundaryList.h"

#include <cstdint>

namespace quorl::fuzz {

struct Instruments {
    Instruments() { vessel.active = true; }
    Instruments(const Instruments&) = delete;
    Instruments& operator=(const Instruments&) = delete;

    CGps gps;
    CGyro gyro;
    CBathyUnit sounder;
    CAis ais{ScratchFolder() + "fuzz.AIS"};
    CVessel vessel;
    CArpa arpa;
    CTender tender;
    CBoundaryList boundaries;
    std::int64_t clockMs = 0;
    CSentenceDispatch dispatch{DispatchDevices{&gps, &gyro, &sounder, &ais, &vessel, &arpa, &boundaries, &tender},
                               [this] { return clockMs; }, [this] { return clockMs / 1000.0; }};
};

}  // namespace quorl::fuzz
