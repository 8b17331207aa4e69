/*
 * Hands each sound effect to the next live source in a rotating list and gives the caller a
 * reference holding source, clip and id. The other PlayClip and PlayRandomClip overloads end in
 * the PlayClip that takes plain numbers, which picks the source, issues the id and moves curAS on.
 * A reference works by asking its source whether that id is still current, so nothing has to
 * update it when its sound is cut off.
 */
#include "kit/utilities/audio/SFXPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace ZUtilities {
namespace {

const engine::StaticReset sfxPlayerReset{[] { SFXPlayer::Instance = nullptr; }};

// A simple play marks its source with an id no reference holds, so that the reference to the
// sound it cut off stops claiming the source.
constexpr int kUnreferencedID = -1;

}  // namespace

const engine::TypeInfo& SFXPlayer::typeInfo = engine::Reflect<SFXPlayer>("SFXPlayer")
                                                  .Base<engine::Component>()
                                                  .Field("sources", &SFXPlayer::sources)
                                                  .Field("dontDestroyOnLoad", &SFXPlayer::dontDestroyOnLoad)
                                                  .Hook("OnMuteStateChanged", &SFXPlayer::OnMuteStateChanged)
                                                  .Operation("PlayClipSimple", &SFXPlayer::PlayClipSimple)
                                                  .Operation("Mute", &SFXPlayer::Mute);

bool SFXPlayer::SFXRef::Stop() const { return Source ? Source->StopSFXByID(SFXID) : false; }

bool SFXPlayer::SFXRef::IsPlaying() const { return Source ? Source->IsSFXPlayingByID(SFXID) : false; }

void SFXPlayer::Awake() {
    // A player that loses the claim must leave here, or the duplicate would also be kept across
    // loads.
    if (!engine::ClaimInstance(Instance, *this)) return;
    if (dontDestroyOnLoad) engine::KeepObjectAcrossLoads(*this);
}

SFXSource* SFXPlayer::CurrentSource() {
    const int count = static_cast<int>(sources.size());
    if (curAS < 0 || curAS >= count) curAS = 0;
    // A destroyed source is passed over, so the others keep playing.
    for (int tried = 0; tried < count; ++tried, Advance()) {
        // Returns without advancing, so curAS still names the source handed out; the caller calls
        // Advance after using it.
        if (SFXSource* source = sources[static_cast<std::size_t>(curAS)].Get()) return source;
    }
    engine::Log::Error("SFXPlayer on '" + GetGameObject()->Name() + "' has no sources to play on.");
    return nullptr;
}

// Divides by the list size, so the list must not be empty; CurrentSource has seen at least one
// entry before each call.
void SFXPlayer::Advance() { curAS = (curAS + 1) % static_cast<int>(sources.size()); }

std::optional<SFXPlayer::SFXRef> SFXPlayer::PlayClip(engine::AudioClip* clip, float volume, float pitch) {
    if (clip == nullptr) return std::nullopt;
    SFXSource* source = CurrentSource();
    if (source == nullptr) return std::nullopt;
    // With lastID starting at -1, the first play gets 0 and the second 1, neither of which matches
    // kUnreferencedID.
    const int id = lastID + 1;
    source->Play(id, clip, volume, pitch);
    Advance();
    lastID = id;
    return SFXRef(source, clip, id);
}

std::optional<SFXPlayer::SFXRef> SFXPlayer::PlayClip(engine::AudioClip* clip, const FloatRange& volume,
                                                     const FloatRange& pitch) {
    // Drawn in separate statements because C++ leaves the evaluation order of function arguments
    // open; this keeps volume before pitch.
    const float v = volume.GetRandomValue();
    const float p = pitch.GetRandomValue();
    return PlayClip(clip, v, p);
}

std::optional<SFXPlayer::SFXRef> SFXPlayer::PlayClip(const SFXAudioClip& sfxAudioClip) {
    // Leaves before the draws, so a record without a clip uses up no random values.
    if (!sfxAudioClip.Clip) return std::nullopt;
    return PlayClip(sfxAudioClip.Clip.Get(), sfxAudioClip.VolumeRange, sfxAudioClip.PitchRange);
}

std::optional<SFXPlayer::SFXRef> SFXPlayer::PlayRandomClip(
    const std::vector<engine::Ref<engine::AudioClip>>& clips, float volume, float pitch) {
    if (clips.empty()) return std::nullopt;
    // Relies on Range leaving out its upper bound: for three clips the index must be 0, 1 or 2. A
    // null entry drawn here ends at PlayClip's null test and plays nothing.
    const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
    return PlayClip(clips[static_cast<std::size_t>(index)].Get(), volume, pitch);
}

std::optional<SFXPlayer::SFXRef> SFXPlayer::PlayRandomClip(
    const std::vector<engine::Ref<engine::AudioClip>>& clips, const FloatRange& volume,
    const FloatRange& pitch) {
    if (clips.empty()) return std::nullopt;
    const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
    return PlayClip(clips[static_cast<std::size_t>(index)].Get(), volume, pitch);
}

void SFXPlayer::PlayClipSimple(engine::AudioClip* clip) {
    if (clip == nullptr) return;
    SFXSource* source = CurrentSource();
    if (source == nullptr) return;
    source->Play(kUnreferencedID, clip, 1.0f, 1.0f);
    Advance();
}

void SFXPlayer::Mute(bool muteMe) {
    for (const engine::Ref<SFXSource>& source : sources) {
        if (source) source->SetIsMuted(muteMe);
    }
    isMuted = muteMe;
    // Raised last, so a listener that reads IsMuted gets the new state.
    OnMuteStateChanged.Invoke();
}

}  // namespace ZUtilities
