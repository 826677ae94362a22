#pragma once

#include <QCoreApplication>
#include <QQuickWindow>
#include <cstdio>
#include <ctime>

// Prints the monotonic clock at the first frame and quits; the driver compares it with
// the moment it spawned the process (the same clock across processes).
inline void reportFirstFrameAndQuit(QQuickWindow* window) {
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            timespec ts;
            clock_gettime(CLOCK_MONOTONIC, &ts);
            std::printf("first-frame-ns %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
}
