#include "overlays/WreckThread.h"

#include "foundation/RegisteredMessages.h"

CWreckThread::~CWreckThread() { Stop(); }

void CWreckThread::Stop()
{
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
    running_ = false;
}

bool CWreckThread::Start(CWreckList& wrecks, const CWreckList& search, platform::MessagePort* receiver)
{
    if (running_)
        return false;
    if (thread_.joinable())
        thread_.join();  // a finished run
    if (wrecks.empty())
        wrecks.loading = true;
    std::vector<WreckDef*> held(wrecks.begin(), wrecks.end());
    WreckSearchCriteria criteria = search;
    running_ = true;
    try {
        thread_ = std::jthread([this, held = std::move(held), criteria = std::move(criteria),
                                receiver](std::stop_token stop) {
            WreckSearchResult result = SearchWrecks(held, criteria, [&] { return stop.stop_requested(); });
            // Not running from here on: the receiver may start the next run as soon as it
            // hears of this one (Start joins what is left of this thread).
            running_ = false;
            if (!stop.stop_requested() && receiver)
                receiver->Post({UM_END_THREAD, 0, 0, std::move(result)});
        });
    } catch (const std::system_error&) {
        running_ = false;
        wrecks.loading = false;
        return false;
    }
    return true;
}
