#pragma once
// The messages every input channel posts to the main frame, and what they carry.
//
// UM_RECEIVE_DATA: wParam the port (COM number, or the IP port of a network input), lParam the
// channel's id (never 0), payload the channel's ReceiveBufferPtr. The frame drains the buffer
// it receives in the payload, never one it looks up by address: a message still queued when
// its port goes away keeps that buffer alive and simply finds it empty or finds the last lines.
//
// A channel has at most one UM_RECEIVE_DATA on its way (see CReceiveBuffer's hand-over): the
// receiver takes at most kLinesPerHandOver lines per message and, when lines remain, posts the
// message to itself again (ContinueHandOver), behind whatever else queued meanwhile. A flood on
// one channel therefore never holds up the receiver's other events or the other channels.
//
// UM_DATA_TIMEOUT: wParam the port, lParam kPortSilent when no bytes came within the port's
// time-out, kPortLost when the port's device went away (unplugged) and its reader ended.
//
// UM_RS232_PORT_FOUND: wParam the port, lParam the sentence type code that identified it, or
// -1 when detection found nothing at any rate.
//
// UM_SOCKET_CONNECT, UM_SOCKET_DISCONNECT, UM_SOCKET_ERROR: wParam the server's IP port,
// lParam the client's id.

#include <any>
#include <cstdint>
#include <string>
#include <utility>

#include "instruments/ReceiveBuffer.h"
#include "platform/Messages.h"

inline constexpr std::intptr_t kPortSilent = 0;
inline constexpr std::intptr_t kPortLost = 1;

inline constexpr int kLinesPerHandOver = 50;

// A fresh channel id (never 0) for lParam.
std::intptr_t NewChannelId();

// Each returns false when there is no port or it could not queue the message. PostReceiveData
// posts nothing, and returns true, while the buffer's previous hand-over has not arrived.
bool PostReceiveData(platform::MessagePort* port, std::uint16_t portNumber, std::intptr_t channelId,
                     const ReceiveBufferPtr& buffer);
bool PostDataTimeout(platform::MessagePort* port, std::uint16_t portNumber, std::intptr_t reason);
bool PostPortFound(platform::MessagePort* port, std::uint16_t portNumber, std::intptr_t typeCode);
bool PostSocketEvent(platform::MessagePort* port, std::uint32_t number, std::uint16_t portNumber,
                     std::intptr_t channelId);

// The receiver's side of one UM_RECEIVE_DATA. The hand-over arrives once, as the receiver takes
// the message: bytes the channel appends from then on bring a new message. Marking it arrived a
// second time in the same turn would clear the flag of a message the channel posted in between,
// and let a second message of that channel into the queue behind it.
//
// ArriveHandOver marks the message's hand-over arrived and gives its buffer (null without one);
// TakeLines then gives at most kLinesPerHandOver whole lines of it to `take` (line end
// included) and returns the number taken. TakeHandOver does both, for a receiver with nothing
// to do between them.
CReceiveBuffer* ArriveHandOver(const platform::RegisteredMessage& message);

template <class Take>
int TakeLines(CReceiveBuffer& buffer, Take&& take)
{
    std::string line;
    int taken = 0;
    while (taken < kLinesPerHandOver && buffer.ReadLine(line)) {
        take(line);
        ++taken;
    }
    return taken;
}

template <class Take>
int TakeHandOver(const platform::RegisteredMessage& message, Take&& take)
{
    CReceiveBuffer* buffer = ArriveHandOver(message);
    return buffer ? TakeLines(*buffer, std::forward<Take>(take)) : 0;
}

// After the receiver's turn: when whole lines remain in the message's buffer, the message goes
// to the back of the receiver's queue (through `self`, the receiver's own port) for the next.
bool ContinueHandOver(platform::MessagePort* self, const platform::RegisteredMessage& message);
