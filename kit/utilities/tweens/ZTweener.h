/*
 * Declares one entry point for each kind of tween, as static methods and as free shortcuts over
 * them. The public methods build a typed tween and pass it through the private Play to the shared
 * player, with VectorTween and RotationTween doing the common work for transforms. Each call
 * returns a shared pointer, so a caller may keep the tween or ignore it.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/RectTransform.h"
#include "kit/utilities/tweens/ZTweenPlayer.h"
#include "kit/utilities/tweens/ZTweenValues.h"

#include <memory>

namespace ZUtilities::ZTweeners {

// Fire-and-forget tweens: each call makes a tween, starts it on the one player and returns it.
class ZTweener {
public:
    // The player, made at launch by the runtime's start-up hook (and again on demand should it be
    // gone, say in a runtime that did not boot through the hooks).
    static inline engine::Ref<ZTweenPlayer> tweenPlayer;

    // Makes the "ZTweenPlayer" object with its player, kept across scene loads.
    static void Initialize();

    // Runs a number that is tied to no object, so no write callback is attached.
    static std::shared_ptr<ZTweenFloat> FloatChange(float value, float target, float duration);
    // The start is the local scale at the moment of the call. A null `trans` is accepted and gives
    // a tween that changes nothing.
    static std::shared_ptr<ZTweenVector3> Scale(engine::Transform* trans, const engine::Vector3& target,
                                                float duration);
    // Works on Position for both the start and the writes; use MoveLocal for a target given
    // relative to the parent.
    static std::shared_ptr<ZTweenVector3> Move(engine::Transform* trans, const engine::Vector3& target,
                                               float duration);
    // As Move, but reads and writes LocalPosition.
    static std::shared_ptr<ZTweenVector3> MoveLocal(engine::Transform* trans, const engine::Vector3& target,
                                                    float duration);
    // Reads and writes Rotation; a null `trans` is accepted as in Scale.
    static std::shared_ptr<ZTweenQuaternion> Rotate(engine::Transform* trans,
                                                    const engine::Quaternion& target, float duration);
    // As Rotate, but with LocalRotation at both ends.
    static std::shared_ptr<ZTweenQuaternion> RotateLocal(engine::Transform* trans,
                                                         const engine::Quaternion& target, float duration);
    // Takes a second rect as its target in place of a fixed value, and leaves both to the tween.
    static std::shared_ptr<ZTweenRect> RTAdaptRect(engine::RectTransform* rt, engine::RectTransform* targetRT,
                                                   float duration);

private:
    // Makes the player on demand. Without a current runtime the tween is not started.
    static void Play(const std::shared_ptr<ZTween>& tween);
    // `write` applies one value to the transform and is called only while the transform still
    // exists. It is a function pointer, so a lambda passed here must not capture.
    static std::shared_ptr<ZTweenVector3> VectorTween(engine::Transform* trans, const engine::Vector3& start,
                                                      const engine::Vector3& target, float duration,
                                                      void (*write)(engine::Transform&,
                                                                    const engine::Vector3&));
    // The same contract as VectorTween, for quaternions.
    static std::shared_ptr<ZTweenQuaternion> RotationTween(
        engine::Transform* trans, const engine::Quaternion& start, const engine::Quaternion& target,
        float duration, void (*write)(engine::Transform&, const engine::Quaternion&));
};

// The same as shortcuts on what they move.
std::shared_ptr<ZTweenFloat> ZTweenChange(float f, float target, float duration);
// The Transform and RectTransform forms are overloads, so a bare nullptr is ambiguous and needs a
// typed pointer.
std::shared_ptr<ZTweenVector3> ZTweenScale(engine::Transform* trans, const engine::Vector3& target,
                                           float duration);
std::shared_ptr<ZTweenVector3> ZTweenScale(engine::RectTransform* rt, const engine::Vector3& target,
                                           float duration);
std::shared_ptr<ZTweenVector3> ZTweenMove(engine::Transform* trans, const engine::Vector3& target,
                                          float duration);
std::shared_ptr<ZTweenVector3> ZTweenMove(engine::RectTransform* rt, const engine::Vector3& target,
                                          float duration);
std::shared_ptr<ZTweenVector3> ZTweenMoveLocal(engine::Transform* trans, const engine::Vector3& target,
                                               float duration);
std::shared_ptr<ZTweenVector3> ZTweenMoveLocal(engine::RectTransform* rt, const engine::Vector3& target,
                                               float duration);
std::shared_ptr<ZTweenQuaternion> ZTweenRotate(engine::Transform* trans, const engine::Quaternion& target,
                                               float duration);
std::shared_ptr<ZTweenQuaternion> ZTweenRotate(engine::RectTransform* rt, const engine::Quaternion& target,
                                               float duration);
std::shared_ptr<ZTweenQuaternion> ZTweenRotateLocal(engine::Transform* trans,
                                                    const engine::Quaternion& target, float duration);
std::shared_ptr<ZTweenQuaternion> ZTweenRotateLocal(engine::RectTransform* rt,
                                                    const engine::Quaternion& target, float duration);
// Has a single form, as both ends are rects.
std::shared_ptr<ZTweenRect> ZTweenAdaptRect(engine::RectTransform* rt, engine::RectTransform* target,
                                            float duration);

}  // namespace ZUtilities::ZTweeners
