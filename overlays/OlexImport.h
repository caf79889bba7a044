#pragma once
// The worker that imports a fishing-plotter file for one COlex.
//
// The worker reads into its own OlexImportResult and never touches the COlex: progress goes to
// the receiver as UM_PROGRESS_BAR (wParam the byte position, lParam the text's length), and the
// end as UM_PROGRESS_BAR with wParam 0 and lParam 0 whose payload is the OlexImportResult (a
// copy the receiver owns), which the receiver hands to COlex::Adopt. Without a receiver the
// owner collects the result with TakeResult once IsDone().
//
// The object owns its thread: Stop(), and the destructor, ask the reading to end and join it,
// so no import outlives its owner. A stopped import posts nothing more.

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "overlays/Olex.h"
#include "platform/Messages.h"

class COlexThread {
public:
    COlexThread() = default;
    ~COlexThread();
    COlexThread(const COlexThread&) = delete;
    COlexThread& operator=(const COlexThread&) = delete;

    // Starts importing `path` for the data set named `setName` ("FishSAFE", "KISOrca"); the
    // receiver may be null. An import still running is stopped first. False when the thread
    // could not be started.
    bool Start(std::string path, std::string setName, platform::MessagePort* receiver);
    // Asks a running import to end and waits for it; returns at once when none runs.
    void Stop();

    bool IsDone() const { return done_.load(); }
    // The result of a finished import started without a receiver (once).
    std::optional<OlexImportResult> TakeResult();

private:
    void Run(std::stop_token stop, std::string path, std::string setName, platform::MessagePort* receiver);

    std::jthread thread_;
    std::atomic<bool> done_{false};
    std::mutex resultLock_;
    std::optional<OlexImportResult> result_;
};
