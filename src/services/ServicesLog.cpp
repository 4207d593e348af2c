/*
 * Defines the logging category under which the services' warnings are filtered.
 */
#include "ServicesLog.h"

Q_LOGGING_CATEGORY(lcServices, "quorrin.services")
