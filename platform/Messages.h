#pragma once
// Registered window messages without any user-interface library.
//
// A registered message is known by its full registered string ("UM_RECEIVE_DATA-{DD9F...}")
// and travels as a number. The number is a pure function of the string, so the program, the
// shared libraries it loads and any other module that registers the same string agree on it
// without sharing any state, from the first static initialiser on, and a second process of
// the program gets the same number too (the single-instance check relies on that). Numbers
// fall in [kFirstMessageNumber, kFirstMessageNumber + kMessageNumberSpan), inside the user
// range of Qt events and below the numbers Qt hands out itself (it counts down from 65535).
//
// Two different strings could in principle hash to one number; the table of every string the
// program knows is checked for that by a test, and RegisterWindowMessage refuses (returns 0)
// a string whose number another string of this module already holds.
//
// Worker threads of the core libraries post through a MessagePort, which the user-interface
// side implements over the event loop (platform/qt/MessagePosting.h) and tests implement by
// recording. The payload travels by value: the receiver gets its own copy, never a pointer
// into the sender's state.

#include <any>
#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr std::uint32_t kFirstMessageNumber = 0x1000;
inline constexpr std::uint32_t kMessageNumberSpan = 0x8000;

// The number of a registered string: FNV-1a over its bytes, folded into the span. Letter case
// matters, as the strings are registered character for character.
constexpr std::uint32_t RegisteredMessageNumber(std::string_view registered)
{
    std::uint32_t hash = 2166136261u;
    for (char c : registered) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Fold the high bits in so that the low bits kept below depend on the whole hash.
    hash ^= hash >> 15;
    return kFirstMessageNumber + hash % kMessageNumberSpan;
}

// Registers a string at run time: its number, or 0 when the string is empty or another string
// registered in this module already holds that number. Thread-safe.
std::uint32_t RegisterWindowMessage(std::string_view registered);

// One message as a receiver sees it: the number, the two parameters, and the payload the
// sender copied into it (empty when it sent none).
struct RegisteredMessage {
    std::uint32_t number = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::any payload;
};

// Where a worker thread posts its messages (one receiver). Post never blocks on the receiver
// and returns false when the message could not be queued (the receiver is gone).
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual bool Post(RegisteredMessage message) = 0;
};

}  // namespace platform
