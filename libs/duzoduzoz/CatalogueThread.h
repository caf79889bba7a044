#pragma once
// The worker that loads the ARCS catalogue behind the progress dialog. It reads into an array
// of its own and posts UM_PROGRESS_BAR (count 0 with the total first, then each chart's count)
// and finally UM_END_THREAD to the dialog's port; the dialog takes the array once the worker
// has ended, so the host's array is never written from two threads.

#include "libs/duzoduzoz/ArcsCatalogue.h"
#include "libs/duzoduzoz/Export.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class MessagePort;
}

namespace duzoduzoz {

class DUZODUZOZ_EXPORT CChartCatalogueThread {
public:
    // `dialog` receives the messages (may be null); an empty `root` is found (and created) by
    // InitInstance.
    explicit CChartCatalogueThread(platform::MessagePort* dialog = nullptr, std::string root = {});
    // Stops a load still running and waits for the worker: it never outlives its object.
    ~CChartCatalogueThread();
    CChartCatalogueThread(const CChartCatalogueThread&) = delete;
    CChartCatalogueThread& operator=(const CChartCatalogueThread&) = delete;

    // Starts the worker (InitInstance, then Run); false when it could not be started.
    bool Start();
    // Asks a running load to end early; it still posts UM_END_THREAD.
    void Stop();
    // Waits for the worker to end.
    void Join();
    bool IsRunning() const { return worker_.joinable(); }

    // Finds or creates the ARCS root when none was given. True.
    bool InitInstance();
    // The load: fills the thread's array, then posts UM_END_THREAD. Returns 0.
    int Run();

    const std::string& Root() const { return root_; }
    // After the worker has ended: the load's status (1, or the first failure's code), what went
    // wrong, and the entries.
    int Status() const { return status_; }
    const std::vector<std::string>& Problems() const { return problems_; }
    ArcsCatalogueArray TakeCatalogue() { return std::move(catalogue_); }

private:
    platform::MessagePort* dialog_;
    std::string root_;
    ArcsCatalogueArray catalogue_;
    std::vector<std::string> problems_;
    int status_ = kArcsOk;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace duzoduzoz
