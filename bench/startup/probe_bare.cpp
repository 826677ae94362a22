/*
 * Opens a minimal Qt Quick window holding one text as the baseline for the client, reports its
 * first frame and leaves the event loop.
 */
#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include "first_frame.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(
        "import QtQuick\nWindow { width: 1280; height: 800; visible: true; "
        "Text { anchors.centerIn: parent; text: \"hello\" } }");
    if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0)))
        reportFirstFrameAndQuit(window);
    return app.exec();
}
