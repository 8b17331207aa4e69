/*
 * Checks that a skinner puts on the stored skin or else its default, refuses names that lead out
 * of the skins folder, does not load the same skin twice, and that a group dresses each of its
 * members. MakeSkinner builds a skinner whose stored choice lives under "Ant_SKIN" and whose
 * change event raises the shared counter. The tests store a name or ask for one, step eight frames
 * for the load to finish, then look at the skin that is on.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/Settings.h"
#include "kit/utilities/skins/GroupObjectSkinner.h"
#include "kit/utilities/skins/ObjectSkinner.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ZUtilities::GroupObjectSkinner;
using ZUtilities::ObjectSkinner;

// Skins/Red and Skins/Blue are skins; Skins/Plain is a template without a Skin; Secret is a skin
// outside the skins folder.
class SkinnerTest : public testsupport::RuntimeTest {
protected:
    std::string content = (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content").string();
    // Must stay below content, which it reads: members are initialised in the order they are
    // declared.
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, content);
    int changed = 0;

    ObjectSkinner* MakeSkinner(const std::string& name, bool controlledByGroup = false) {
        // While the batch is open the new component does not wake, so it finds all the fields
        // below already filled in.
        engine::Runtime::AwakeBatch batch(*runtime);
        auto* skinner = Make(name)->AddComponent<ObjectSkinner>();
        skinner->objectID = "Ant";
        skinner->skinsPath = "Skins";
        skinner->defaultSkin = "Red";
        skinner->controlledByGroup = controlledByGroup;
        skinner->OnSkinChanged.AddListener([this] { ++changed; });
        return skinner;
    }

    static std::string SkinOf(const ObjectSkinner& skinner) {
        return skinner.CurrentSkin() != nullptr ? skinner.CurrentSkin()->Name() : "none";
    }
};

TEST_F(SkinnerTest, TheStoredSkinGoesOnAndABadOneLeavesTheDefault) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* expected;
    };
    // Secret is a real skin, so "../Secret" ends on Red because the path is refused, not because
    // nothing is there. "Blue/../../Secret" starts inside the folder and climbs out to the same
    // place.
    const Case cases[] = {
        {nullptr, "Red"}, {"Blue", "Blue"}, {"../Secret", "Red"},         {"/Skins/Blue", "Red"},
        {"Nope", "Red"},  {"Plain", "Red"}, {"Blue/../../Secret", "Red"},
    };
    for (const Case& c : cases) {
        if (c.stored != nullptr) engine::Settings::SetString("Ant_SKIN", c.stored);
        ObjectSkinner* skinner = MakeSkinner(c.stored != nullptr ? c.stored : "nothing stored");
        runtime->StepFrames(8);
        EXPECT_EQ(SkinOf(*skinner), c.expected) << (c.stored ? c.stored : "nothing stored");
        // Stops the test here if no skin is on, since the next line goes through the pointer.
        ASSERT_NE(skinner->CurrentSkin(), nullptr);
        EXPECT_EQ(skinner->CurrentSkin()->GetTransform()->Parent(), skinner->GetTransform());
        // Keeps this case's name from reaching the next one.
        engine::Settings::DeleteKey("Ant_SKIN");
    }
    EXPECT_TRUE(log.Contains("'../Secret' is refused"));
    EXPECT_TRUE(log.Contains("is a template but not a skin"));
}

TEST_F(SkinnerTest, TheSameSkinTwiceLoadsOnceAndAgainAfterClearing) {
    ObjectSkinner* skinner = MakeSkinner("Ant");
    runtime->StepFrames(8);
    ASSERT_EQ(SkinOf(*skinner), "Red");
    // Drops what the default skin's arrival has counted.
    changed = 0;
    skinner->LoadSkin("Blue", false);
    // Asked again before a frame has passed, and once more below when Blue is already on: the
    // three requests must add up to one change.
    skinner->LoadSkin("Blue", false);
    runtime->StepFrames(8);
    skinner->LoadSkin("Blue", false);
    runtime->StepFrames(8);
    EXPECT_EQ(SkinOf(*skinner), "Blue");
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(log.Contains("No need to load the skin again."));

    // Clearing also forgets which skin was on, so the same name is loaded again rather than
    // skipped.
    skinner->ClearSkin();
    skinner->LoadSkin("Blue", false);
    runtime->StepFrames(8);
    EXPECT_EQ(SkinOf(*skinner), "Blue");
    EXPECT_EQ(changed, 2);

    // A refused name keeps what is on.
    skinner->LoadSkin("../Secret", true);
    EXPECT_EQ(SkinOf(*skinner), "Blue");
}

TEST_F(SkinnerTest, AGroupGivesEachMemberItsCopy) {
    engine::Settings::SetString("Ant_SKIN", "Blue");
    std::vector<ObjectSkinner*> members = {MakeSkinner("A", true), MakeSkinner("B", true),
                                           MakeSkinner("C", true)};
    // The group is made outside an awake batch, so its fields are set after AddComponent but
    // before the first stepped frame, which is early enough for its load.
    auto* group = Make("Group")->AddComponent<GroupObjectSkinner>();
    group->objectID = "Ant";
    group->skinsPath = "Skins";
    group->defaultSkin = "Red";
    for (ObjectSkinner* member : members) group->objectSkinners.push_back(member);
    group->OnSkinChanged.AddListener([this] { ++changed; });
    runtime->StepFrames(8);
    for (ObjectSkinner* member : members) {
        EXPECT_EQ(SkinOf(*member), "Blue") << member->GetGameObject()->Name();
        EXPECT_EQ(member->CurrentSkin()->GetTransform()->Parent(), member->GetTransform());
    }
    // Each member's own listener adds one, 3 in all, and the group's listener adds the fourth.
    EXPECT_EQ(changed, 4) << "three members, then the group";
    // The group has no copy of its own to show: it answers with the skin of the first member in
    // its list.
    EXPECT_EQ(group->CurrentSkin(), members.front()->CurrentSkin());
}

}  // namespace
