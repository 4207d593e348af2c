/*
 * Defines the logging category that platform code passes to Qt's logging macros.
 */
#include "PlatformLog.h"

Q_LOGGING_CATEGORY(lcPlatform, "quorrin.platform")
