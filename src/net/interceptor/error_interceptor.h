#pragma once

#include "net/interceptor/interceptor.h"

// Kept in the chain as the place for transport-level error handling; it changes nothing.
class ErrorInterceptor : public Interceptor {};
