#include "HttpLog.h"

// Each request's line is a debug message, shown when asked for
// (QT_LOGGING_RULES="quorrin.server.http.debug=true").
Q_LOGGING_CATEGORY(lcHttp, "quorrin.server.http", QtInfoMsg)
