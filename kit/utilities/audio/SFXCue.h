#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/audio/SFXAudioClip.h"

namespace ZUtilities {

// A sound named in content: scene content binds Play to an event hook (an area levelling up, the
// gate opening, a button tapped), and the sound plays through the global SFXPlayer with a volume
// and a pitch drawn from its ranges, so repeats do not sound the same.
class SFXCue : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    SFXAudioClip sfx;

    // Nothing without a clip; without an SFXPlayer it says so once and stays silent.
    void Play();

private:
    bool reportedNoPlayer = false;
};

}  // namespace ZUtilities
