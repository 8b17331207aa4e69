/*
 * Switches an object between a shown and a hidden scale using two motions that act on the same
 * transform. Awake binds both and applies the starting state at once; Show and Hide then stop the
 * opposite motion before playing their own.
 */
#include "kit/utilities/motions/ScaleMotionControl.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& ScaleMotionControl::typeInfo =
    engine::Reflect<ScaleMotionControl>("ScaleMotionControl")
        .Base<engine::Component>()
        .Field("startVisible", &ScaleMotionControl::startVisible)
        .Field("showMotion", &ScaleMotionControl::showMotion)
        .Field("hideMotion", &ScaleMotionControl::hideMotion)
        .Operation("Show", &ScaleMotionControl::Show)
        .Operation("Hide", &ScaleMotionControl::Hide)
        .Operation("SwitchVisibility", &ScaleMotionControl::SwitchVisibility);

void ScaleMotionControl::Awake() {
    // Both must be bound before the Show or Hide below, because an uninitialised motion refuses to
    // play.
    showMotion.Initialize(this, GetTransform());
    hideMotion.Initialize(this, GetTransform());
    if (startVisible) {
        Show(true);
    } else {
        Hide(true);
    }
}

void ScaleMotionControl::Show(bool immediate) {
    if (!GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(true);
    // A motion's Play cancels only its own routine, so without this both would write the scale
    // each frame.
    if (hideMotion.IsPlaying()) hideMotion.Stop();
    showMotion.Play(immediate);
    isVisible = true;
}

void ScaleMotionControl::Hide(bool immediate) {
    if (showMotion.IsPlaying()) showMotion.Stop();
    hideMotion.Play(immediate);
    // Changes as the motion starts, not when it ends, so SwitchVisibility called midway reverses
    // it. The object itself stays active.
    isVisible = false;
}

void ScaleMotionControl::SwitchVisibility(bool immediate) {
    if (isVisible) {
        Hide(immediate);
    } else {
        Show(immediate);
    }
}

}  // namespace ZUtilities
