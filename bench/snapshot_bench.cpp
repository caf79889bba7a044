// A screen snapshot of a 1920 x 1080 chart display: reduction to the 256-colour table, RLE8
// encoding, and packing the bitmap into the day's archive.

#include "foundation/GZip.h"
#include "foundation/Rle8Bitmap.h"
#include "foundation/SystemPalette.h"
#include "foundation/Zipper.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A chart-like screen: flat sea and land areas, grey panes, thin lines and some text noise.
std::vector<std::uint32_t> ScreenPixels()
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    // The fixed seed gives the same noise on every call, so the three benchmarks work on one
    // identical picture and their figures compare from run to run.
    std::mt19937 random(3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Left of column 300 lies the grey pane; the rest is cut into blocks of 200 by 150
            // pixels coloured by diagonal. At x = 400, y = 150 the sum is 2 + 1 = 3, which leaves
            // 0 and takes the second colour.
            std::uint32_t p = x < 300 ? 0xFFF0F0F0 : ((x / 200 + y / 150) % 3 ? 0xFFC8E6FA : 0xFFF5DCA0);
            if (y % 97 == 0 || x % 173 == 0)
                p = 0xFF202020;
            // Tested last, so noise overwrites the lines. A number is drawn only inside the pane's
            // text rows, and a changed order of these conditions would change the picture.
            if (x < 300 && y % 20 < 10 && random() % 3 == 0)
                p = 0xFF000000;
            pixels[static_cast<std::size_t>(y) * kWidth + x] = p;
        }
    }
    return pixels;
}

void BM_ReduceToSystemPalette(benchmark::State& state)
{
    const auto pixels = ScreenPixels();
    // Sized before the loop, one byte a pixel, so its allocation stays out of the time.
    std::vector<std::uint8_t> indexes(pixels.size());
    for (auto _ : state)
        ReduceToSystemPalette(pixels, indexes);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size()));
}
BENCHMARK(BM_ReduceToSystemPalette)->Unit(benchmark::kMillisecond);

void BM_EncodeRle8(benchmark::State& state)
{
    const auto pixels = ScreenPixels();
    std::vector<std::uint8_t> indexes(pixels.size());
    ReduceToSystemPalette(pixels, indexes);
    std::size_t encoded = 0;
    for (auto _ : state)
        encoded = EncodeRle8(indexes, kWidth, kHeight, kWidth).size();
    state.counters["encoded_bytes"] = static_cast<double>(encoded);
    // Throughput counts the indexes going in, 2,073,600 bytes a pass, not the encoded size.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(indexes.size()));
}
BENCHMARK(BM_EncodeRle8)->Unit(benchmark::kMillisecond);

void BM_ZipSnapshot(benchmark::State& state)
{
    const auto pixels = ScreenPixels();
    std::vector<std::uint8_t> indexes(pixels.size());
    ReduceToSystemPalette(pixels, indexes);
    const DibImageDef image = MakeRle8Bitmap(indexes, kWidth, kHeight, kWidth, SystemPalette());
    const auto folder = std::filesystem::temp_directory_path() / "quorl-snapshot-bench";
    std::filesystem::create_directories(folder);
    const std::string bmp = (folder / "snap.BMP").string();
    // The bitmap is made and written once, ahead of the clock.
    if (WriteBitmapFile(&image, bmp) != BITMAP_WRITTEN) {
        state.SkipWithError("the bitmap cannot be written");
        return;
    }
    for (auto _ : state) {
        // Opening, adding and closing the archive are all timed.
        CZipper zipper((folder / "day.zip").string());
        benchmark::DoNotOptimize(zipper.AddFileToZip(bmp));
        zipper.CloseZip();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ZipSnapshot)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
