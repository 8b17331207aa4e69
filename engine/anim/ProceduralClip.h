#pragma once

#include "engine/anim/AnimationClipKind.h"
#include "engine/render/AntPose.h"

namespace engine {

// The ant's clips as short curves over a normalised moment t (0 at the start, 1 at the end of
// one pass). Each kind writes only its own channels, so a later layer overlays an earlier one:
//   Idle         runAmount 0
//   Run          runAmount = amount (the leg phase is advanced by the animator, one cycle a pass)
//   Strike       strike: thrusts to 1 at kStrikePeak (the hit lands there), back to 0 at the end
//   Nibble       nibble: closes to 1 at the middle of the pass, open again at the end
//   HitFlash     hitFlash: 1 at once, fading to 0
//   Die          death 0 -> 1 and runAmount 0; a one-shot holds the last moment
//   SpawnPop     scale 0 -> overshoot -> 1
//   EnterColony  sink 0 -> kSinkDepth metres
//   Crouch       sink kCrouchDepth: lying on its belly (a creature drawn larger sinks in proportion)
//   Rise         sink kCrouchDepth -> 0: getting up from the crouch
class ProceduralClip {
public:
    static constexpr float kStrikePeak = 0.4f;
    static constexpr float kSinkDepth = 0.5f;
    static constexpr float kCrouchDepth = 0.1f;
    static constexpr float kPopOvershoot = 2.5f;  // back-ease constant: about 19 % over full size

    // `t` is clamped to 0..1; `amount` (0..1) is only read by Run.
    static void Apply(AnimationClipKind kind, float t, float amount, AntPose& pose);

    static float Strike(float t);
    static float Nibble(float t);
    static float HitFlash(float t);
    static float Death(float t);
    static float PopScale(float t);
    static float Sink(float t);
    static float Rise(float t);
};

}  // namespace engine
