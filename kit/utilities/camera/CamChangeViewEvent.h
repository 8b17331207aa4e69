#pragma once

#include "engine/events/Callback.h"
#include "engine/events/CallbackList.h"

namespace ZUtilities {

class ZCameraView;

// A view change for every camera rig: the view to frame, the delay and the duration of the move
// (seconds), and what to call once a camera has reached the view (once per camera). Filled and
// raised in code only, through GlobalCamMan; the view pointer is good for the raise only.
using CamChangeViewEvent = engine::CallbackList<ZCameraView*, float, float, engine::Callback<>>;

}  // namespace ZUtilities
