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

// The same for benchmarks of widgets and painting: a QApplication, on the offscreen platform
// unless QT_QPA_PLATFORM names another.
#include <QApplication>

#include <cstdlib>

inline int RunBenchmarksWithWidgets(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
