/*
 * Tracks which pieces of a plant are still attached, and grows or shrinks the whole by scaling its
 * root. Awake records the pieces' resting poses and Growing restores them. Two flags steer the
 * cycle: isActive says whether the plant may be there at all, isSpawned whether it is up now, and
 * Update regrows it when only the first is set and the wait is over. PieceShredded shortens the
 * available list and, at the last piece, starts that wait; PieceCollected only credits the
 * inventory. Growing and Shrinking share one routine handle, so starting either stops the other.
 */
#include "game/combat/Shreddable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "game/items/Inventory.h"
#include "game/swarm/ColonyEnterance.h"
#include "kit/utilities/easing/MotionEquations.h"
#include "kit/utilities/routines/Yielders.h"
#include "values/ScriptableFloat.h"

#include <algorithm>

using engine::Vector3;

const engine::TypeInfo& Shreddable::typeInfo =
    engine::Reflect<Shreddable>("Shreddable")
        .Base<engine::Component>()
        .Field("resourceType", &Shreddable::resourceType)
        .Field("pieceCount", &Shreddable::pieceCount)
        .Field("focusRadius", &Shreddable::focusRadius)
        .Field("respawnDelay", &Shreddable::respawnDelay)
        .Field("spawnedByDefault", &Shreddable::spawnedByDefault)
        .Hook("OnAllPiecesShredded", &Shreddable::OnAllPiecesShredded)
        .Operation("Activate", &Shreddable::Activate)
        .Operation("Deactivate", &Shreddable::Deactivate);

namespace {

// The bodies of the object and of its active children, in hierarchy order.
void CollectBodies(engine::Transform& at, bool isRoot, std::vector<engine::Ref<engine::Rigidbody>>& into) {
    engine::GameObject* object = at.GetGameObject();
    // An inactive child is left out with everything below it, while the root is taken whatever its
    // state. Bodies at any depth count, not just those of direct children.
    if (!isRoot && !object->ActiveSelf()) return;
    for (engine::Rigidbody* body : object->GetComponents<engine::Rigidbody>()) into.emplace_back(body);
    for (std::size_t i = 0; i < at.ChildCount(); ++i) CollectBodies(*at.GetChild(i), false, into);
}

}  // namespace

void Shreddable::Awake() {
    engine::Runtime* runtime = GetGameObject()->GetRuntime();
    playerInventory = runtime->FindFirst<Inventory>();
    colony = runtime->FindFirst<ColonyEnterance>();
    if (ColonyEnterance* entrance = colony.Get())
        entrance->OnGoalAchieved.AddListener(this, &Shreddable::Deactivate);
    // Read before the scale is zeroed below; otherwise a plant hidden at the start would later
    // grow to nothing.
    originalScale = GetTransform()->LocalScale();
    CollectBodies(*GetTransform(), true, pieces);
    // The origin lists run parallel to pieces, so index i means the same piece in each and none of
    // them may be reordered or shortened alone. availablePieces shrinks during play and has no
    // such link.
    for (const engine::Ref<engine::Rigidbody>& body : pieces) {
        engine::Transform* piece = body->GetTransform();
        availablePieces.emplace_back(body->GetGameObject());
        piecesOriginKinematicState.push_back(body->IsKinematic());
        piecesOriginPos.push_back(piece->LocalPosition());
        piecesOriginRot.push_back(piece->LocalRotation());
        piecesOriginScale.push_back(piece->LocalScale());
    }
    if (pieces.empty())
        engine::Log::Error("Shreddable '" + GetGameObject()->Name() +
                           "' has no pieces: give each piece a body and a collider as a child.");
    isSpawned = isActive = spawnedByDefault;
    if (!spawnedByDefault) GetTransform()->SetLocalScale(Vector3(0.0f));
}

void Shreddable::OnDestroy() {
    if (ColonyEnterance* entrance = colony.Get())
        entrance->OnGoalAchieved.RemoveListener(this, &Shreddable::Deactivate);
}

void Shreddable::Update() {
    if (isActive && !isSpawned && engine::Time::GameTime() > nextRespawnTime) Spawn();
}

void Shreddable::RemoveAvailable(const engine::GameObject* piece) {
    const auto found =
        std::find_if(availablePieces.begin(), availablePieces.end(),
                     [piece](const engine::Ref<engine::GameObject>& p) { return p.Get() == piece; });
    if (found != availablePieces.end()) availablePieces.erase(found);
}

void Shreddable::PieceShredded(Shredder* /*collector*/, engine::Collider* pickedPiece) {
    if (pickedPiece == nullptr) return;
    const std::size_t before = availablePieces.size();
    // Matches by object, so the collider has to sit on the same object as the piece's body.
    RemoveAvailable(pickedPiece->GetGameObject());
    // A piece that was not available (torn off twice in one frame) must not end the plant twice.
    if (before == availablePieces.size() || !availablePieces.empty()) return;
    OnAllPiecesShredded.Invoke();
    isSpawned = false;
    // Shredded at 12 seconds with a delay of 5, it regrows on the first update after 17, if still
    // active.
    nextRespawnTime = engine::Time::GameTime() + respawnDelay;
}

