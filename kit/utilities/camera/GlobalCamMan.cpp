/*
 * Forwards each camera request to one of three static events. Initialize makes them and the reset
 * releases them. The null tests drop a request raised outside that span; it is not queued for
 * later.
 */
#include "kit/utilities/camera/GlobalCamMan.h"

#include "engine/core/StaticState.h"

namespace ZUtilities {
namespace {

const engine::StaticReset globalCamManReset{[] {
    GlobalCamMan::OnChangeView.reset();
    GlobalCamMan::OnShake.reset();
    GlobalCamMan::OnFlash.reset();
    // Must be cleared along with the events: left true, it would make the next Initialize return
    // early without making new ones.
    GlobalCamMan::initialized = false;
}};

}  // namespace

void GlobalCamMan::Initialize() {
    if (initialized) return;
    OnChangeView = std::make_unique<CamChangeViewEvent>();
    OnShake = std::make_unique<CamShakeEvent>();
    OnFlash = std::make_unique<CamFlashEvent>();
    initialized = true;
}

void GlobalCamMan::ChangeView(ZCameraView* view, float delay, float duration,
                              engine::Callback<> onReachedView) {
    if (OnChangeView) OnChangeView->Invoke(view, delay, duration, onReachedView);
}

void GlobalCamMan::Shake(float power, float duration) {
    if (OnShake) OnShake->Invoke(power, duration);
}

void GlobalCamMan::Flash(const FlashData& data) {
    if (OnFlash) OnFlash->Invoke(data);
}

}  // namespace ZUtilities
