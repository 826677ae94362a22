#pragma once

#include <functional>

class QQmlApplicationEngine;
class QQmlEngine;

// The entry: flavor first, then the preference store, then the window.
struct AppHooks {
    // Called once the engine has loaded the root window (benchmarks measure from here).
    std::function<void(QQmlApplicationEngine&)> afterLoad;
};

// What every engine of ours needs before loading QML: import path, image providers,
// the network access used by images.
void installEngineSupport(QQmlEngine& engine);

// Qt's own texts (the file dialog, standard buttons) in Chinese, as the rest of the interface
// is, whatever the system's language. False when the translations are not installed.
bool installQtTranslations();

int runMyApp(int argc, char** argv, const AppHooks& hooks = {});
