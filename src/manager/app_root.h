#pragma once

#include <functional>

class QQmlApplicationEngine;

// The entry: flavor first, then the preference store, then the window.
struct AppHooks {
    // Called once the engine has loaded the root window (benchmarks measure from here).
    std::function<void(QQmlApplicationEngine&)> afterLoad;
};

int runMyApp(int argc, char** argv, const AppHooks& hooks = {});
