/*
 * Computes the ant's clips as curves over a normalised moment and writes them into a pose. Apply
 * clamps the moment, picks the curve for the clip's kind and sets only that kind's channels,
 * leaving the rest of the pose to other layers. The curves hold no state, so the same moment gives
 * the same value.
 */
#include "engine/anim/ProceduralClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Eases from 0 to 1 with no slope at either end; 0.25 gives 0.15625 and 0.5 gives 0.5.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float ProceduralClip::Strike(float t) {
    if (t < kStrikePeak) {
        const float u = t / kStrikePeak;
        return u * u;  // accelerates into the blow
    }
    return 1.0f - Smooth((t - kStrikePeak) / (1.0f - kStrikePeak));
}

float ProceduralClip::Nibble(float t) { return std::sin(std::numbers::pi_v<float> * t); }

float ProceduralClip::HitFlash(float t) { return (1.0f - t) * (1.0f - t); }

float ProceduralClip::Death(float t) { return Smooth(t); }

// A cubic that starts at 1 - 3.5 + 2.5 = 0, passes full size (t 0.5 gives 1.1875) and settles at
// exactly 1.
float ProceduralClip::PopScale(float t) {
    const float c1 = kPopOvershoot;
    const float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

float ProceduralClip::Sink(float t) { return kSinkDepth * Smooth(t); }

float ProceduralClip::Rise(float t) { return kCrouchDepth * (1.0f - Smooth(t)); }

void ProceduralClip::Apply(AnimationClipKind kind, float t, float amount, AntPose& pose) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (kind) {
        case AnimationClipKind::None:
            return;
        case AnimationClipKind::Idle:
            pose.runAmount = 0.0f;
            return;
        case AnimationClipKind::Run:
            pose.runAmount = std::clamp(amount, 0.0f, 1.0f);
            return;
        case AnimationClipKind::Strike:
            pose.strike = Strike(t);
            return;
        case AnimationClipKind::Nibble:
            pose.nibble = Nibble(t);
            return;
        case AnimationClipKind::HitFlash:
            pose.hitFlash = HitFlash(t);
            return;
        case AnimationClipKind::Die:
            pose.death = Death(t);
            pose.runAmount = 0.0f;
            return;
        case AnimationClipKind::SpawnPop:
            pose.scale = PopScale(t);
            return;
        case AnimationClipKind::EnterColony:
            pose.sink = Sink(t);
            return;
        case AnimationClipKind::Crouch:
            // Ignores the moment. Rise starts from this same depth, so getting up begins without a
            // jump.
            pose.sink = kCrouchDepth;
            return;
        case AnimationClipKind::Rise:
            pose.sink = Rise(t);
            return;
    }
}

}  // namespace engine
