#pragma once

#include "engine/events/Event.h"

#include <memory>

class FloatAnimationData;

// The hook that carries one animation request. The request is shared rather than passed by
// reference: an animator keeps it for the seconds its animation runs and calls its callbacks at
// the end, long after the sender's call has returned. Listeners take
// `const std::shared_ptr<FloatAnimationData>&` and find the exact request class with
// dynamic_cast or typeid.
using FloatAnimationEvent = engine::Event<std::shared_ptr<FloatAnimationData>>;
