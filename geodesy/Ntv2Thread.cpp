/*
 * Reads one grid file on its own thread and publishes the outcome through flags: the constructor
 * raises the loading flag before the thread exists, Run hands over the file and then sets its
 * flags, and the destructor joins before clearing the loading flag.
 */
#include "geodesy/Ntv2Thread.h"

#include "geodesy/Ntv2.h"

CNTv2Thread::CNTv2Thread(CNTv2& grids, std::atomic<bool>& loading, std::string path)
    : m_grids(grids), m_loading(loading), m_path(std::move(path))
{
    m_loading.store(true, std::memory_order_release);
    m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
}

CNTv2Thread::~CNTv2Thread()
{
    m_thread.request_stop();
    Wait();
    m_loading.store(false, std::memory_order_release);
}

void CNTv2Thread::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::string CNTv2Thread::GetError() const
{
    return IsRunning() ? std::string() : m_error;
}

namespace {
std::atomic<CNTv2Thread::StartHook> g_startHook{nullptr};
}  // namespace

void CNTv2Thread::SetStartHookForTests(StartHook hook)
{
    g_startHook.store(hook);
}

void CNTv2Thread::Run(std::stop_token stop)
{
    if (const StartHook hook = g_startHook.load())
        hook(stop);
    m_grids.m_loaded.store(false);
    m_grids.m_finished.store(false);
    auto file = Ntv2File::LoadShared(m_path, &m_error, [&stop] { return stop.stop_requested(); });
    const bool loaded = file != nullptr;
    m_grids.SetFile(std::move(file));
    // The release stores come after SetFile and the error text, so a thread that sees one of them
    // set with an acquire load also sees what was written before it.
    m_grids.m_loaded.store(loaded, std::memory_order_release);
    m_grids.m_finished.store(true, std::memory_order_release);
    m_done.store(true, std::memory_order_release);
    m_loading.store(false, std::memory_order_release);
}
