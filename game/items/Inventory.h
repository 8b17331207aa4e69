#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/CallbackList.h"
#include "engine/reflect/TypeInfo.h"
#include "values/FloatChange.h"
#include "values/ScriptableFloat.h"

#include <vector>

// What the swarm holds: the resource values it carries now, in order of first addition, and the
// ones shown at 0 while the leader stands at an area that needs them. Listeners (the inventory
// display) are told when a value is listed or unlisted; the amounts themselves live in the values.
//
// Built when created, from the pool's resource kinds that are above 0. At level completion the
// held values go back to 0 without the displays showing it, and stay listed.
class Inventory : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // Told with the value that was listed or unlisted; added to and removed from in code.
    using InventoryEvent = engine::CallbackList<ScriptableFloat*>;

    // --- settings ---

    // Level completion sets every held value to 0.
    bool resetOnLevelComplete = true;

    // --- callbacks ---

    // A value was listed: held for the first time, or shown as needed.
    InventoryEvent ItemAdded;
    // A value was unlisted: used up, or no longer shown.
    InventoryEvent ItemRemoved;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Lists the pool's values that are above 0, once. Without an items pool it logs and leaves
    // the inventory unbuilt, to be tried again when the component first runs.
    void Initialize();

    // Lists `resource` if it is new here, then adds `amount` to it visibly; 0 only lists it.
    void Add(ScriptableFloat* resource, float amount);
    // Takes `amount` from a held value (refused when short and `requireExactValue`); a value at 0
    // or below afterwards is unlisted. A value not held is left alone.
    void Consume(ScriptableFloat* resource, float amount, bool requireExactValue);

    // Shows each required value that the swarm holds none of, while the leader is at an area.
    void AddDisplay(const std::vector<FloatChange>& requirements);
    // Unlists every value shown by AddDisplay.
    void RemoveDisplay();

    // Whether `item` is held (listed by Add, not only shown).
    bool Contains(const ScriptableFloat* item) const;
    const std::vector<engine::Ref<ScriptableFloat>>& GetCarriedItems() const { return items; }
    const std::vector<engine::Ref<ScriptableFloat>>& GetDisplayItems() const { return displayItems; }
    const std::vector<engine::Ref<ScriptableFloat>>& GetPoolItems() const { return itemsPool; }
    bool IsInitialized() const { return isInitialized; }

    // Listens to the game's level completion: resets the held values when resetOnLevelComplete.
    void OnLevelCompleted(int levelNumber);

private:
    static bool Holds(const std::vector<engine::Ref<ScriptableFloat>>& list, const ScriptableFloat* value);

    // --- state ---
    // Every resource kind known to the items pool.
    std::vector<engine::Ref<ScriptableFloat>> itemsPool;
    // Values held now, in order of first addition.
    std::vector<engine::Ref<ScriptableFloat>> items;
    // Values shown at 0 while the leader stands at an area.
    std::vector<engine::Ref<ScriptableFloat>> displayItems;
    bool isInitialized = false;
};
