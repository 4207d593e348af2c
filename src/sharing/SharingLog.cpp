/*
 * Defines the logging category under which sharing messages are written and filtered.
 */
#include "SharingLog.h"

Q_LOGGING_CATEGORY(lcSharing, "quorrin.sharing")
