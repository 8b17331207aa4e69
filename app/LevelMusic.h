#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

// The music of one level. When the level first runs it makes sure its track plays on the
// global MusicPlayer: a different track, or music stopped at the end of the level before,
// starts again with a fade-in; the same track already playing goes on without a break.
class LevelMusic : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // The level's track; none keeps the music player's default track.
    engine::Ref<engine::AudioClip> track;
    // Seconds the music takes to rise when it (re)starts.
    float fadeInDuration = 1.0f;

    void Start() override;
};
