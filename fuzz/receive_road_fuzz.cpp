// Instrument lines through the main frame's whole receive road: a receive buffer cut into
// lines, each dispatched to the GPS, gyro, echo sounder, AIS list (with the boundary watch over
// a watched boundary), radar targets and tender, and the once-a-second processing of the own
// vessel. The first byte picks the GPS input mode, the tender's source and the port.

#include <string>

#include "app/SentenceDispatch.h"
#include "foundation/DataFolders.h"
#include "fuzz/FuzzSupport.h"
#include "instruments/Ais.h"
#include "instruments/Arpa.h"
#include "instruments/BathyUnit.h"
#include "instruments/Gps.h"
#include "instruments/Gyro.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/Tender.h"
#include "instruments/Vessel.h"
#include "routes/BoundaryList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)quorl::fuzz::ScratchFolder();  // settings and dictionaries stay in the scratch drive
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string_view bytes = quorl::fuzz::AsText(input.data, input.size);

    CGps gps;
    gps.m_zadovMode = input.selector % 3;
    CGyro gyro;
    CBathyUnit sounder;
    CAis ais(quorl::fuzz::ScratchFolder() + "fuzz.AIS");
    CVessel vessel;
    vessel.active = true;
    CArpa arpa;
    CTender tender;
    tender.source = static_cast<std::int16_t>((input.selector / 3) % 4);
    tender.mmsi = 235000007;
    CBoundaryList boundaries;
    CBoundary everywhere;
    everywhere.name = "ALL";
    everywhere.SetLogAisTargets(true);
    for (auto [lat, lon] : {std::pair{-1.5, -3.0}, {1.5, -3.0}, {1.5, 3.0}, {-1.5, 3.0}}) {
        BoundaryMarkDef mark;
        mark.position = {lon, lat};
        everywhere.AddMark(mark);
    }
    boundaries.Add(everywhere);

    std::int64_t clockMs = 0;
    CSentenceDispatch dispatch(DispatchDevices{&gps, &gyro, &sounder, &ais, &vessel, &arpa, &boundaries, &tender},
                               [&clockMs] { return clockMs; }, [&clockMs] { return clockMs / 1000.0; });
    dispatch.SetTenderPorts(1, 2);
    const auto port = static_cast<std::uint16_t>(input.selector >> 6);

    CReceiveBuffer buffer(4096);
    std::string line;
    for (std::size_t at = 0; at < bytes.size(); at += 300) {
        buffer.Write(bytes.substr(at, 300));
        while (buffer.ReadLine(line))
            dispatch.DispatchSentence(port, line);
        clockMs += 700;
        dispatch.AfterReception();
    }
    return 0;
}
