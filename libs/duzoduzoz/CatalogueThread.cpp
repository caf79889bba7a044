/*
 * Runs the catalogue load on a worker thread and reports to the dialog by posted messages. Start
 * launches InitInstance and then Run; the results stay in members without a lock, so they are read
 * only after Join.
 */
#include "libs/duzoduzoz/CatalogueThread.h"

#include "foundation/RegisteredMessages.h"
#include "platform/Messages.h"

#include <system_error>

namespace duzoduzoz {

CChartCatalogueThread::CChartCatalogueThread(platform::MessagePort* dialog, std::string root)
    : dialog_(dialog), root_(std::move(root))
{
}

CChartCatalogueThread::~CChartCatalogueThread()
{
    Stop();
    Join();
}

bool CChartCatalogueThread::Start()
{
    // A finished worker stays joinable until Join, so a second Start fails until then.
    if (worker_.joinable()) return false;
    try {
        worker_ = std::thread([this] {
            InitInstance();
            Run();
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void CChartCatalogueThread::Stop() { stop_ = true; }

void CChartCatalogueThread::Join()
{
    if (worker_.joinable()) worker_.join();
}

bool CChartCatalogueThread::InitInstance()
{
    if (root_.empty()) root_ = GetArcsRoot();
    return true;
}

int CChartCatalogueThread::Run()
{
    auto post = [this](std::uint32_t number, std::uintptr_t wParam, std::intptr_t lParam) {
        if (dialog_) dialog_->Post(platform::RegisteredMessage{number, wParam, lParam, {}});
    };
    status_ = LoadArcsCatalogue(
        root_, catalogue_, problems_,
        [&](int count, int total) { post(UM_PROGRESS_BAR, static_cast<std::uintptr_t>(count), total); }, &stop_);
    // Posted while the worker is still running: the receiver must Join before taking the array.
    post(UM_END_THREAD, 0, reinterpret_cast<std::intptr_t>(this));
    return 0;
}

}  // namespace duzoduzoz
