#pragma once

#include <QGuiApplication>

namespace tolva {

// Fonts need a QGuiApplication; the first test that asks creates one,
// offscreen unless the environment chose a platform, for the rest of the run.
inline void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "gfx_qt_tests";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

}  // namespace tolva
