#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

class EntourageManager;
class InteractableArea;
class Inventory;
class ScriptableFloat;

// A large object in the level that the whole swarm lifts and carries. Carrying it credits its
// resource, and the carried state is kept per level number: when the level is loaded again the
// object goes straight back onto the swarm, without crediting it again. Once thrown into an area
// it is delivered, which is kept too: it does not come back to be delivered twice.
class Carryable : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // Identity for the stored state; unique within a level. Without one nothing is kept.
    std::string id;
    // Credited when carried.
    engine::Ref<ScriptableFloat> itemType;
    // The area whose completion starts the carry, switched off once it does; optional.
    engine::Ref<InteractableArea> interactableArea;
    // Units credited by Carry(bool).
    int amount = 1;

    // Finds the scene's inventory and swarm and, when the stored state says so, carries the
    // object again at once.
    void Start() override;

    // Carries it and credits `amount`; bound to hooks in content.
    void Carry(bool immediate);
    // Has the swarm carry it, at once or by gathering and lifting it, and credits
    // `resourceAmount` (without showing it). Nothing when the swarm refuses.
    void Carry(int resourceAmount, bool immediate);
    // The swarm no longer holds it.
    void UnCarry();
    // Thrown into an area: no longer carried, and gone from the level for good.
    void Deliver();
    // The swarm gave it up before it held it: the carry is undone, credit and all, and its area
    // is switched on again so that it can be carried later.
    void GiveUp();
    // Shows its resource in the inventory.
    void DisplayInInventory();
    ScriptableFloat* GetResource() const { return itemType.Get(); }
    bool IsCarried() const { return isCarried; }
    bool IsDelivered() const { return isDelivered; }

    // The stored-settings key of the carried state in the current level; empty without an id.
    std::string CarriedKey() const;

    // Stored values of the carried state.
    static constexpr int kFree = 0;
    static constexpr int kCarried = 1;
    static constexpr int kDelivered = 2;

private:
    void Store(int state) const;

    // --- state ---
    bool isCarried = false;
    bool isDelivered = false;
    // What the carry under way credited, taken back if it is given up.
    int creditedAmount = 0;
    engine::Ref<Inventory> inventory;
    engine::Ref<EntourageManager> entourageManager;
};
