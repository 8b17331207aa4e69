#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/pools/DynamicPool.h"
#include "values/ScriptableFloat.h"

#include <vector>

// The small scene objects that stand for one unit of a resource in flight, pooled per resource
// kind. One instance for the whole run: the first one made keeps itself across scene loads, a
// later one removes its own object.
class ItemsPool : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The units of one resource kind: scene objects under the pool's holder.
    class ItemIconsPool : public ZUtilities::DynamicPool<engine::GameObject> {
    public:
        static const engine::TypeInfo& typeInfo;
    };

    // One resource kind and its units.
    struct ItemPool {
        static const engine::TypeInfo& typeInfo;

        // The resource kind.
        engine::Ref<ScriptableFloat> item;
        // The resource travels as a carried object, not as a pooled unit.
        bool isCarryable = false;
        ItemIconsPool pool;
    };

    // The live pool; none before one wakes and after the runtime shuts down.
    static inline engine::Ref<ItemsPool> Instance;

    // --- settings ---
    std::vector<ItemPool> Items;

    void Awake() override;

    // One unit of `resource`, activated and left under the pool's holder; none when the pool of
    // that kind is exhausted or the kind has no entry.
    engine::GameObject* RequestUnitOf(const ScriptableFloat* resource);
    // Up to `amount` units of `resource`, activated; fewer when the pool's limit allows fewer.
    std::vector<engine::Ref<engine::GameObject>> RequestUnitsOf(const ScriptableFloat* resource, int amount);
    // Gives a unit back to the pool of `resource`, under the pool's holder again.
    void ReleaseUnit(const ScriptableFloat* resource, engine::GameObject* obj);
    // Every configured resource kind, in entry order.
    std::vector<engine::Ref<ScriptableFloat>> GetPooledItems() const;
    // Whether `item` travels as a carried object; false for a kind with no entry.
    bool GetIsCarryable(const ScriptableFloat* item) const;

private:
    ItemPool* EntryOf(const ScriptableFloat* resource);
    const ItemPool* EntryOf(const ScriptableFloat* resource) const;
    ItemPool* ConfiguredEntryOf(const ScriptableFloat* resource, const char* operation);
};
