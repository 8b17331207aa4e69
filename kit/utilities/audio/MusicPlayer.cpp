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

const engine::StaticReset reset{[] { MusicPlayer::Instance = nullptr; }};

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

MusicPlayer::MusicPlayer(const MusicPlayer& other)
    : Component(other),
      defaultTrack(other.defaultTrack),
      playOnAwake(other.playOnAwake),
      volumeMultiplier(other.volumeMultiplier) {}

void MusicPlayer::Awake() {
    if (Instance && Instance.Get() != this) return;
    Instance = this;
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::Log::Error("MusicPlayer on '" + GetGameObject()->Name() +
                           "' has no AudioSource on its object.");
    }
    if ((scenes_ = engine::SceneManager::Current()) != nullptr)
        sceneListener_ = scenes_->SceneLoaded.AddListener(this, &MusicPlayer::OnSceneLoaded);
    SetVolume(1.0f);
    if (!playOnAwake) return;
    if (ActiveBuildIndex() != 0) {
        PlayTrack();
    } else {
        waitingForANormalScene = true;
    }
}

void MusicPlayer::OnDestroy() {
    // The scene manager outlives every scene object, so it is still there to be told.
    if (scenes_ != nullptr && scenes_ == engine::SceneManager::Current())
        scenes_->SceneLoaded.RemoveListener(sceneListener_);
    scenes_ = nullptr;
}

int MusicPlayer::ActiveBuildIndex() const {
    const engine::Scene* scene = GetGameObject()->GetRuntime()->ActiveScene();
    return scene != nullptr ? scene->BuildIndex() : -1;
}

void MusicPlayer::OnSceneLoaded(engine::Scene* /*scene*/) {
    if (!waitingForANormalScene || ActiveBuildIndex() == 0) return;
    PlayTrack();
    waitingForANormalScene = false;
}

void MusicPlayer::PlayTrack() {
    if (!audioSource) return;
    audioSource->SetClip(defaultTrack.Get());
    audioSource->Play();
}

float MusicPlayer::Volume() const {
    // A multiplier of 0 mutes the music; reading it must not divide by zero.
    if (!audioSource || volumeMultiplier <= 0.0f) return 0.0f;
    return audioSource->Volume() / volumeMultiplier;
}

void MusicPlayer::SetVolume(float value) {
    if (audioSource) audioSource->SetVolume(volumeMultiplier * value);
}

void MusicPlayer::PlayDefault(float fadeDuration) {
    if (!audioSource) return;
    if (audioSource->IsPlaying()) audioSource->Stop();
    if (fadeDuration > kInstantFade) {
        SetVolume(0.0f);
        PlayTrack();
        StartFade(fadeDuration, 1.0f, false);
        return;
    }
    // A fade still running (a fade-out's stop at its end included) must not undo this.
    StopRoutine(volumeChangingEnum);
    SetVolume(1.0f);
    PlayTrack();
}

void MusicPlayer::Stop(float fadeDuration) {
    if (!audioSource) return;
    if (fadeDuration > kInstantFade) {
        StartFade(fadeDuration, 0.0f, true);
        return;
    }
    // A fade-in still running would raise the volume of the stopped track again.
    StopRoutine(volumeChangingEnum);
    audioSource->Stop();
    SetVolume(0.0f);
}

void MusicPlayer::StartFade(float duration, float target, bool stopAtEnd) {
    StopRoutine(volumeChangingEnum);
    volumeChangingEnum = StartRoutine(Fade(duration, target, stopAtEnd));
}

engine::Routine MusicPlayer::Fade(float duration, float target, bool stopAtEnd) {
    const float start = Volume();
    const float startTime = engine::Time::GameTime();
    while (engine::Time::GameTime() < startTime + duration) {
        const float elapsed = engine::Time::GameTime() - startTime;
        SetVolume(start + (target - start) * (elapsed / duration));
        co_await engine::NextFrame{};
    }
    SetVolume(target);
    if (stopAtEnd && audioSource) audioSource->Stop();
}

}  // namespace ZUtilities
