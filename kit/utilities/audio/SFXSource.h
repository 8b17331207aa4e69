#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// One of the SFXPlayer's voices: an audio source that remembers the id of the sound it plays,
// so a caller holding an old id can neither stop nor claim a newer sound on the same source.
class SFXSource : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // Takes the audio source on this object.
    void Awake() override;

    // Sets volume, pitch and clip and plays from the start (restarting if it was playing), as
    // sound `id`. Nothing without a clip.
    void Play(int id, engine::AudioClip* clip, float volume, float pitch);
    // Stops the sound only if it is still sound `id` and playing.
    bool StopSFXByID(int id);
    bool IsSFXPlayingByID(int id) const;

    // The audio source's mute flag.
    bool IsMuted() const;
    void SetIsMuted(bool muted);

    int CurSFXID() const { return curSFXID; }
    engine::AudioSource* Source() const;

private:
    // --- state ---
    mutable engine::Ref<engine::AudioSource> myAS;
    int curSFXID = -1;
};

}  // namespace ZUtilities
