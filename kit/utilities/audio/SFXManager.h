#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

#include <vector>

namespace ZUtilities {

// The older, simpler effect player (text effects use it): audio sources used in turn, no ids.
class SFXManager : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The first manager made; a later one destroys its own object.
    static inline engine::Ref<SFXManager> Instance;

    // --- settings ---
    std::vector<engine::Ref<engine::AudioSource>> Sources;
    bool Muted = false;
    bool dontDestroyOnLoad = false;

    void Awake() override;

    // Plays on the next source at `volume` and pitch as that source has it. Nothing without a clip.
    void PlayClip(engine::AudioClip* clip, float volume);
    void Mute(bool muteMe);

    int CurAS() const { return curAS; }

private:
    // --- state ---
    int curAS = 0;
};

}  // namespace ZUtilities
