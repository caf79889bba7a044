// Tidal streams: the tidal-stream thread's work of one minute (every diamond's set, rate and
// arrow for the moment) for 1,000 diamonds, and drawing 1,000 stream arrows or diamond symbols
// on a 1920 x 1080 window image.
#include "tides/DiamondTestSupport.h"
#include "tides/NP159.h"
#include "tides/qt/TidalStreamDrawing.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

namespace {

constexpr int kDiamonds = 1000;

// A scratch folder standing in for drive C, removed with everything in it when the object goes.
struct Drive {
    std::string folder;
    Drive()
    {
        folder = (std::filesystem::temp_directory_path() / "quorl-bench-streams").string();
        std::filesystem::create_directories(folder);
        ::setenv("QUORL_DRIVE_C", folder.c_str(), 1);
    }
    ~Drive() { std::filesystem::remove_all(folder); }
};

// 1,000 copies of the built-in diamond spread over a grid, all on one standard port.
struct StreamWorld {
    // Declared first, so the folder and the variable are in place before the other members are
    // made, and removed after they are destroyed.
    Drive drive;
    // The diamonds hold this member's address, so the world must not be moved, and the port is
    // declared before them to outlive them.
    CStandardPort port = tidetest::MakePort();
    CNP159 tides;
    CTidalDiamond diamonds;
    StreamWorld()
    {
        const TidalDiamondDef model = tidetest::Diamond049A();
        for (int i = 0; i < kDiamonds; ++i) {
            auto d = std::make_unique<TidalDiamondDef>(model);
            // Longitude first, in radians. Forty to a row, a tenth of a degree apart: number 41
            // lies at -4.9, 50.1 and the last at -1.1, 52.4.
            d->position = {(-5.0 + (i % 40) * 0.1) * 0.017453292519943, (50.0 + (i / 40) * 0.1) * 0.017453292519943};
            d->standardPort = &port;
            diamonds.diamonds.push_back(std::move(d));
        }
        // Three and a half days either side of high water, so the moments used below fall between
        // the two times.
        tides.springNeapTimes = {tidetest::kHighWater - 302400, tidetest::kHighWater + 302400};
    }
};

void BM_StreamOfEveryDiamond(benchmark::State& state)
{
    StreamWorld world;
    // The clock moves on a minute each pass from 3 hours before high water to 3 hours after, then
    // starts again: 361 different moments.
    std::int64_t t = tidetest::kHighWater - 3 * 3600;
    for (auto _ : state) {
        // Held for the whole pass, not taken for each diamond, and included in the time.
        std::lock_guard lock(world.diamonds.StreamMutex());
        for (auto& d : world.diamonds.diamonds)
            ComputeDiamondStream(t, world.tides, d.get());
        benchmark::DoNotOptimize(world.diamonds.diamonds.back()->currentRate);
        t += 60;
        if (t > tidetest::kHighWater + 3 * 3600)
            t = tidetest::kHighWater - 3 * 3600;
    }
    state.SetItemsProcessed(state.iterations() * kDiamonds);
}
BENCHMARK(BM_StreamOfEveryDiamond)->Unit(benchmark::kMicrosecond);

void BM_DrawDiamonds(benchmark::State& state)
{
    StreamWorld world;
    const bool arrows = state.range(0) == 1;
    world.diamonds.displayMode = arrows ? CTidalDiamond::ModeRealTimeStreams : CTidalDiamond::ModeDiamonds;
    // The streams are worked out once, before the timing, so the loop measures drawing alone.
    for (auto& d : world.diamonds.diamonds)
        ComputeDiamondStream(tidetest::kHighWater - 3 * 3600, world.tides, d.get());
    QImage image(1920, 1080, QImage::Format_RGB32);
    for (auto _ : state) {
        // Each frame starts from white, so no pass draws over the last one's pixels. The fill is
        // part of the time.
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int i = 0; i < kDiamonds; ++i) {
            const TidalDiamondDef& d = *world.diamonds.diamonds[i];
            // Places the same 40 by 25 grid in pixels: the last centre is at 1857, 1028, inside
            // the image.
            const int x = 24 + (i % 40) * 47, y = 20 + (i / 40) * 42;
            if (arrows)
                DrawStreamArrow(painter, x, y, 1.0, d, kStreamArrowRed);
            else
                DrawDiamondSymbol(painter, world.diamonds, x, y, 1.0, d);
        }
        // Ends the painting before the image's bytes are looked at.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kDiamonds);
    state.SetLabel(arrows ? "stream arrows" : "diamond symbols");
}
BENCHMARK(BM_DrawDiamonds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
