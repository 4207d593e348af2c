/*
 * Defines the logging category under which the PostgreSQL connection reports.
 */
#include "StorageLog.h"

Q_LOGGING_CATEGORY(lcStorage, "quorrin.server.storage")
