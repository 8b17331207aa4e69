/*
 * Runs tweens as routines and keeps each in a map by its address until its completed or terminated
 * event erases it.
 */
#include "kit/utilities/tweens/ZTweenPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"

namespace ZUtilities::ZTweeners {

const engine::TypeInfo& ZTweenPlayer::typeInfo =
    engine::Reflect<ZTweenPlayer>("ZTweenPlayer").Base<engine::Component>();

void ZTweenPlayer::Awake() { GetGameObject()->GetRuntime()->KeepAcrossLoads(GetGameObject()); }

void ZTweenPlayer::PlayTween(const std::shared_ptr<ZTween>& tween) {
    if (!tween) return;
    if (runningTweens.contains(tween.get())) {
        engine::Log::Error("ZTweenPlayer: this tween is already playing; a tween plays once.");
        return;
    }
    const ZTween* key = tween.get();
    // Entered before the routine starts, so a tween that ends inside StartRoutine has an entry to
    // erase.
    runningTweens[key] = Running{tween, {}};
    engine::Ref<ZTweenPlayer> self(this);
    // Captures the bare key: a shared pointer here would make the tween own itself through its
    // event.
    tween->onCompleted.AddListener([self, key] {
        if (self) self->runningTweens.erase(key);
    });
    tween->onTerminated.AddListener([self, key] {
        if (!self) return;
        const auto found = self->runningTweens.find(key);
        // A tween that has already completed has no entry, so terminating it does nothing here.
        if (found == self->runningTweens.end()) return;
        self->StopRoutine(found->second.routine);
        self->runningTweens.erase(found);
    });
    const engine::RoutineHandle routine = StartRoutine(ZTween::Tweening(tween));
    // Looked up again because a listener may have erased the entry meanwhile.
    const auto found = runningTweens.find(key);
    if (found != runningTweens.end()) found->second.routine = routine;
}

}  // namespace ZUtilities::ZTweeners
