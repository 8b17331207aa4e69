#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

class Pickable;

// Carries the pickable that was picked up.
using PickableEvent = engine::Event<Pickable*>;

// Something in the level that the leader picks up by touching it (see PickupHandler). Picked
// once; kinds that do more on pick-up override Pickup and run this one as well.
class Pickable : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // Remove this component after the pick-up; the object stays.
    bool destroyBehaviourOnPickup = true;
    // Physics layer the object moves to on pick-up; negative keeps its layer.
    int layerAfterPickup = -1;

    // --- hooks ---
    engine::Event<> OnPickup;

    // Marks it picked, moves it to its after-pick-up layer, tells OnPickup, and removes the
    // component when asked to.
    virtual void Pickup();
    // Picks it up unless that has happened already; whether it did.
    bool AttemptToPickup();

    bool IsPicked() const { return isPicked; }

protected:
    // --- state ---
    bool isPicked = false;
};
