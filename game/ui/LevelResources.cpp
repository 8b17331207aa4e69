/*
 * Scans the level's areas, carryables and shreddables in three passes and gathers the values they
 * refer to into one list without repeats. Each pass feeds Note, which does the filtering, so the
 * passes need no checks of their own.
 */
#include "game/ui/LevelResources.h"

#include "engine/core/Runtime.h"
#include "game/combat/Shreddable.h"
#include "game/items/Carryable.h"
#include "game/items/ResourcesCheckArea.h"
#include "game/items/ResourcesConsumptionArea.h"

#include <algorithm>

namespace {

// Null means an object that names no resource. The linear search keeps the order of first meeting,
// which a set would lose.
void Note(std::vector<engine::Ref<ScriptableFloat>>& found, ScriptableFloat* value) {
    if (value == nullptr) return;
    if (std::find(found.begin(), found.end(), value) == found.end()) found.emplace_back(value);
}

void NoteAll(std::vector<engine::Ref<ScriptableFloat>>& found, const std::vector<FloatChange>& items) {
    for (const FloatChange& item : items) Note(found, item.GetFloat().Get());
}

}  // namespace

std::vector<engine::Ref<ScriptableFloat>> LevelResources::Find(const engine::Runtime& runtime) {
    std::vector<engine::Ref<ScriptableFloat>> found;
    for (InteractableArea* area : runtime.FindAll<InteractableArea>(true)) {
        // Consumption areas hold one list per level, check areas a single list; any other kind of
        // area adds nothing.
        if (auto* consumption = dynamic_cast<ResourcesConsumptionArea*>(area)) {
            for (const ResourcesConsumptionArea::ItemsList& level : consumption->requirements)
                NoteAll(found, level.items);
        } else if (auto* check = dynamic_cast<ResourcesCheckArea*>(area)) {
            NoteAll(found, check->GetRequirements());
        }
    }
    for (Carryable* carryable : runtime.FindAll<Carryable>(true)) Note(found, carryable->itemType.Get());
    for (Shreddable* shreddable : runtime.FindAll<Shreddable>(true))
        Note(found, shreddable->resourceType.Get());
    return found;
}
