#include "ServerLog.h"

Q_LOGGING_CATEGORY(lcServer, "quorrin.server.main", QtInfoMsg)
