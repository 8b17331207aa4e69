#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "game/items/InteractableArea.h"
#include "game/items/Inventory.h"
#include "values/FloatChange.h"

#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

// A patch of ground that only checks: when the leader steps in holding at least every required
// amount it passes (a block or a boss fight starts on it) and turns green; otherwise it shows the
// missing values in the leader's inventory and turns red. Nothing is taken.
class ResourcesCheckArea : public InteractableArea {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // What must be held; also the colony entrance's goal.
    std::vector<FloatChange> requiredItems;
    // After the first pass the area stops checking.
    bool passOnlyOnce = false;
    // Inside colour after a pass, and after a failed check.
    engine::Color passedColor{136.0f / 255.0f, 1.0f, 140.0f / 255.0f, 1.0f};
    engine::Color failedColor{1.0f, 140.0f / 255.0f, 136.0f / 255.0f, 1.0f};

    // --- hooks ---
    engine::Event<> OnCheckPassed;

    // Base start-up, then the requirement display.
    void Start() override;

    void TriggerEntered(engine::GameObject* other);
    void TriggerLeft(engine::GameObject* other);
    const std::vector<FloatChange>& GetRequirements() const { return requiredItems; }

    // Every required value holds at least its amount.
    bool RequirementsMet() const;
    bool IsSleeping() const { return sleep; }
    Inventory* GetInventory() const { return inventory.Get(); }

private:
    // --- state ---
    // Inventory of the last entrant that had one.
    engine::Ref<Inventory> inventory;
    // Passed once with passOnlyOnce: the area no longer checks.
    bool sleep = false;
};
