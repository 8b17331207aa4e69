#include "game/items/ResourcesCheckArea.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "game/items/Inventory.h"

#include <algorithm>

const engine::TypeInfo& ResourcesCheckArea::typeInfo =
    engine::Reflect<ResourcesCheckArea>("ResourcesCheckArea")
        .Base<InteractableArea>()
        .Field("requiredItems", &ResourcesCheckArea::requiredItems)
        .Field("passOnlyOnce", &ResourcesCheckArea::passOnlyOnce)
        .Field("passedColor", &ResourcesCheckArea::passedColor)
        .Field("failedColor", &ResourcesCheckArea::failedColor)
        .Hook("OnCheckPassed", &ResourcesCheckArea::OnCheckPassed);

void ResourcesCheckArea::Start() {
    InteractableArea::Start();
    OnAreaEntered.AddListener(this, &ResourcesCheckArea::TriggerEntered);
    OnAreaLeft.AddListener(this, &ResourcesCheckArea::TriggerLeft);
    InteractableAreaInfo info;
    info.items = requiredItems;
    UpdateVisuals.Invoke(info);
}

bool ResourcesCheckArea::RequirementsMet() const {
    return std::all_of(requiredItems.begin(), requiredItems.end(),
                       [](const FloatChange& item) { return item.IsAffordable(); });
}

void ResourcesCheckArea::TriggerEntered(engine::GameObject* other) {
    if (sleep) return;
    // Somebody without an inventory does not make the area forget the leader, whose leaving
    // still clears the rows.
    Inventory* found = other != nullptr ? other->GetComponent<Inventory>() : nullptr;
    if (found != nullptr) inventory = found;
    // The base turns to insideColor right after this hook, so the colour set here shows at once.
    if (RequirementsMet()) {
        OnCheckPassed.Invoke();
        insideColor = passedColor;
        if (passOnlyOnce) sleep = true;
        return;
    }
    if (found != nullptr) found->AddDisplay(requiredItems);
    insideColor = failedColor;
}

void ResourcesCheckArea::TriggerLeft(engine::GameObject* /*other*/) {
    if (sleep) return;
    if (Inventory* held = inventory.Get()) held->RemoveDisplay();
}
