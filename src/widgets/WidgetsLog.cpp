#include "WidgetsLog.h"

Q_LOGGING_CATEGORY(lcWidgets, "quorrin.widgets")
