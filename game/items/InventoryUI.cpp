/*
 * Keeps one row per listed value in step with an inventory. Listen subscribes to the added and
 * removed events and then reconciles, after which AddItem and RemoveItem carry each later change.
 * Rows are matched to values by id rather than by pointer. Rows stay in place while the component
 * is disabled, and the next Listen corrects them.
 */
#include "game/items/InventoryUI.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "game/items/Inventory.h"

#include <algorithm>

const engine::TypeInfo& InventoryUI::typeInfo = engine::Reflect<InventoryUI>("InventoryUI")
                                                    .Base<engine::Component>()
                                                    .Field("inventory", &InventoryUI::inventory)
                                                    .Field("itemTemplate", &InventoryUI::itemTemplate)
                                                    .Field("panelUI", &InventoryUI::panelUI);

void InventoryUI::OnEnable() { Listen(); }

// OnEnable's Listen does nothing while no inventory is set, so the search here is followed by a
// second attempt. An inventory that was already assigned is kept.
void InventoryUI::Start() {
    if (!inventory) inventory = GetGameObject()->GetRuntime()->FindFirst<Inventory>();
    Listen();
}

bool InventoryUI::Shows(const ScriptableFloat& resource) const {
    return std::any_of(items.begin(), items.end(), [&resource](const engine::Ref<ScriptableFloatUIText>& row) {
        return row && row->GetScriptableFloat() != nullptr && row->GetScriptableFloat()->GetID() == resource.GetID();
    });
}

void InventoryUI::Listen() {
    Inventory* listed = inventory.Get();
    // A set `listened_` means the listeners are on already; without this check OnEnable followed
    // by Start would subscribe twice.
    if (listened_ || listed == nullptr) return;
    listed->ItemAdded.AddListener(this, &InventoryUI::AddItem);
    listed->ItemRemoved.AddListener(this, &InventoryUI::RemoveItem);
    listened_ = listed;
    // What changed while nobody listened: rows for values no longer listed go, missing rows come.
    const auto listedNow = [listed](const ScriptableFloat* value) {
        const auto same = [value](const engine::Ref<ScriptableFloat>& other) {
            return other && other->GetID() == value->GetID();
        };
        return std::any_of(listed->GetCarriedItems().begin(), listed->GetCarriedItems().end(), same) ||
               std::any_of(listed->GetDisplayItems().begin(), listed->GetDisplayItems().end(), same);
    };
    // Gathered first and removed afterwards, because RemoveItem erases from `items` and would
    // invalidate the loop over it.
    std::vector<ScriptableFloat*> gone;
    for (const engine::Ref<ScriptableFloatUIText>& row : items) {
        if (row && row->GetScriptableFloat() != nullptr && !listedNow(row->GetScriptableFloat()))
            gone.push_back(row->GetScriptableFloat());
    }
    for (ScriptableFloat* value : gone) RemoveItem(value);
    // With rows A and B and an inventory listing B and C, A has gone by now, B is skipped by
    // Shows, and C is appended.
    for (const auto* list : {&listed->GetCarriedItems(), &listed->GetDisplayItems()}) {
        for (const engine::Ref<ScriptableFloat>& value : *list) {
            if (value && !Shows(*value)) AddItem(value.Get());
        }
    }
}

void InventoryUI::OnDisable() {
    // Unsubscribes from `listened_`, not `inventory`, which may have been reassigned since.
    if (Inventory* listened = listened_.Get()) {
        listened->ItemAdded.RemoveListener(this, &InventoryUI::AddItem);
        listened->ItemRemoved.RemoveListener(this, &InventoryUI::RemoveItem);
    }
    listened_ = nullptr;
}

void InventoryUI::AddItem(ScriptableFloat* resource) {
    const ScriptableFloatUIText* rowTemplate = itemTemplate.Get();
    engine::GameObject* panel = panelUI.Get();
    if (rowTemplate == nullptr || panel == nullptr || resource == nullptr) {
        engine::Log::Error("InventoryUI on '" + GetGameObject()->Name() +
                           "': a row needs an itemTemplate, a panelUI and a value.");
        return;
    }
    if (items.empty()) panel->SetActive(true);
    ScriptableFloatUIText* row =
        GetGameObject()->GetRuntime()->Instantiate(*rowTemplate, panel->GetTransform());
    if (row == nullptr) return;
    // Bound before it is stored, since Shows and RemoveItem find a row through its value.
    row->SetScriptableFloat(resource);
    items.emplace_back(row);
}

void InventoryUI::RemoveItem(ScriptableFloat* resource) {
    if (resource == nullptr) return;
    const auto found =
        std::find_if(items.begin(), items.end(), [resource](const engine::Ref<ScriptableFloatUIText>& row) {
            return row && row->GetScriptableFloat() != nullptr &&
                   row->GetScriptableFloat()->GetID() == resource->GetID();
        });
    if (found == items.end()) return;
    // Taken before the erase, which invalidates `found`.
    engine::GameObject* object = (*found)->GetGameObject();
    items.erase(found);
    object->SetActive(false);
    object->GetRuntime()->Destroy(object);
    if (items.empty() && panelUI) panelUI->SetActive(false);
}
