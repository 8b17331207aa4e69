/*
 * Turns a Play call into a view change request that GlobalCamMan passes to the camera rigs, and
 * turns their answer into OnReachedView. Play does not wait for the move; the answer arrives
 * through the callback. The cue keeps no record of a move under way.
 */
#include "kit/utilities/camera/CameraViewCue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "kit/utilities/camera/GlobalCamMan.h"
#include "kit/utilities/camera/ZCameraView.h"

namespace ZUtilities {

const engine::TypeInfo& CameraViewCue::typeInfo = engine::Reflect<CameraViewCue>("CameraViewCue")
                                                      .Base<engine::Component>()
                                                      .Field("view", &CameraViewCue::view)
                                                      .Field("delay", &CameraViewCue::delay)
                                                      .Field("duration", &CameraViewCue::duration)
                                                      .Field("playOnStart", &CameraViewCue::playOnStart)
                                                      .Field("OnReachedView", &CameraViewCue::OnReachedView)
                                                      .Operation("Play", &CameraViewCue::Play);

// GlobalCamMan drops a request raised before it is initialised or before a rig listens, so with
// playOnStart the rigs must be listening by now.
void CameraViewCue::Start() {
    if (playOnStart) Play();
}

void CameraViewCue::Play() {
    if (!view) {
        engine::Log::Error("CameraViewCue on '" + GetGameObject()->Name() + "' has no view to frame.");
        return;
    }
    // The rig outlives nothing of the level, but a cue may go before its move ends.
    engine::Ref<CameraViewCue> self(this);
    // The callback runs once per camera, so two rigs reaching the view raise OnReachedView twice
    // for one Play.
    GlobalCamMan::ChangeView(view.Get(), delay, duration, [self] {
        if (CameraViewCue* cue = self.Get()) cue->Reached();
    });
}

void CameraViewCue::Reached() { OnReachedView.Invoke(); }

}  // namespace ZUtilities
