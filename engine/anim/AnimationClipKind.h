#pragma once

#include "engine/reflect/TypeInfo.h"

namespace engine {

// The procedural clips a state can play; each writes a few channels of the ant's pose (see
// ProceduralClip). None writes nothing: an empty state of an overlay layer.
enum class AnimationClipKind {
    None,
    Idle,
    Run,
    Strike,
    Nibble,
    HitFlash,
    Die,
    SpawnPop,
    EnterColony,
    Crouch,
    Rise
};

// Registers the names for content ("Run", "HitFlash").
extern const TypeInfo& animationClipKindType;

// Whether `kind` is one of the values above (content may write a number).
bool IsAnimationClipKind(AnimationClipKind kind);

}  // namespace engine
