// Instrument bytes as a port delivers them: chunks into a small receive buffer (so lines wrap
// and overflow), whole lines out, and each line through the sentence receiver to the GPS,
// gyro and echo-sounder decoders. The first byte picks the chunk size and the port.

#include <algorithm>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "instruments/ReceiveBuffer.h"
#include "instruments/SentenceReceiver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::size_t chunk = 1 + (input.selector & 0x3F) * 7;
    const auto port = static_cast<std::uint16_t>(input.selector >> 6);
    const std::string_view bytes = quorl::fuzz::AsText(input.data, input.size);

    CReceiveBuffer buffer(512);
    CSentenceReceiver receiver;
    std::string line;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        buffer.Write(bytes.substr(at, chunk));
        while (buffer.ReadLine(line))
            receiver.Receive(line, port);
    }
    // A last line without its line end still reaches the decoders, as a modem prompt does.
    const std::string rest = buffer.ReadAll();
    if (!rest.empty())
        receiver.Receive(rest, port);
    return 0;
}
