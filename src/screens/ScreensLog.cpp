/*
 * Defines the logging category under which warnings from the screens can be filtered together.
 */
#include "ScreensLog.h"

Q_LOGGING_CATEGORY(lcScreens, "quorrin.screens")
