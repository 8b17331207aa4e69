#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerToken.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace ZUtilities {

// Plays the one background track, with fades, on the audio source of its object. A game that
// starts in a splash scene (build index 0) stays silent until the first other scene is loaded.
class MusicPlayer : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The first player made; a later one stays inert. None after the runtime shuts down.
    static inline engine::Ref<MusicPlayer> Instance;

    // --- settings ---

    // The background track.
    engine::Ref<engine::AudioClip> defaultTrack;
    // Start the track when created.
    bool playOnAwake = true;
    // Audio source volume = volumeMultiplier x Volume.
    float volumeMultiplier = 1.0f;

    void Awake() override;
    void OnDestroy() override;

    // Plays the track from its start; with a fade longer than 0.001 s it rises from silence.
    void PlayDefault(float fadeDuration);
    // Stops the track; with a fade longer than 0.001 s it falls to silence first.
    void Stop(float fadeDuration);

    // The logical volume, 0..1 (the audio source's volume / volumeMultiplier).
    float Volume() const;
    void SetVolume(float value);

    bool WaitingForANormalScene() const { return running_->waitingForANormalScene; }
    bool IsFading() const { return running_->volumeChangingEnum.IsRunning(); }
    engine::AudioSource* Source() const { return running_->audioSource.Get(); }

private:
    void OnSceneLoaded(engine::Scene* scene);
    int ActiveBuildIndex() const;
    void PlayTrack();
    void StartFade(float duration, float target, bool stopAtEnd);
    engine::Routine Fade(float duration, float target, bool stopAtEnd);

    // --- state ---
    // A copy listens to nothing until it wakes.
    struct Running {
        engine::Ref<engine::AudioSource> audioSource;
        engine::RoutineHandle volumeChangingEnum;
        bool waitingForANormalScene = false;
        engine::SceneManager* scenes_ = nullptr;  // whose SceneLoaded we listen to
        engine::ListenerToken sceneListener_;
    };
    engine::NotCopied<Running> running_;
};

}  // namespace ZUtilities
