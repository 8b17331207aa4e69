/*
 * Finds the entry whose item is the given resource and forwards the request or release to that
 * entry's own pool. Awake must have initialized those pools first, and it does so only in the
 * instance that claims Instance. Lookups that need an entry go through ConfiguredEntryOf, which
 * logs a miss, while GetIsCarryable asks quietly.
 */
#include "game/items/ItemsPool.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/Reflect.h"

#include <string>

namespace {

// Instance is static, so without a reset it would carry over from one run to the next.
const engine::StaticReset itemsPoolReset{[] { ItemsPool::Instance = nullptr; }};

using Units = std::vector<engine::Ref<engine::GameObject>>;
using IconsPool = ItemsPool::ItemIconsPool;

// Accepts null because a null resource is one of the lookups that fail and get reported.
std::string DescribeResource(const ScriptableFloat* resource) {
    if (resource == nullptr) return "no resource";
    return "resource '" + resource->GetID() + "'";
}

}  // namespace

// The pool's own bookkeeping (taken units, sample, sizes) is state, not content.
const engine::TypeInfo& ItemsPool::ItemIconsPool::typeInfo =
    engine::Reflect<IconsPool>("ItemIconsPool")
        .Field<Units>("pool", &IconsPool::pool)
        .Field<engine::Ref<engine::Transform>>("poolHolder", &IconsPool::poolHolder)
        .Field<bool>("flexibleSize", &IconsPool::flexibleSize)
        .Field<int>("sizeLimit", &IconsPool::sizeLimit)
        .Field<bool>("deactivateUnitsInPool", &IconsPool::deactivateUnitsInPool);

const engine::TypeInfo& ItemsPool::ItemPool::typeInfo = engine::Reflect<ItemPool>("ItemPool")
                                                            .Field("item", &ItemPool::item)
                                                            .Field("isCarryable", &ItemPool::isCarryable)
                                                            .Field("pool", &ItemPool::pool);

const engine::TypeInfo& ItemsPool::typeInfo =
    engine::Reflect<ItemsPool>("ItemsPool").Base<engine::Component>().Field("Items", &ItemsPool::Items);

void ItemsPool::Awake() {
    // An instance that fails the claim stops here, before any of its pools are initialized.
    if (!engine::ClaimInstance(Instance, *this)) return;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        // An entry without a kind could never be asked for, and would hand the inventory none.
        if (!Items[i].item) {
            engine::Log::Error("ItemsPool on '" + GetGameObject()->Name() + "': entry " + std::to_string(i) +
                               " has no item; it is left out.");
            continue;
        }
        Items[i].pool.Initialize();
    }
    engine::KeepObjectAcrossLoads(*this);
}

engine::GameObject* ItemsPool::RequestUnitOf(const ScriptableFloat* resource) {
    ItemPool* entry = ConfiguredEntryOf(resource, "RequestUnitOf");
    if (entry == nullptr) return nullptr;
    return entry->pool.RequestUnit(nullptr, true);
}

Units ItemsPool::RequestUnitsOf(const ScriptableFloat* resource, int amount) {
    ItemPool* entry = ConfiguredEntryOf(resource, "RequestUnitsOf");
    if (entry == nullptr) return {};
    return entry->pool.RequestUnits(amount, nullptr, true);
}

// The resource alone decides which pool takes the unit, so pass the one it was requested with.
void ItemsPool::ReleaseUnit(const ScriptableFloat* resource, engine::GameObject* obj) {
    ItemPool* entry = ConfiguredEntryOf(resource, "ReleaseUnit");
    if (entry == nullptr) return;
    entry->pool.ReleaseUnit(obj, true);
}

// Blank entries are skipped, so three entries with an empty middle one give two values, and
// positions here need not match those in Items.
std::vector<engine::Ref<ScriptableFloat>> ItemsPool::GetPooledItems() const {
    std::vector<engine::Ref<ScriptableFloat>> items;
    items.reserve(Items.size());
    for (const ItemPool& entry : Items) {
        if (entry.item) items.push_back(entry.item);
    }
    return items;
}

bool ItemsPool::GetIsCarryable(const ScriptableFloat* item) const {
    const ItemPool* entry = EntryOf(item);
    return entry != nullptr && entry->isCarryable;
}

// Matches by pointer, so another value with the same id is not found, and of two entries for one
// resource the first wins. Null is refused up front because it would otherwise match a blank
// entry, whose pool Awake left uninitialized. The result points into Items and stays valid only
// until that vector reallocates.
ItemsPool::ItemPool* ItemsPool::EntryOf(const ScriptableFloat* resource) {
    if (resource == nullptr) return nullptr;
    for (ItemPool& entry : Items) {
        if (entry.item.Get() == resource) return &entry;
    }
    return nullptr;
}

const ItemsPool::ItemPool* ItemsPool::EntryOf(const ScriptableFloat* resource) const {
    // Shares the one search, which modifies nothing; the return type makes the entry const again.
    return const_cast<ItemsPool*>(this)->EntryOf(resource);
}

// `operation` only names the caller in the log. The result is still null on a miss, so callers
// must check it.
ItemsPool::ItemPool* ItemsPool::ConfiguredEntryOf(const ScriptableFloat* resource, const char* operation) {
    ItemPool* entry = EntryOf(resource);
    if (entry == nullptr) {
        engine::Log::Error(std::string("ItemsPool.") + operation + ": " + DescribeResource(resource) +
                           " has no entry in the pool; add one to Items.");
    }
    return entry;
}
