#pragma once
// The loader of the national NTv2 grid: reads the file on a thread of its own so that start-up
// does not wait for it.
//
// The datum owns the loader. Destroying the loader asks the reading to stop (it is asked
// between rows of nodes), waits for the thread, and only then clears the datum's loading
// flag, so the loader never writes into an object that is gone. Nothing deletes itself.

#include <atomic>
#include <string>
#include <thread>

class CNTv2;

class CNTv2Thread {
public:
    // Starts reading `path` into `grids`. `loading` is set now and cleared when the loader has
    // ended; while it is set, nothing else may touch `grids`.
    CNTv2Thread(CNTv2& grids, std::atomic<bool>& loading, std::string path);
    // Stops the reading when it still runs, waits for the thread, clears the loading flag.
    ~CNTv2Thread();
    CNTv2Thread(const CNTv2Thread&) = delete;
    CNTv2Thread& operator=(const CNTv2Thread&) = delete;

    // Waits until the loader has ended (at once when it has).
    void Wait();
    bool IsRunning() const { return !m_done.load(std::memory_order_acquire); }
    // Why the file was not loaded; empty on success or while running.
    std::string GetError() const;

    // Called first on every loader thread with its stop token, so a test can hold a loader
    // until it is asked to stop. Null in the program.
    using StartHook = void (*)(std::stop_token);
    static void SetStartHookForTests(StartHook hook);

private:
    void Run(std::stop_token stop);

    CNTv2& m_grids;
    std::atomic<bool>& m_loading;
    const std::string m_path;
    std::string m_error;  // written by the thread before m_done
    std::atomic<bool> m_done{false};
    std::jthread m_thread;  // last: started once everything above exists
};
