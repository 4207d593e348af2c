#include "AdsLog.h"

Q_LOGGING_CATEGORY(lcAds, "quorrin.ads")
