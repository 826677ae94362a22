#pragma once

#include <QString>

struct ServerOptions {
    quint16 port = 8080;
    QString dbPath;
    bool reset = false;
    QString fixedSmsCode;  // empty: random codes
    bool testControl = false;
    int heartBeatMs = 5000;            // what the broker offers both ways
    bool echoSmsCodes = true;          // print "sent" codes on stdout for demos
    qint64 idleTimeoutMs = 30 * 1000;  // an HTTP connection silent this long is closed
    int maxConnectionsPerAddress = 256;
    int autoLoginDays = 30;  // automatic login ends this long after the device's last SMS sign-in
    int generateCases = 0;   // further in-mediation cases added at start, for list benchmarks
};
