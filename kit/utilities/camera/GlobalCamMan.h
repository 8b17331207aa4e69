#pragma once

#include "engine/events/Callback.h"
#include "kit/utilities/camera/CamChangeViewEvent.h"
#include "kit/utilities/camera/CamFlashEvent.h"
#include "kit/utilities/camera/CamShakeEvent.h"
#include "kit/utilities/camera/FlashData.h"

#include <memory>

namespace ZUtilities {

class ZCameraView;

// The hub that carries view changes, shakes and flashes to every camera rig (ZCamera) at once,
// so gameplay code needs no reference to the camera. Never instantiated. The events are made by
// the first Initialize of a run and emptied (back to not initialised) when the runtime shuts
// down, so no camera of one run is ever called in the next.
class GlobalCamMan {
public:
    using FlashData = ZUtilities::FlashData;

    GlobalCamMan() = delete;

    // None until Initialize.
    static inline std::unique_ptr<CamChangeViewEvent> OnChangeView;
    static inline std::unique_ptr<CamShakeEvent> OnShake;
    static inline std::unique_ptr<CamFlashEvent> OnFlash;
    static inline bool initialized = false;

    // Makes the three events; later calls do nothing.
    static void Initialize();

    // Each request reaches every listening camera; before Initialize, or with no camera
    // listening, nothing happens.
    static void ChangeView(ZCameraView* view, float delay, float duration, engine::Callback<> onReachedView);
    static void Shake(float power, float duration);
    static void Flash(const FlashData& data);
};

}  // namespace ZUtilities
