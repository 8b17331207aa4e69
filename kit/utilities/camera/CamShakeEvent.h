#pragma once

#include "engine/events/CallbackList.h"

namespace ZUtilities {

// A shake request for every camera rig: power (the largest offset per axis, metres) and duration
// (seconds). Filled and raised in code only, through GlobalCamMan.
using CamShakeEvent = engine::CallbackList<float, float>;

}  // namespace ZUtilities
