// Cost of the message road a received sentence takes: a post with a copied payload from a
// reader thread and its dispatch through the main frame's message map; and the text
// conversion at the user-interface boundary.
#include "bench/QtBenchmarkMain.h"
#include "foundation/RegisteredMessages.h"
#include "platform/qt/MessagePosting.h"
#include "platform/qt/Text1252.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <string>
#include <thread>

namespace {

const std::string kSentence = "!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26\r\n";

// A batch of sentences posted by a worker thread, then dispatched on this thread.
void BM_PostAndDispatchFromWorker(benchmark::State& state)
{
    const auto batch = static_cast<int>(state.range(0));
    QObject frame;
    std::size_t bytes = 0;
    auto* map = new platform::qt::MessageMap(&frame);
    map->On(UM_RECEIVE_DATA, [&](const platform::RegisteredMessage& m) {
        bytes += std::any_cast<const std::string&>(m.payload).size();
        return std::intptr_t(0);
    });
    platform::qt::QObjectMessagePort port(&frame);
    for (auto _ : state) {
        std::thread reader([&] {
            for (int i = 0; i < batch; ++i)
                port.Post({UM_RECEIVE_DATA, 1, 0, kSentence});
        });
        reader.join();
        QCoreApplication::sendPostedEvents(&frame);
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PostAndDispatchFromWorker)->Arg(1000);

void BM_SendToMessageMap(benchmark::State& state)
{
    QObject frame;
    (new platform::qt::MessageMap(&frame))->On(UWM_QUORL_IDENTIFY_WINDOW, [](const platform::RegisteredMessage&) {
        return std::intptr_t(UWM_QUORL_IDENTIFY_WINDOW);
    });
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::qt::SendRegisteredMessage(&frame, UWM_QUORL_IDENTIFY_WINDOW));
}
BENCHMARK(BM_SendToMessageMap);

void BM_Windows1252RoundTrip(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::qt::ToWindows1252(platform::qt::FromWindows1252(kSentence)));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSentence.size()));
}
BENCHMARK(BM_Windows1252RoundTrip);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithQt(argc, argv);
}
