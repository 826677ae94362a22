/*
 * Defines the logging categories the header declares; their names share the "kestrelmed." prefix,
 * so one filter rule can match them together.
 */
#include "util/log.h"

Q_LOGGING_CATEGORY(lcApp, "kestrelmed.app")
Q_LOGGING_CATEGORY(lcNet, "kestrelmed.net")
Q_LOGGING_CATEGORY(lcStorage, "kestrelmed.storage")
Q_LOGGING_CATEGORY(lcModel, "kestrelmed.model")
Q_LOGGING_CATEGORY(lcSocket, "kestrelmed.socket")
Q_LOGGING_CATEGORY(lcUi, "kestrelmed.ui")
