/*
 * Keeps each pair asked for in a set that outlives the calls; under the lock, emplace itself tells
 * whether the pair is new.
 */
#include "foundation/OncePerRun.h"

#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

bool FirstTimeInRun(std::string_view what, std::string_view key)
{
    static std::mutex lock;
    static std::set<std::pair<std::string, std::string>> asked;
    const std::lock_guard<std::mutex> guard(lock);
    return asked.emplace(std::string(what), std::string(key)).second;
}
