#include "StateLog.h"

Q_LOGGING_CATEGORY(lcState, "quorrin.state")
