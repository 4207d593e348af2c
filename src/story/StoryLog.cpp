#include "StoryLog.h"

Q_LOGGING_CATEGORY(lcStory, "quorrin.story")
