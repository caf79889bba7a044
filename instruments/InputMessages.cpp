/*
 * Posts the input channels' events to a message port and handles the receiving end of data
 * hand-overs. The buffer's hand-over flag, raised before a post and cleared on arrival, keeps a
 * channel from queueing a second data message.
 */
#include "instruments/InputMessages.h"

#include <atomic>

#include "foundation/RegisteredMessages.h"

std::intptr_t NewChannelId()
{
    static std::atomic<std::intptr_t> next{1};
    return next++;
}

bool PostReceiveData(platform::MessagePort* port, std::uint16_t portNumber, std::intptr_t channelId,
                     const ReceiveBufferPtr& buffer)
{
    if (!port) return false;
    if (buffer && !buffer->BeginHandOver()) return true;  // the one on its way takes these bytes too
    if (port->Post({UM_RECEIVE_DATA, portNumber, channelId, buffer})) return true;
    // Left raised, the flag would make later calls return true above with nothing queued, and the
    // channel would stall.
    if (buffer) buffer->HandOverArrived();  // none is on its way after all
    return false;
}

CReceiveBuffer* ArriveHandOver(const platform::RegisteredMessage& message)
{
    const auto* buffer = std::any_cast<ReceiveBufferPtr>(&message.payload);
    if (!buffer || !*buffer) return nullptr;
    (*buffer)->HandOverArrived();
    // The pointer does not own the buffer; the message's payload keeps it alive.
    return buffer->get();
}

bool ContinueHandOver(platform::MessagePort* self, const platform::RegisteredMessage& message)
{
    const auto* buffer = std::any_cast<ReceiveBufferPtr>(&message.payload);
    // An unfinished line alone brings no new message; it waits for the channel's next post.
    if (!buffer || !*buffer || !(*buffer)->HasLine()) return false;
    return PostReceiveData(self, static_cast<std::uint16_t>(message.wParam), message.lParam, *buffer);
}

bool PostDataTimeout(platform::MessagePort* port, std::uint16_t portNumber, std::intptr_t reason)
{
    return port && port->Post({UM_DATA_TIMEOUT, portNumber, reason, {}});
}

bool PostPortFound(platform::MessagePort* port, std::uint16_t portNumber, std::intptr_t typeCode)
{
    return port && port->Post({UM_RS232_PORT_FOUND, portNumber, typeCode, {}});
}

bool PostSocketEvent(platform::MessagePort* port, std::uint32_t number, std::uint16_t portNumber,
                     std::intptr_t channelId)
{
    return port && port->Post({number, portNumber, channelId, {}});
}
