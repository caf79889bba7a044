// Instrument lines through the main frame's whole receive road: a receive buffer cut into
// lines, each dispatched to the GPS, gyro, echo sounder, AIS list (with the boundary watch over
// a watched boundary), radar targets and tender, and the once-a-second processing of the own
// vessel. The first byte picks the GPS input mode, the tender's source and the port.

#include <string>

#include "foundation/DataFolders.h"
#include "fuzz/FuzzInstruments.h"
#include "fuzz/FuzzSupport.h"
#include "instruments/ReceiveBuffer.h"
#include "routes/BoundaryList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)quorl::fuzz::ScratchFolder();  // settings and dictionaries stay in the scratch drive
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::string_view bytes = quorl::fuzz::AsText(input.data, input.size);

    quorl::fuzz::Instruments instruments;
    instruments.gps.m_zadovMode = input.selector % 3;
    CTender& tender = instruments.tender;
    tender.source = static_cast<std::int16_t>((input.selector / 3) % 4);
    tender.mmsi = 235000007;
    CBoundary everywhere;
    everywhere.name = "ALL";
    everywhere.SetLogAisTargets(true);
    for (auto [lat, lon] : {std::pair{-1.5, -3.0}, {1.5, -3.0}, {1.5, 3.0}, {-1.5, 3.0}}) {
        BoundaryMarkDef mark;
        mark.position = {lon, lat};
        everywhere.AddMark(mark);
    }
    instruments.boundaries.Add(everywhere);

    CSentenceDispatch& dispatch = instruments.dispatch;
    std::int64_t& clockMs = instruments.clockMs;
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
