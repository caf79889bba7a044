// A second unit that registers a message at load time, as each sending or handling unit does.
#include "platform/Messages.h"

#include <cstdint>

namespace {
const std::uint32_t kReceiveData =
    platform::RegisterWindowMessage("UM_RECEIVE_DATA-{DD9FC8F8-082F-44C1-832B-8D75C832129A}");
}

std::uint32_t ReceiveDataNumberOfOtherUnit()
{
    return kReceiveData;
}
