/*
 * Loads a scene file and checks that its settings reach the ItemsPool and Inventory components.
 * The pool is read through its static instance, and its two entries supply the gold and logs
 * values used for the later checks. Unit limits are tested by requesting until the pool refuses.
 */
#include "game/items/Inventory.h"
#include "game/items/ItemsPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scenes/SceneManager.h"

#include "tests/support/RuntimeTest.h"

#include <filesystem>
#include <string>

namespace {

// Built from this source file's own location, so the fixtures are found whatever the working
// directory is.
const std::string kContent =
    (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content").string();

class ItemsContentTest : public testsupport::RuntimeTest {
protected:
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kContent);
};

TEST_F(ItemsContentTest, ASceneConfiguresThePoolAndTheInventory) {
    const engine::SceneLoadResult result = scenes.LoadSceneFile(kContent + "/scenes/Items.scene.json");
    // The guard matters because front() on an empty error list would be undefined.
    ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().message);
    ItemsPool* pool = ItemsPool::Instance.Get();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->Items.size(), 2u);
    ScriptableFloat* gold = pool->Items[0].item.Get();
    ScriptableFloat* logs = pool->Items[1].item.Get();
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(logs, nullptr);
    EXPECT_TRUE(pool->GetIsCarryable(logs));
    EXPECT_FALSE(pool->GetIsCarryable(gold));

    // Two gold units at most: the configured coin and one grown from it.
    EXPECT_NE(pool->RequestUnitOf(gold), nullptr);
    EXPECT_NE(pool->RequestUnitOf(gold), nullptr);
    EXPECT_EQ(pool->RequestUnitOf(gold), nullptr);
    EXPECT_EQ(pool->RequestUnitOf(logs), nullptr) << "an empty pool that may not grow";

    auto* inventory = runtime->FindFirst<Inventory>();
    ASSERT_NE(inventory, nullptr);
    // An Inventory resets by default, so false here has to come from the scene.
    EXPECT_FALSE(inventory->resetOnLevelComplete);
    ASSERT_EQ(inventory->GetCarriedItems().size(), 1u);
    EXPECT_EQ(inventory->GetCarriedItems()[0], gold);
}

}  // namespace
