/*
 * Runs one plot-file import at a time on a worker thread and delivers its result to a message port
 * or, without one, to a locked slot that TakeResult empties. Start ends and joins an earlier
 * import first, so two never share the members. A stopped import delivers nothing.
 */
#include "overlays/OlexImport.h"

#include "foundation/RegisteredMessages.h"

COlexThread::~COlexThread() { Stop(); }

void COlexThread::Stop()
{
    if (thread_.joinable()) {
        // The parser notices this at its next check, but the decompression before it is not
        // interrupted, so join may wait for that.
        thread_.request_stop();
        thread_.join();
    }
}

bool COlexThread::Start(std::string path, std::string setName, platform::MessagePort* receiver)
{
    Stop();
    done_ = false;
    {
        std::lock_guard lock(resultLock_);
        result_.reset();
    }
    try {
        thread_ = std::jthread([this, path = std::move(path), setName = std::move(setName),
                                receiver](std::stop_token stop) mutable {
            Run(stop, std::move(path), std::move(setName), receiver);
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void COlexThread::Run(std::stop_token stop, std::string path, std::string setName, platform::MessagePort* receiver)
{
    OlexImportResult result;
    result.setName = std::move(setName);
    auto progress = [&](std::size_t position, std::size_t length) {
        if (receiver)
            receiver->Post({UM_PROGRESS_BAR, position, static_cast<std::intptr_t>(length), {}});
    };
    auto stopAsked = [&] { return stop.stop_requested(); };
    ReadOlexFile(path, result, progress, stopAsked);
    if (stop.stop_requested()) {
        done_ = true;
        return;
    }
    if (receiver) {
        // Zero position and length, with the result attached, set this apart from progress
        // messages.
        receiver->Post({UM_PROGRESS_BAR, 0, 0, std::move(result)});
    } else {
        std::lock_guard lock(resultLock_);
        result_ = std::move(result);
    }
    done_ = true;
}

std::optional<OlexImportResult> COlexThread::TakeResult()
{
    std::lock_guard lock(resultLock_);
    std::optional<OlexImportResult> out = std::move(result_);
    result_.reset();
    return out;
}
