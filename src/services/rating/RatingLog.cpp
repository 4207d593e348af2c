/*
 * Defines the logging category under which the rating code writes.
 */
#include "RatingLog.h"

Q_LOGGING_CATEGORY(lcRating, "quorrin.rating")
