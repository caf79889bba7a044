/*
 * Keeps a locked table from message number to the first string that claimed it.
 */
#include "platform/Messages.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {

std::uint32_t RegisterWindowMessage(std::string_view registered)
{
    if (registered.empty())
        return 0;
    static std::mutex lock;
    static std::unordered_map<std::uint32_t, std::string> holders;
    const std::uint32_t number = RegisteredMessageNumber(registered);
    std::lock_guard guard(lock);
    // try_emplace leaves an existing entry alone, so registering the same string again yields its
    // number.
    auto [it, added] = holders.try_emplace(number, registered);
    if (!added && it->second != registered)
        return 0;
    return number;
}

}  // namespace platform
