#pragma once

// The body of main() for benchmarks that draw with Qt: the offscreen
// platform, so that no display is needed, and one QGuiApplication, which
// fonts need.

#include <benchmark/benchmark.h>

#include <QGuiApplication>

inline int RunOffscreenBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
