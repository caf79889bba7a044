#pragma once
// The main of a benchmark program that needs a Qt application object (events, sockets,
// serial ports): makes one, then runs the registered benchmarks.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

inline int RunBenchmarksWithQt(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
