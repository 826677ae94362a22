/*
 * Runs the real client through runMyApp, with a hook after loading that makes its first root
 * window report its first frame and quit.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <QQmlApplicationEngine>

#include "first_frame.h"
#include "manager/app_root.h"

Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

int main(int argc, char** argv) {
    AppHooks hooks;
    hooks.afterLoad = [](QQmlApplicationEngine& engine) {
        if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0)))
            reportFirstFrameAndQuit(window);
    };
    return runMyApp(argc, argv, hooks);
}
