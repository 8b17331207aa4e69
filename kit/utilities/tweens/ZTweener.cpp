/*
 * Starts tweens that scale, move or turn a transform, fit one rect to another or run a plain
 * number, all on a single shared player. A transform call reads the present value as its start,
 * puts a Ref to the transform in the tween's write callback, hands the tween to Play and returns
 * it. Play makes the player first if there is none, so callers need no set-up of their own. The
 * free functions at the end only forward to the class, the RectTransform forms after swapping the
 * rect for its transform.
 */
#include "kit/utilities/tweens/ZTweener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/StaticState.h"

namespace ZUtilities::ZTweeners {

namespace {

// Constructing this object during static initialisation hands Initialize to the start-up hooks, so
// no other code has to refer to it.
const engine::StartupHook hook{"ZTweenPlayer", &ZTweener::Initialize};
// Initialize returns at once while the player is set, so the reference has to be emptied on a
// static reset before a new player can be made.
const engine::StaticReset zTweenerReset{[] { ZTweener::tweenPlayer = nullptr; }};

// Null in gives null out, so the rect shortcuts can pass the result straight on: the transform
// tweens accept a null transform.
engine::Transform* TransformOf(engine::RectTransform* rt) {
    return rt != nullptr ? rt->GetTransform() : nullptr;
}

}  // namespace

void ZTweener::Initialize() {
    // Both the start-up hook and Play can get here; this check keeps them from making a second
    // player.
    if (tweenPlayer) return;
    engine::Runtime* runtime = engine::Runtime::Current();
    // With no current runtime the player stays unset, and the next Play tries again.
    if (runtime == nullptr) return;
    engine::GameObject* holder = runtime->CreateGameObject("ZTweenPlayer");
    tweenPlayer = holder->AddComponent<ZTweenPlayer>();
}

void ZTweener::Play(const std::shared_ptr<ZTween>& tween) {
    if (!tweenPlayer) Initialize();
    // Looks at the reference again because Initialize may return without making a player. The
    // tween is then not started, yet the caller still gets it back.
    if (ZTweenPlayer* player = tweenPlayer.Get()) player->PlayTween(tween);
}

std::shared_ptr<ZTweenFloat> ZTweener::FloatChange(float value, float target, float duration) {
    // Unlike the transform tweens this one gets no write callback here, as the number belongs to
    // no object; the caller works with the returned tween.
    auto tween = std::make_shared<ZTweenFloat>(value, target, duration);
    Play(tween);
    return tween;
}

// Common path of Scale, Move and MoveLocal, which differ only in the start they read and the
// setter they pass. `write` is a plain function pointer, so the lambdas given for it can capture
// nothing and receive the transform as an argument.
std::shared_ptr<ZTweenVector3> ZTweener::VectorTween(engine::Transform* trans, const engine::Vector3& start,
                                                     const engine::Vector3& target, float duration,
                                                     void (*write)(engine::Transform&,
                                                                   const engine::Vector3&)) {
    auto tween = std::make_shared<ZTweenVector3>(start, target, duration);
    // The tween may outlive the transform, so the callback keeps a Ref and asks it at each write,
    // where a raw pointer would dangle. Once the transform is gone the write does nothing; the
    // tween itself is not stopped from here.
    engine::Ref<engine::Transform> moved(trans);
    tween->write = [moved, write](const engine::Vector3& value) {
        if (engine::Transform* transform = moved.Get()) write(*transform, value);
    };
    // Comes after `write` is set, so the player receives a complete tween.
    Play(tween);
    return tween;
}

// The quaternion twin of VectorTween, with the same Ref check at each write and the same order of
// setting `write` before Play.
std::shared_ptr<ZTweenQuaternion> ZTweener::RotationTween(
    engine::Transform* trans, const engine::Quaternion& start, const engine::Quaternion& target,
    float duration, void (*write)(engine::Transform&, const engine::Quaternion&)) {
    auto tween = std::make_shared<ZTweenQuaternion>(start, target, duration);
    engine::Ref<engine::Transform> turned(trans);
    tween->write = [turned, write](const engine::Quaternion& value) {
        if (engine::Transform* transform = turned.Get()) write(*transform, value);
    };
    Play(tween);
    return tween;
}

std::shared_ptr<ZTweenVector3> ZTweener::Scale(engine::Transform* trans, const engine::Vector3& target,
                                               float duration) {
    // The start is read once, at the call: a transform at scale 1 sent to 2 runs from 1 to 2. For
    // a null transform the target doubles as the start, so the tween can still be made and
    // returned, but its callback has nothing to write to.
    const engine::Vector3 start = trans != nullptr ? trans->LocalScale() : target;
    return VectorTween(trans, start, target, duration,
                       [](engine::Transform& t, const engine::Vector3& v) { t.SetLocalScale(v); });
}

std::shared_ptr<ZTweenVector3> ZTweener::Move(engine::Transform* trans, const engine::Vector3& target,
                                              float duration) {
    // Start and setter must use the same space. Reading Position but writing the local one would
    // make an object under a displaced parent jump at the first write.
    const engine::Vector3 start = trans != nullptr ? trans->Position() : target;
    return VectorTween(trans, start, target, duration,
                       [](engine::Transform& t, const engine::Vector3& v) { t.SetPosition(v); });
}

std::shared_ptr<ZTweenVector3> ZTweener::MoveLocal(engine::Transform* trans, const engine::Vector3& target,
                                                   float duration) {
    // Local counterpart of Move: both the start and the setter are local.
    const engine::Vector3 start = trans != nullptr ? trans->LocalPosition() : target;
    return VectorTween(trans, start, target, duration,
                       [](engine::Transform& t, const engine::Vector3& v) { t.SetLocalPosition(v); });
}

std::shared_ptr<ZTweenQuaternion> ZTweener::Rotate(engine::Transform* trans, const engine::Quaternion& target,
                                                   float duration) {
    // A null transform starts at the target here too, so the caller still gets a tween.
    const engine::Quaternion start = trans != nullptr ? trans->Rotation() : target;
    return RotationTween(trans, start, target, duration,
                         [](engine::Transform& t, const engine::Quaternion& q) { t.SetRotation(q); });
}

std::shared_ptr<ZTweenQuaternion> ZTweener::RotateLocal(engine::Transform* trans,
                                                        const engine::Quaternion& target, float duration) {
    // Pairs with SetLocalRotation below; change the two together.
    const engine::Quaternion start = trans != nullptr ? trans->LocalRotation() : target;
    return RotationTween(trans, start, target, duration,
                         [](engine::Transform& t, const engine::Quaternion& q) { t.SetLocalRotation(q); });
}

std::shared_ptr<ZTweenRect> ZTweener::RTAdaptRect(engine::RectTransform* rt, engine::RectTransform* targetRT,
                                                  float duration) {
    // Both rects go to the tween itself, so no start value is read and no write callback is set
    // here.
    auto tween = std::make_shared<ZTweenRect>(rt, targetRT, duration);
    Play(tween);
    return tween;
}

std::shared_ptr<ZTweenFloat> ZTweenChange(float f, float target, float duration) {
    return ZTweener::FloatChange(f, target, duration);
}
std::shared_ptr<ZTweenVector3> ZTweenScale(engine::Transform* trans, const engine::Vector3& target,
                                           float duration) {
    return ZTweener::Scale(trans, target, duration);
}
std::shared_ptr<ZTweenVector3> ZTweenScale(engine::RectTransform* rt, const engine::Vector3& target,
                                           float duration) {
    // A null rect becomes a null transform, which Scale turns into a tween that writes nothing.
    return ZTweener::Scale(TransformOf(rt), target, duration);
}
std::shared_ptr<ZTweenVector3> ZTweenMove(engine::Transform* trans, const engine::Vector3& target,
                                          float duration) {
    return ZTweener::Move(trans, target, duration);
}
std::shared_ptr<ZTweenVector3> ZTweenMove(engine::RectTransform* rt, const engine::Vector3& target,
                                          float duration) {
    return ZTweener::Move(TransformOf(rt), target, duration);
}
std::shared_ptr<ZTweenVector3> ZTweenMoveLocal(engine::Transform* trans, const engine::Vector3& target,
                                               float duration) {
    return ZTweener::MoveLocal(trans, target, duration);
}
std::shared_ptr<ZTweenVector3> ZTweenMoveLocal(engine::RectTransform* rt, const engine::Vector3& target,
                                               float duration) {
    return ZTweener::MoveLocal(TransformOf(rt), target, duration);
}
std::shared_ptr<ZTweenQuaternion> ZTweenRotate(engine::Transform* trans, const engine::Quaternion& target,
                                               float duration) {
    return ZTweener::Rotate(trans, target, duration);
}
std::shared_ptr<ZTweenQuaternion> ZTweenRotate(engine::RectTransform* rt, const engine::Quaternion& target,
                                               float duration) {
    return ZTweener::Rotate(TransformOf(rt), target, duration);
}
std::shared_ptr<ZTweenQuaternion> ZTweenRotateLocal(engine::Transform* trans,
                                                    const engine::Quaternion& target, float duration) {
    return ZTweener::RotateLocal(trans, target, duration);
}
std::shared_ptr<ZTweenQuaternion> ZTweenRotateLocal(engine::RectTransform* rt,
                                                    const engine::Quaternion& target, float duration) {
    return ZTweener::RotateLocal(TransformOf(rt), target, duration);
}
std::shared_ptr<ZTweenRect> ZTweenAdaptRect(engine::RectTransform* rt, engine::RectTransform* target,
                                            float duration) {
    return ZTweener::RTAdaptRect(rt, target, duration);
}

}  // namespace ZUtilities::ZTweeners
