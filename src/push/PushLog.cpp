#include "PushLog.h"

Q_LOGGING_CATEGORY(lcPush, "quorrin.push")
