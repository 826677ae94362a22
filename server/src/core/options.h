#pragma once

#include <QString>

struct ServerOptions {
    quint16 port = 8080;
    QString dbPath;
    bool reset = false;
    QString fixedSmsCode;  // empty: random codes
    bool testControl = false;
    int heartBeatMs = 5000;    // what the broker offers both ways
    bool echoSmsCodes = true;  // print "sent" codes on stdout for demos
};
