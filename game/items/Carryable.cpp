/*
 * Keeps one carryable's state in step across the swarm, its resource and the stored settings. A
 * carry goes to the EntourageManager first; once that accepts, the resource is credited, kCarried
 * is stored and the amount is remembered. From there UnCarry frees the object, Deliver retires it,
 * and GiveUp reverses the credit as well. Start reads the stored value back and resumes from it.
 */
#include "game/items/Carryable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/items/InteractableArea.h"
#include "game/items/Inventory.h"
#include "game/swarm/EntourageManager.h"
#include "values/ScriptableFloat.h"

#include <algorithm>

const engine::TypeInfo& Carryable::typeInfo =
    engine::Reflect<Carryable>("Carryable")
        .Base<engine::Component>()
        .Field("id", &Carryable::id)
        .Field("itemType", &Carryable::itemType)
        .Field("interactableArea", &Carryable::interactableArea)
        .Field("amount", &Carryable::amount)
        .Operation("Carry", static_cast<void (Carryable::*)(bool)>(&Carryable::Carry))
        .Operation("UnCarry", &Carryable::UnCarry)
        .Operation("DisplayInInventory", &Carryable::DisplayInInventory);

std::string Carryable::CarriedKey() const {
    // The empty key is the sign for Store to write nothing. An id of "log" gives the level's
    // prefix followed by "log_CARRIED".
    if (id.empty()) return {};
    return LevelContext::LevelKeyPrefix() + id + "_CARRIED";
}

void Carryable::Store(int state) const {
    const std::string key = CarriedKey();
    if (!key.empty()) engine::Settings::SetInt(key, state);
}

void Carryable::Start() {
    engine::Runtime* runtime = GetGameObject()->GetRuntime();
    // Both lookups come before the id check, so an object without an id can still be carried, and
    // before the restoring Carry, which needs the swarm.
    inventory = runtime->FindFirst<Inventory>();
    entourageManager = runtime->FindFirst<EntourageManager>();
    if (id.empty()) {
        engine::Log::Error("No ID was set for this carryable. (" + GetGameObject()->Name() + ")");
        return;
    }
    const int stored = engine::Settings::GetInt(CarriedKey(), kFree);
    if (stored == kDelivered) {
        isDelivered = true;
        if (InteractableArea* area = interactableArea.Get()) area->GetGameObject()->SetActive(false);
        GetGameObject()->SetActive(false);
        return;
    }
    isCarried = stored == kCarried;
    if (!isCarried) return;
    // Credited when it was first carried.
    Carry(0, true);
    if (InteractableArea* area = interactableArea.Get()) area->GetGameObject()->SetActive(false);
}

void Carryable::Carry(bool immediate) { Carry(amount, immediate); }

void Carryable::Carry(int resourceAmount, bool immediate) {
    EntourageManager* swarm = entourageManager.Get();
    if (swarm == nullptr) {
        engine::Log::Error("Carryable '" + GetGameObject()->Name() + "': there is no swarm to carry it.");
        return;
    }
    if (immediate) {
        const bool accepted = swarm->CarryTargetImmediate(GetGameObject());
        if (InteractableArea* area = interactableArea.Get()) area->Deactivate(false);
        if (!accepted) return;
    } else {
        engine::Ref<Carryable> self(this);
        const auto onCarryingStarted = [self] {
            if (self && self->interactableArea) self->interactableArea->Deactivate(false);
        };
        // On this path the credit below is given as soon as the swarm accepts, before the lifting
        // is done; GiveUp exists to take it back. The area stays on until the swarm reports the
        // start.
        if (!swarm->CarryTarget(GetGameObject(), onCarryingStarted, {})) return;
    }
    if (ScriptableFloat* resource = itemType.Get()) {
        resource->Add(static_cast<float>(resourceAmount), true);
    } else if (resourceAmount != 0) {
        engine::Log::Error("Carryable '" + GetGameObject()->Name() + "' has no itemType to credit.");
    }
    // Reached after the swarm has accepted, so a refused carry changes neither the stored state
    // nor the credit.
    Store(kCarried);
    isCarried = true;
    creditedAmount = resourceAmount;
}

void Carryable::UnCarry() {
    // The credit stays; taking it back is GiveUp's part.
    isCarried = false;
    Store(kFree);
}

void Carryable::Deliver() {
    isCarried = false;
    isDelivered = true;
    Store(kDelivered);
}

void Carryable::GiveUp() {
    if (ScriptableFloat* resource = itemType.Get(); resource != nullptr && creditedAmount != 0) {
        // Never below nothing, should some of it have been spent in the meantime.
        const float back = std::min(static_cast<float>(creditedAmount), resource->GetValue());
        if (back > 0.0f) resource->Add(-back, true);
    }
    // Zeroed so that giving up twice cannot take the credit back twice. After a restored carry it
    // is 0 already, so the credit from the earlier session stays.
    creditedAmount = 0;
    UnCarry();
    if (InteractableArea* area = interactableArea.Get()) {
        // Undoes both ways the area may have been shut: Start switches its object off, and Carry
        // deactivates the area.
        area->GetGameObject()->SetActive(true);
        area->Activate(false);
    }
}

void Carryable::DisplayInInventory() {
    Inventory* target = inventory.Get();
    if (target == nullptr || !itemType) return;
    // Adds zero units, so the entry appears without changing the amount.
    target->Add(itemType.Get(), 0.0f);
}
