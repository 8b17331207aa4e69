#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/audio/SFXAudioClip.h"
#include "kit/utilities/audio/SFXSource.h"
#include "kit/utilities/values/FloatRange.h"

#include <optional>
#include <vector>

namespace ZUtilities {

// The game's one sound-effect player. It uses its sources in turn, so effects overlap and the
// oldest is cut off first; each play that returns a reference gets the next id, so the caller
// can later stop that very sound or ask whether it still plays.
class SFXPlayer : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The first player made; a later one destroys its own object. None once it is destroyed,
    // and after the runtime shuts down.
    static inline engine::Ref<SFXPlayer> Instance;

    // One play: the source it went to, the clip and its id.
    class SFXRef {
    public:
        engine::Ref<SFXSource> Source;
        engine::Ref<engine::AudioClip> Clip;
        int SFXID = -1;

        SFXRef(SFXSource* source, engine::AudioClip* clip, int id) : Source(source), Clip(clip), SFXID(id) {}
        // Stops the sound if it is still this play's and playing.
        bool Stop() const;
        // False once the source has gone on to another sound.
        bool IsPlaying() const;
    };

    // --- settings ---

    // The sources used in turn; at least one.
    std::vector<engine::Ref<SFXSource>> sources;
    // Keep the player across scene loads.
    bool dontDestroyOnLoad = false;

    // --- hooks ---

    // Raised after Mute.
    engine::Event<> OnMuteStateChanged;

    void Awake() override;

    // Nothing without a clip (or without a source to play on).
    std::optional<SFXRef> PlayClip(engine::AudioClip* clip, float volume, float pitch);
    // Volume, then pitch, drawn from their ranges.
    std::optional<SFXRef> PlayClip(engine::AudioClip* clip, const FloatRange& volume,
                                   const FloatRange& pitch);
    std::optional<SFXRef> PlayClip(const SFXAudioClip& sfxAudioClip);
    // One of `clips` drawn uniformly; nothing for an empty list.
    std::optional<SFXRef> PlayRandomClip(const std::vector<engine::Ref<engine::AudioClip>>& clips,
                                         float volume, float pitch);
    std::optional<SFXRef> PlayRandomClip(const std::vector<engine::Ref<engine::AudioClip>>& clips,
                                         const FloatRange& volume, const FloatRange& pitch);
    // Plays at volume 1 and pitch 1 on the next source, without an id or a reference.
    void PlayClipSimple(engine::AudioClip* clip);

    void Mute(bool muteMe);
    bool IsMuted() const { return isMuted; }

    int LastID() const { return lastID; }
    int CurAS() const { return curAS; }

private:
    // The source at curAS, or null (with a log line) when there is none to use.
    SFXSource* CurrentSource();
    void Advance();

    // --- state ---
    bool isMuted = false;
    int curAS = 0;
    int lastID = -1;
};

}  // namespace ZUtilities
