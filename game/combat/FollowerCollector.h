#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/ListenerToken.h"
#include "engine/reflect/TypeInfo.h"

class EntourageManager;
class Follower;
class Shredder;
class Shreddable;

// Lets the swarm join in when the leader works on a shreddable: while the leader's Shredder
// focuses one, every follower hops from piece to piece of it (the ants crowd the plant), and when
// the focus goes they fall back into formation. A carrying swarm is left alone.
class FollowerCollector : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    void Start() override;
    void OnDestroy() override;

    Shreddable* GetTargetShreddable() const;

private:
    void OnFocus(Shreddable* shreddable);
    void OnDefocus(Shreddable* shreddable);
    void SendToRandomPiece(Follower* follower);
    void StopWatching();

    // --- state ---
    engine::Ref<EntourageManager> entourageManager;
    engine::Ref<Shredder> playerShredder;
    engine::Ref<Shreddable> targetShreddable;
    engine::ListenerToken allShreddedToken;
};
