/*
 * Turns the leader's focus on a plant into a round of errands for the followers. Start finds the
 * swarm, takes the Shredder on the same object and listens to its focus and defocus hooks. OnFocus
 * records the target and sends the followers off; on arrival a follower goes through
 * SendToRandomPiece again, so the errands feed themselves. They are not cancelled one by one: they
 * end when targetShreddable is cleared or its available pieces run out, because both are checked
 * before a new trip.
 */
#include "game/combat/FollowerCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "game/combat/Shreddable.h"
#include "game/combat/Shredder.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"

const engine::TypeInfo& FollowerCollector::typeInfo =
    engine::Reflect<FollowerCollector>("FollowerCollector").Base<engine::Component>();

void FollowerCollector::Start() {
    entourageManager = GetGameObject()->GetRuntime()->FindFirst<EntourageManager>();
    EntourageManager* swarm = entourageManager.Get();
    playerShredder = swarm != nullptr ? swarm->GetComponent<Shredder>() : nullptr;
    Shredder* shredder = playerShredder.Get();
    if (shredder == nullptr) {
        engine::Log::Error("FollowerCollector on " + GetGameObject()->Name() +
                           ": the leader has no Shredder, so the swarm never joins a shredding.");
        return;
    }
    shredder->OnFocusShreddable.AddListener(this, &FollowerCollector::OnFocus);
    shredder->OnDefocusShreddable.AddListener(this, &FollowerCollector::OnDefocus);
}

void FollowerCollector::OnDestroy() {
    if (Shredder* shredder = playerShredder.Get()) {
        shredder->OnFocusShreddable.RemoveListener(this, &FollowerCollector::OnFocus);
        shredder->OnDefocusShreddable.RemoveListener(this, &FollowerCollector::OnDefocus);
    }
    StopWatching();
}

void FollowerCollector::OnFocus(Shreddable* shreddable) {
    EntourageManager* swarm = entourageManager.Get();
    // A refused focus records no target, so the defocus that follows it finds no match and leaves
    // the formation alone.
    if (swarm == nullptr || shreddable == nullptr || swarm->IsCarrying()) return;
    // Must run before the target is replaced, since the token can only be removed from the
    // shreddable it came from.
    StopWatching();
    swarm->StopFollowingPlayer();
    targetShreddable = shreddable;
    // The ants stop where they stand when the pieces run out; the defocus brings them back.
    allShreddedToken = shreddable->OnAllPiecesShredded.AddListener([] {});
    for (const engine::Ref<Follower>& ant : swarm->GetEntourage()) SendToRandomPiece(ant.Get());
}

void FollowerCollector::SendToRandomPiece(Follower* follower) {
    Shreddable* shreddable = targetShreddable.Get();
    if (follower == nullptr || shreddable == nullptr || shreddable->AvailablePiecesCount() == 0) return;
    const engine::Ref<FollowerCollector> self(this);
    const engine::Ref<Follower> ant(follower);
    // The callback looks both objects up again on arrival, as either may be gone or the target
    // changed by then.
    follower->GoToPosition(shreddable->GetRandomPiecePos(), [self, ant] {
        if (FollowerCollector* collector = self.Get()) collector->SendToRandomPiece(ant.Get());
    });
}

void FollowerCollector::OnDefocus(Shreddable* shreddable) {
    // If the focus has moved from one plant to another, a late defocus of the first must not pull
    // the swarm off the second.
    if (shreddable == nullptr || shreddable != targetShreddable.Get()) return;
    StopWatching();
    if (EntourageManager* swarm = entourageManager.Get()) {
        // The swarm may have started carrying meanwhile; its carry owns the formation then.
        if (!swarm->IsCarrying()) swarm->StartFollowingPlayer();
    }
}

void FollowerCollector::StopWatching() {
    if (Shreddable* old = targetShreddable.Get()) old->OnAllPiecesShredded.RemoveListener(allShreddedToken);
    allShreddedToken = {};
    targetShreddable.Reset();
}
Shreddable* FollowerCollector::GetTargetShreddable() const { return targetShreddable.Get(); }
