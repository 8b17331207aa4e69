/*
 * Plays one default track on the audio source of its object, at once or with a fade. Awake claims
 * the shared instance and either starts the track or leaves that to the scene listener, when the
 * active scene is the one with build index 0. Volumes here are relative: SetVolume multiplies by
 * volumeMultiplier and Volume divides by it again, so fades run between 0 and 1 whatever the
 * multiplier. At most one fade is kept running, through the handle volumeChangingEnum.
 */
#include "kit/utilities/audio/MusicPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scenes/SceneManager.h"

namespace ZUtilities {
namespace {

// Awake gives way to another player found in Instance, so a stale one must not stay there.
const engine::StaticReset musicPlayerReset{[] { MusicPlayer::Instance = nullptr; }};

// Fades this short or shorter happen at once.
constexpr float kInstantFade = 0.001f;

}  // namespace

const engine::TypeInfo& MusicPlayer::typeInfo = engine::Reflect<MusicPlayer>("MusicPlayer")
                                                    .Base<engine::Component>()
                                                    .Field("defaultTrack", &MusicPlayer::defaultTrack)
                                                    .Field("playOnAwake", &MusicPlayer::playOnAwake)
                                                    .Field("volumeMultiplier", &MusicPlayer::volumeMultiplier)
                                                    .Operation("PlayDefault", &MusicPlayer::PlayDefault)
                                                    .Operation("Stop", &MusicPlayer::Stop);

void MusicPlayer::Awake() {
    // A later player leaves here without an audio source or a scene listener of its own.
    if (Instance && Instance.Get() != this) return;
    Instance = this;
    running_->audioSource = GetComponent<engine::AudioSource>();
    if (!running_->audioSource) {
        engine::Log::Error("MusicPlayer on '" + GetGameObject()->Name() +
                           "' has no AudioSource on its object.");
    }
    if ((running_->scenes_ = engine::SceneManager::Current()) != nullptr)
        running_->sceneListener_ =
            running_->scenes_->SceneLoaded.AddListener(this, &MusicPlayer::OnSceneLoaded);
    SetVolume(1.0f);
    if (!playOnAwake) return;
    // With no active scene the index is -1, which is not 0, so the track starts right away.
    if (ActiveBuildIndex() != 0) {
        PlayTrack();
    } else {
        running_->waitingForANormalScene = true;
    }
}

void MusicPlayer::OnDestroy() {
    // The scene manager outlives every scene object, so it is still there to be told.
    if (running_->scenes_ != nullptr && running_->scenes_ == engine::SceneManager::Current())
        running_->scenes_->SceneLoaded.RemoveListener(running_->sceneListener_);
    running_->scenes_ = nullptr;
}

int MusicPlayer::ActiveBuildIndex() const {
    const engine::Scene* scene = GetGameObject()->GetRuntime()->ActiveScene();
    return scene != nullptr ? scene->BuildIndex() : -1;
}

// Called for each loaded scene but acts once: the flag is cleared after the track starts, so later
// scene changes do not restart the music.
void MusicPlayer::OnSceneLoaded(engine::Scene* /*scene*/) {
    if (!running_->waitingForANormalScene || ActiveBuildIndex() == 0) return;
    PlayTrack();
    running_->waitingForANormalScene = false;
}

void MusicPlayer::PlayTrack() {
    if (!running_->audioSource) return;
    running_->audioSource->SetClip(defaultTrack.Get());
    running_->audioSource->Play();
}

float MusicPlayer::Volume() const {
    // A multiplier of 0 mutes the music; reading it must not divide by zero.
    if (!running_->audioSource || volumeMultiplier <= 0.0f) return 0.0f;
    return running_->audioSource->Volume() / volumeMultiplier;
}

void MusicPlayer::SetVolume(float value) {
    if (running_->audioSource) running_->audioSource->SetVolume(volumeMultiplier * value);
}

void MusicPlayer::PlayDefault(float fadeDuration) {
    if (!running_->audioSource) return;
    if (running_->audioSource->IsPlaying()) running_->audioSource->Stop();
    if (fadeDuration > kInstantFade) {
        // Silence comes before Play so the track is not heard at its old volume, and so the fade,
        // which starts from the current volume, rises from 0.
        SetVolume(0.0f);
        PlayTrack();
        StartFade(fadeDuration, 1.0f, false);
        return;
    }
    // A fade still running (a fade-out's stop at its end included) must not undo this.
    StopRoutine(running_->volumeChangingEnum);
    SetVolume(1.0f);
    PlayTrack();
}

void MusicPlayer::Stop(float fadeDuration) {
    if (!running_->audioSource) return;
    if (fadeDuration > kInstantFade) {
        // The track plays on during the fade; the routine itself stops the source at the end.
        StartFade(fadeDuration, 0.0f, true);
        return;
    }
    // A fade-in still running would raise the volume of the stopped track again.
    StopRoutine(running_->volumeChangingEnum);
    running_->audioSource->Stop();
    SetVolume(0.0f);
}

// The old fade has to go first, or two routines would write the volume in turn and an earlier
// fade-out could stop the source.
void MusicPlayer::StartFade(float duration, float target, bool stopAtEnd) {
    StopRoutine(running_->volumeChangingEnum);
    running_->volumeChangingEnum = StartRoutine(Fade(duration, target, stopAtEnd));
}

// Starts from the volume found when it begins, so it takes over from a broken-off fade without a
// jump. Both callers pass a duration above kInstantFade, so the division is sound.
engine::Routine MusicPlayer::Fade(float duration, float target, bool stopAtEnd) {
    const float start = Volume();
    const float startTime = engine::Time::GameTime();
    while (engine::Time::GameTime() < startTime + duration) {
        const float elapsed = engine::Time::GameTime() - startTime;
        // Going from 1 to 0 over 2 seconds, 0.5 seconds in gives 1 + (0 - 1) * 0.25 = 0.75; with a
        // multiplier of 0.5 the source gets 0.375.
        SetVolume(start + (target - start) * (elapsed / duration));
        co_await engine::NextFrame{};
    }
    // The last step in the loop falls short of the target, so the exact value is set here.
    SetVolume(target);
    if (stopAtEnd && running_->audioSource) running_->audioSource->Stop();
}

}  // namespace ZUtilities
