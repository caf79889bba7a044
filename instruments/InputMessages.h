#pragma once
// The messages every input channel posts to the main frame, and what they carry.
//
// UM_RECEIVE_DATA: wParam the port (COM number, or the IP port of a network input), lParam the
// channel's id (never 0), payload the channel's ReceiveBufferPtr. The frame drains the buffer
// it receives in the payload, never one it looks up by address: a message still queued when
// its port goes away keeps that buffer alive and simply finds it empty or finds the last lines.
//
// UM_DATA_TIMEOUT: wParam the port, lParam kPortSilent when no bytes came within the port's
// time-out, kPortLost when the port's device went away (unplugged) and its reader ended.
//
// UM_RS232_PORT_FOUND: wParam the port, lParam the sentence type code that identified it, or
// -1 when detection found nothing at any rate.
//
// UM_SOCKET_CONNECT, UM_SOCKET_DISCONNECT, UM_SOCKET_ERROR: wParam the server's IP port,
// lParam the client's id.

#include <cstdint>

#include "instruments/ReceiveBuffer.h"
#include "platform/Messages.h"

inline constexpr std::intptr_t kPortSilent = 0;
inline constexpr std::intptr_t kPortLost = 1;

// A fresh channel id (never 0) for lParam.
std::intptr_t NewChannelId();

// Each returns false when there is no port or it could not queue the message.
bool PostReceiveData(platform::MessagePort* port, std::uint16_t portNumber, std::intptr_t channelId,
                     const ReceiveBufferPtr& buffer);
bool PostDataTimeout(platform::MessagePort* port, std::uint16_t portNumber, std::intptr_t reason);
bool PostPortFound(platform::MessagePort* port, std::uint16_t portNumber, std::intptr_t typeCode);
bool PostSocketEvent(platform::MessagePort* port, std::uint32_t number, std::uint16_t portNumber,
                     std::intptr_t channelId);