void Shreddable::PieceCollected(Shredder* /*collector*/, engine::Collider* /*pickedPiece*/) {
    Inventory* inventory = playerInventory.Get();
    ScriptableFloat* resource = resourceType.Get();
    if (inventory == nullptr || resource == nullptr) {
        engine::Log::Error("Shreddable '" + GetGameObject()->Name() +
                           "': " + (resource == nullptr ? "no resourceType" : "no inventory in the scene") +
                           " to credit a collected piece to.");
        return;
    }
    inventory->Add(resource, static_cast<float>(pieceCount));
}

void Shreddable::Spawn() {
    isSpawned = true;
    if (!spawningEnum.IsNone()) StopRoutine(spawningEnum);
    if (!GetGameObject()->ActiveInHierarchy()) return;
    spawningEnum = StartRoutine(Growing());
}

void Shreddable::Despawn() {
    isSpawned = false;
    // A growth still under way would keep writing the scale against the shrinking.
    if (!spawningEnum.IsNone()) StopRoutine(spawningEnum);
    if (!GetGameObject()->ActiveInHierarchy()) {
        // No routine is started on an inactive object, so the end state is set at once.
        GetTransform()->SetLocalScale(Vector3(0.0f));
        return;
    }
    spawningEnum = StartRoutine(Shrinking());
}

engine::Routine Shreddable::Growing() {
    availablePieces.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        engine::Rigidbody* body = pieces[i].Get();
        // A destroyed piece is left out of the new list; the index still advances, so the others
        // keep their own poses.
        if (body == nullptr) continue;
        engine::Transform* piece = body->GetTransform();
        availablePieces.emplace_back(body->GetGameObject());
        piece->SetLocalPosition(piecesOriginPos[i]);
        piece->SetLocalRotation(piecesOriginRot[i]);
        piece->SetLocalScale(piecesOriginScale[i]);
        // Held kinematic so that physics does not move the pieces while the root is being scaled;
        // the original settings return after the growth.
        body->SetKinematic(true);
        body->GetGameObject()->SetActive(true);
    }
    const float start = engine::Time::GameTime();
    const Vector3 from(originalScale.x, 0.0f, originalScale.z);
    while (engine::Time::GameTime() < start + kGrowSeconds) {
        const float t = (engine::Time::GameTime() - start) / kGrowSeconds;
        const float e = ZUtilities::MotionEquations::EaseOutElastic(t, kGrowElasticity);
        // With a full height of 2, an eased value of 0.5 gives 1. Width and depth stay at full
        // size, since the start differs only in y. An elastic ease can pass 1, so the plant may
        // briefly overshoot, and the exact scale is set after the loop.
        GetTransform()->SetLocalScale(from + (originalScale - from) * e);
        co_await engine::NextFrame{};
    }
    GetTransform()->SetLocalScale(originalScale);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (engine::Rigidbody* body = pieces[i].Get()) body->SetKinematic(piecesOriginKinematicState[i]);
    }
}

engine::Routine Shreddable::Shrinking() {
    co_await ZUtilities::Yielders::GetWaitForSeconds(kShrinkDelay);
    const float start = engine::Time::GameTime();
    while (engine::Time::GameTime() < start + kShrinkSeconds) {
        const float t = (engine::Time::GameTime() - start) / kShrinkSeconds;
        const float e = ZUtilities::MotionEquations::EaseIn(t, 2);
        GetTransform()->SetLocalScale(originalScale * (1.0f - e));
        co_await engine::NextFrame{};
    }
    GetTransform()->SetLocalScale(Vector3(0.0f));
}

void Shreddable::Activate() {
    if (isActive) return;
    isActive = true;
    // Comes up at once, without waiting for nextRespawnTime.
    if (!isSpawned) Spawn();
}

void Shreddable::Deactivate() {
    if (!isActive) return;
    isActive = false;
    // A plant waiting to regrow has no pieces left to shrink away, so clearing isActive is enough:
    // Update will not bring it back.
    if (isSpawned) Despawn();
}

Vector3 Shreddable::GetRandomPiecePos() const {
    std::vector<const engine::GameObject*> live;
    for (const engine::Ref<engine::GameObject>& piece : availablePieces) {
        if (const engine::GameObject* object = piece.Get()) live.push_back(object);
    }
    // The origin is also a valid position, so a caller cannot tell the two apart by the result;
    // FollowerCollector checks AvailablePiecesCount first.
    if (live.empty()) return Vector3(0.0f);
    const int pick = engine::Random::Range(0, static_cast<int>(live.size()));
    return live[static_cast<std::size_t>(pick)]->GetTransform()->Position();
}
