// arcs_testset ROOT [CHARTS] [SEED]
//
// Writes a synthetic ARCS data set under ROOT (created): "CHARTCAT/CHART.PTR",
// "CHARTCAT/CHART.CAT" and the chart folders under "RASCHTS/", with CHARTS charts (default 20)
// made from SEED (default 1). Every chart has an outline; every fifth has no file set, every
// seventh no header, every third a CHR file, every eleventh only two vertices, and the second
// chart's outline crosses the date line. It also writes "EXPECTED.TXT": one line per chart,
// in catalogue order, of what the load should give:
//
//     number|date|title|noOutline|minLon|minLat|maxLon|maxLat|fileSetComplete
//
// with the extents in degrees to six decimals. Real ARCS data is not available to this
// project; these sets stand in for it.

#include "libs/duzoduzoz/ArcsTestSet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

namespace {

using duzoduzoz::testset::Chart;

// The outline's vertices as the catalogue stores them (whole thousandths of a minute).
double Stored(double degrees)
{
    const double a = std::fabs(degrees);
    const int whole = static_cast<int>(a);
    const double minutes = (a - whole) * 60;
    const int m = static_cast<int>(minutes);
    const long thousandths = std::lround((minutes - m) * 1000);
    const double value = whole + (m + thousandths / 1000.0) / 60.0;
    return degrees < 0 ? -value : value;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: arcs_testset ROOT [CHARTS] [SEED]\n";
        return 2;
    }
    std::string root = argv[1];
    if (root.back() != '/') root += '/';
    const int count = argc > 2 ? std::atoi(argv[2]) : 20;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u;
    if (count < 0 || count > 99999) {
        std::cerr << "arcs_testset: CHARTS must be 0 to 99999\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec) {
        std::cerr << "arcs_testset: cannot create " << root << ": " << ec.message() << "\n";
        return 1;
    }

    std::mt19937 random(seed);
    std::uniform_real_distribution<double> lat(-70, 70), lon(-175, 175);
    std::uniform_int_distribution<int> day(1, 28), month(1, 12), year(1995, 2025), panels(0, 3);
    std::vector<Chart> charts;
    std::ofstream expected(root + "EXPECTED.TXT", std::ios::binary | std::ios::trunc);
    for (int i = 0; i < count; ++i) {
        Chart c;
        c.number = std::to_string(1000 + i * 7);
        char date[16];
        std::snprintf(date, sizeof date, "%02d%02d%04d", day(random), month(random), year(random));
        c.date = date;
        c.title = "SYNTHETIC CHART " + c.number;
        c.panels = panels(random);
        c.header = i % 7 != 6;
        c.fileSet = i % 5 != 4;
        c.chr = i % 3 == 0;
        const double la = lat(random), lo = lon(random);
        if (i == 1) {
            c.outline = {{la, 179.5}, {la, 180.0}, {la, -179.5}, {la + 0.5, -179.5}, {la + 0.5, -180.0}, {la + 0.5, 179.5}};
        } else {
            const int vertices = i % 11 == 10 ? 2 : 4;
            for (int v = 0; v < vertices; ++v) c.outline.emplace_back(la + 0.25 * (v / 2), lo + 0.375 * ((v + 1) / 2 % 2));
        }
        const bool noOutline = c.outline.size() < 3;
        double minLon = 0, minLat = 0, maxLon = 0, maxLat = 0;
        if (!noOutline) {
            minLon = minLat = 1e9;
            maxLon = maxLat = -1e9;
            double shift = 0, previous = 0;
            for (std::size_t k = 0; k < c.outline.size(); ++k) {
                const double y = Stored(c.outline[k].first), x = Stored(c.outline[k].second);
                if (k > 0 && previous == 180.0 && x < 0) shift = 360;
                if (k > 0 && previous == -180.0 && x > 0) shift = 0;
                previous = x;
                minLat = std::min(minLat, y);
                maxLat = std::max(maxLat, y);
                minLon = std::min(minLon, x + shift);
                maxLon = std::max(maxLon, x + shift);
            }
        }
        // A complete set needs the header, the file set and the CHR file.
        const bool complete = c.header && c.fileSet && c.chr;
        char line[256];
        std::snprintf(line, sizeof line, "%s|%s|%s|%d|%.6f|%.6f|%.6f|%.6f|%d\n", c.number.c_str(), c.date.c_str(),
                      c.title.c_str(), noOutline ? 1 : 0, minLon, minLat, maxLon, maxLat, complete ? 1 : 0);
        expected << line;
        charts.push_back(std::move(c));
    }
    duzoduzoz::testset::ArcsSetWriter{root}.Write(charts);
    return expected ? 0 : 1;
}
