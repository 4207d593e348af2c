/*
 * Defines the logging category whose name filter rules can match.
 */
#include "PromotionLog.h"

Q_LOGGING_CATEGORY(lcPromotion, "quorrin.promotion")
