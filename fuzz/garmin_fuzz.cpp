// What a Garmin receiver sends on USB: the input is cut into interrupt-pipe pieces (the first
// byte picks their size, up to 64) and every other piece may be served by the bulk pipe, so
// packets run over pieces, data sizes lie and bulk packets follow data-available packets. The
// reader runs until the receiver "fails" at the end of the input.

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "instruments/GarminReader.h"

namespace {

class InputTransport : public IGarminTransport {
public:
    InputTransport(const std::uint8_t* data, std::size_t size, std::size_t piece, bool bulkEvery)
        : m_data(data, data + size), m_piece(piece), m_bulkEvery(bulkEvery)
    {
    }
    std::size_t PacketSize() const override { return m_piece; }
    bool Write(const std::vector<std::uint8_t>&) override { return m_at < m_data.size(); }
    Result ReadInterrupt(std::vector<std::uint8_t>& piece, int) override { return Take(piece, std::min<std::size_t>(m_piece, 64)); }
    Result ReadBulk(std::vector<std::uint8_t>& bytes, std::size_t size, int) override
    {
        return Take(bytes, m_bulkEvery ? size : m_piece);
    }

private:
    Result Take(std::vector<std::uint8_t>& out, std::size_t count)
    {
        if (m_at >= m_data.size()) return Result::Failed;
        const std::size_t n = std::min(count, m_data.size() - m_at);
        out.assign(m_data.begin() + static_cast<std::ptrdiff_t>(m_at), m_data.begin() + static_cast<std::ptrdiff_t>(m_at + n));
        m_at += n;
        return n == 0 ? Result::Nothing : Result::Data;
    }
    std::vector<std::uint8_t> m_data;
    std::size_t m_at = 0;
    std::size_t m_piece;
    bool m_bulkEvery;
};

class NullFrame : public platform::MessagePort {
public:
    bool Post(platform::RegisteredMessage) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = quorl::fuzz::SplitFirstByte(data, size);
    const std::size_t piece = 1 + (input.selector & 0x3F);
    const bool bulkEvery = (input.selector & 0x40) != 0;
    NullFrame frame;
    CGarminThread reader(&frame, std::make_unique<InputTransport>(input.data, input.size, piece, bulkEvery), "fuzz");
    reader.SetPassMilliseconds(0);
    reader.Start();
    while (!reader.HasEnded())
        std::this_thread::yield();
    reader.Stop();
    return 0;
}
