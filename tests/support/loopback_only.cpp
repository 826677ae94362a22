// Linked into every test: until a test points the client at its own server, every address
// the client would use is a closed loopback port, so no test ever reaches outside this
// machine (the production host included).
#include <QCoreApplication>

#include "config/build_config.h"

static void pointClientAtLoopback() {
    BuildConfig::instance().setBaseUrlOverride(QStringLiteral("http://127.0.0.1:9/api"));
}
Q_CONSTRUCTOR_FUNCTION(pointClientAtLoopback)
