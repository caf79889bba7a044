#include "foundation/RegisteredMessages.h"

namespace registered {
namespace {

// Two strings with one number would deliver one message to the other's handlers; refuse to
// build rather than let that happen.
constexpr bool AllNumbersDistinct()
{
    constexpr auto count = sizeof kTable / sizeof kTable[0];
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j)
            if (platform::RegisteredMessageNumber(kTable[i].registered) ==
                platform::RegisteredMessageNumber(kTable[j].registered))
                return false;
    return true;
}
static_assert(AllNumbersDistinct(), "two registered strings share a message number");

}  // namespace
}  // namespace registered
