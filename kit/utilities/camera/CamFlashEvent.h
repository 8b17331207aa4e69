#pragma once

#include "engine/events/CallbackList.h"
#include "kit/utilities/camera/FlashData.h"

namespace ZUtilities {

// A flash request for every camera rig. Filled and raised in code only, through GlobalCamMan.
using CamFlashEvent = engine::CallbackList<FlashData>;

}  // namespace ZUtilities
