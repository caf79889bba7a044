// A shared library built only for the tests: a module of its own, with its own hidden copy of
// the message code, as the program's shared libraries and outside layers carry theirs.
#include "platform/qt/MessagePosting.h"

#include <string>

#define PROBE_EXPORT __attribute__((visibility("default")))

extern "C" PROBE_EXPORT std::uint32_t ProbeRegisterWindowMessage(const char* registered)
{
    return platform::RegisterWindowMessage(registered);
}

// Posts the registered string's message with a text payload, as an outside library posts to
// its host's window.
extern "C" PROBE_EXPORT bool ProbePostText(QObject* receiver, const char* registered, std::uintptr_t wParam,
                                           const char* text)
{
    return platform::qt::PostRegisteredMessage(receiver, platform::RegisterWindowMessage(registered), wParam, 0,
                                               std::string(text));
}
