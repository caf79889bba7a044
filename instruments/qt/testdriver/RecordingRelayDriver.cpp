// A relay-board driver for the tests: records every call so a test can read them back.
#include <cstdint>
#include <mutex>
#include <vector>

namespace {
std::mutex g_lock;
std::vector<std::int32_t> g_outputs;
int g_initCalls = 0;
std::uint8_t g_initResult = 0;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::uint8_t InitMbee()
{
    std::lock_guard lock(g_lock);
    ++g_initCalls;
    return g_initResult;
}

__attribute__((visibility("default"))) void SetOutputs(std::int32_t value)
{
    std::lock_guard lock(g_lock);
    g_outputs.push_back(value);
}

// Test controls.
__attribute__((visibility("default"))) void TestSetInitResult(std::uint8_t result)
{
    std::lock_guard lock(g_lock);
    g_initResult = result;
}

__attribute__((visibility("default"))) int TestInitCalls()
{
    std::lock_guard lock(g_lock);
    return g_initCalls;
}

// Copies up to `size` recorded outputs from the start; the number recorded.
__attribute__((visibility("default"))) int TestRecordedOutputs(std::int32_t* values, int size)
{
    std::lock_guard lock(g_lock);
    for (int i = 0; i < size && i < static_cast<int>(g_outputs.size()); ++i) values[i] = g_outputs[static_cast<std::size_t>(i)];
    return static_cast<int>(g_outputs.size());
}
}
