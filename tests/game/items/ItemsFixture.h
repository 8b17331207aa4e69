#pragma once

#include "game/items/ItemsPool.h"
#include "values/ScriptableFloat.h"

#include "tests/support/LoadedValues.h"
#include "tests/support/RuntimeTest.h"

#include <memory>
#include <string>
#include <vector>

namespace itemstests {

// A runtime with resource values made in code and an items pool that knows them.
class ItemsFixture : public testsupport::RuntimeTest {
protected:
    testsupport::LoadedValues values;

    // A loaded value with `id`, starting at `amount` unless a stored amount says otherwise.
    ScriptableFloat* Value(const std::string& id, float amount) { return values.Make(id, amount); }

    // An awake pool with one entry per value, each with `units` units under its own holder.
    ItemsPool* MakePool(const std::vector<ScriptableFloat*>& kinds, int units = 0,
                        const std::string& name = "ItemsPool", engine::Transform* parent = nullptr) {
        engine::GameObject* object = Make(name, parent);
        engine::Runtime::AwakeBatch batch(*runtime);
        auto* pool = object->AddComponent<ItemsPool>();
        for (ScriptableFloat* kind : kinds) {
            ItemsPool::ItemPool entry;
            entry.item = kind;
            engine::GameObject* holder = Make(kind->id + " units", object->GetTransform());
            entry.pool.poolHolder = holder->GetTransform();
            for (int i = 0; i < units; ++i) {
                entry.pool.pool.emplace_back(Make(kind->id + std::to_string(i), holder->GetTransform()));
            }
            pool->Items.push_back(std::move(entry));
        }
        return pool;
    }
};

}  // namespace itemstests
