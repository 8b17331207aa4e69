#pragma once

#include "engine/events/StaticCallbackList.h"

#include <string>

// Told of every block destroyed in play, with the block's id.
using BlockAnalyticsEvent = engine::StaticCallbackList<std::string>;
