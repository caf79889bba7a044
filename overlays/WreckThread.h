#pragma once
// The wreck loader: reads the wreck file (once) and runs the search on a worker thread.
//
// Start copies the search criteria and the wreck list's record pointers on the calling thread;
// the worker reads only those (the records are not changed until the result is adopted, and
// are deleted only after Stop) and posts UM_END_THREAD (wParam 0, lParam 0) whose payload is
// the WreckSearchResult. The receiver calls AdoptWreckSearch on the two lists, then shows or
// hides the wreck toolbar and redraws. A stopped run posts nothing. The object owns its
// thread: Stop() and the destructor join it.

#include <atomic>
#include <thread>

#include "overlays/Wrecks.h"
#include "platform/Messages.h"

class CWreckThread {
public:
    CWreckThread() = default;
    ~CWreckThread();
    CWreckThread(const CWreckThread&) = delete;
    CWreckThread& operator=(const CWreckThread&) = delete;

    // Starts one run unless one is running (false then, or when no thread could be made).
    // Sets the wreck list's loading flag when it is empty.
    bool Start(CWreckList& wrecks, const CWreckList& search, platform::MessagePort* receiver);
    void Stop();
    bool IsRunning() const { return running_.load(); }

private:
    std::jthread thread_;
    std::atomic<bool> running_{false};
};
