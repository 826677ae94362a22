#pragma once

#include <QtGlobal>

// How many times slower this build runs than a Release one, from KESTRELMED_TEST_TIME_FACTOR
// (default 1; the sanitizer build sets it). Waits for something that does happen are multiplied
// by it, so a slow build does not fail them; waits that expect nothing stay as they are.
inline int testTimeFactor() {
    static const int factor = [] {
        bool ok = false;
        const int f = qEnvironmentVariableIntValue("KESTRELMED_TEST_TIME_FACTOR", &ok);
        return ok && f > 0 ? f : 1;
    }();
    return factor;
}

inline int scaledMs(int ms) {
    return ms * testTimeFactor();
}
