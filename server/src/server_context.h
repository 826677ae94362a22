#pragma once

#include "core/options.h"

#include <QString>

#include <functional>

class ServerClock;
class Database;
class Sessions;
class CaptchaService;
class SmsCodes;
class StompBroker;
class Notifier;
class FileStore;
class LoginThrottle;

// What tests switch on (through test control) to reach the client's failure paths; all off
// again after a reset.
struct TestSwitches {
    bool recognitionFails = false;  // identity-card recognition answers a failure
};

// The services a route may use; owned by PlatformServer, shared by reference.
struct ServerContext {
    ServerOptions options;
    TestSwitches switches;
    ServerClock* clock = nullptr;
    Database* db = nullptr;
    Sessions* sessions = nullptr;
    CaptchaService* captchas = nullptr;
    SmsCodes* sms = nullptr;
    StompBroker* broker = nullptr;
    Notifier* notifier = nullptr;
    FileStore* files = nullptr;
    LoginThrottle* loginThrottle = nullptr;
    QString origin;  // "http://127.0.0.1:PORT", for addresses the server hands out
    std::function<void()> reseed;
};
