#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

class ZCameraView;

// A camera move written in the level: asks every camera rig, through GlobalCamMan, to frame one
// view after a delay and over a duration, when the level starts (playOnStart) or when a hook calls
// Play, and raises OnReachedView once the rig stands on it (for the next move, or to hand the
// camera back to the leader's TargetCamera).
class CameraViewCue : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    engine::Ref<ZCameraView> view;
    float delay = 0.0f;
    float duration = 1.0f;
    bool playOnStart = false;

    // --- hooks ---

    engine::Event<> OnReachedView;

    void Start() override;

    // Starts the move; a move of the rig still running is replaced.
    void Play();

private:
    void Reached();
};

}  // namespace ZUtilities
