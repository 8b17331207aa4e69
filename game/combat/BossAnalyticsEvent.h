#pragma once

#include "engine/events/StaticCallbackList.h"

#include <string>

// Told of every boss beaten in play, with the boss's id.
using BossAnalyticsEvent = engine::StaticCallbackList<std::string>;
