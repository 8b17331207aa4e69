#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "values/ScriptableFloat.h"
#include "values/displays/ScriptableFloatUIText.h"

#include <vector>

class Inventory;

// Lists what the swarm holds as rows of value displays, one per value, made from a row template
// under a panel that shows only while there is a row. Without an `inventory` it lists the first
// one of the scene (the leader's), found when it first runs; whenever it starts listening it
// first brings its rows in line with what the inventory lists already.
class InventoryUI : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<Inventory> inventory;
    // A template whose root carries a ScriptableFloatUIText.
    engine::Ref<ScriptableFloatUIText> itemTemplate;
    engine::Ref<engine::GameObject> panelUI;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void AddItem(ScriptableFloat* resource);
    void RemoveItem(ScriptableFloat* resource);

    const std::vector<engine::Ref<ScriptableFloatUIText>>& Items() const { return items; }

private:
    void Listen();
    bool Shows(const ScriptableFloat& resource) const;

    std::vector<engine::Ref<ScriptableFloatUIText>> items;
    engine::Ref<Inventory> listened_;
};
