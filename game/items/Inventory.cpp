#include "game/items/Inventory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/LevelContext.h"
#include "game/items/ItemsPool.h"

#include <algorithm>
#include <utility>

const engine::TypeInfo& Inventory::typeInfo =
    engine::Reflect<Inventory>("Inventory")
        .Base<engine::Component>()
        .Field("resetOnLevelComplete", &Inventory::resetOnLevelComplete)
        .Operation("Initialize", &Inventory::Initialize)
        .Operation("RemoveDisplay", &Inventory::RemoveDisplay)
        .Operation("OnLevelCompleted", &Inventory::OnLevelCompleted);

void Inventory::Awake() {
    LevelContext::OnLevelCompleted.AddListener(this, &Inventory::OnLevelCompleted);
    Initialize();
}

void Inventory::Start() {
    // An items pool woken after this inventory in the same load is there by now.
    if (!isInitialized) Initialize();
}

void Inventory::OnDestroy() {
    LevelContext::OnLevelCompleted.RemoveListener(this, &Inventory::OnLevelCompleted);
}

void Inventory::Initialize() {
    if (isInitialized) return;
    ItemsPool* pool = ItemsPool::Instance.Get();
    if (pool == nullptr) {
        engine::Log::Error("Inventory on '" + GetGameObject()->Name() +
                           "': there is no ItemsPool, so the held resources cannot be listed yet.");
        return;
    }
    itemsPool = pool->GetPooledItems();
    for (const engine::Ref<ScriptableFloat>& value : itemsPool) {
        if (value && value->GetValue() > 0.0f) Add(value.Get(), 0.0f);
    }
    isInitialized = true;
}

void Inventory::Add(ScriptableFloat* resource, float amount) {
    if (resource == nullptr) {
        engine::Log::Error("Inventory.Add: no resource given.");
        return;
    }
    if (!Holds(items, resource)) {
        items.emplace_back(resource);
        // A value already shown at an area keeps its row: it moves over without a second listing,
        // so leaving the area does not unlist a value that is now held.
        const auto shown =
            std::find(displayItems.begin(), displayItems.end(), engine::Ref<ScriptableFloat>(resource));
        if (shown != displayItems.end()) {
            displayItems.erase(shown);
        } else {
            ItemAdded.Invoke(resource);
        }
    }
    // Values sharing an id share their stored amount; the first one listed takes the change.
    for (const engine::Ref<ScriptableFloat>& held : items) {
        if (held && held->GetID() == resource->GetID()) {
            held->Add(amount, false);
            return;
        }
    }
}

void Inventory::Consume(ScriptableFloat* resource, float amount, bool requireExactValue) {
    if (resource == nullptr || !Holds(items, resource)) return;
    resource->Deduct(amount, requireExactValue, false);
    if (resource->GetValue() > 0.0f) return;
    std::erase(items, engine::Ref<ScriptableFloat>(resource));
    ItemRemoved.Invoke(resource);
}

void Inventory::AddDisplay(const std::vector<FloatChange>& requirements) {
    for (const FloatChange& requirement : requirements) {
        ScriptableFloat* value = requirement.GetFloat().Get();
        if (value == nullptr || value->GetValue() > 0.0f) continue;
        if (Holds(displayItems, value) || Holds(items, value)) continue;
        displayItems.emplace_back(value);
        ItemAdded.Invoke(value);
    }
}

void Inventory::RemoveDisplay() {
    // Emptied first, so a listener that shows values again starts from a clean list.
    std::vector<engine::Ref<ScriptableFloat>> shown = std::exchange(displayItems, {});
    for (const engine::Ref<ScriptableFloat>& value : shown) {
        if (value) ItemRemoved.Invoke(value.Get());
    }
}

bool Inventory::Contains(const ScriptableFloat* item) const { return item != nullptr && Holds(items, item); }

void Inventory::OnLevelCompleted(int /*levelNumber*/) {
    if (!resetOnLevelComplete) return;
    // A copy: the values' listeners may change the list while it is walked.
    const std::vector<engine::Ref<ScriptableFloat>> held = items;
    for (const engine::Ref<ScriptableFloat>& value : held) {
        if (value) value->Set(0.0f, true);
    }
}

bool Inventory::Holds(const std::vector<engine::Ref<ScriptableFloat>>& list, const ScriptableFloat* value) {
    return std::any_of(list.begin(), list.end(),
                       [value](const engine::Ref<ScriptableFloat>& entry) { return entry.Get() == value; });
}
