/*
 * Checks that a UIElementsGroup passes one request on to its elements and reports its own end
 * together with the slowest of them. GroupTest supplies two elements with opposite timing, and its
 * tests compare the shared journal, where hooks of group and elements appear in firing order with
 * their frames. Further tests cover a group whose own object is deactivated by a member, an
 * element that finishes inside the call, and settings loaded from a scene file. Expected stamps
 * must be built with At at the right moment, since it counts from the current frame.
 */
#include "tests/ui/visibility/VisibilityTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "kit/utilities/easing/MotionEquations.h"
#include "ui/visibility/UIElementsGroup.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace visibilitytest;

// The order of the members matters: the base constructor provides the canvas, quick and slow are
// built on it, and MakeGroup then reads both. Moving group above them would put unset pointers
// into its list.
class GroupTest : public VisibilityTest {
protected:
    // Shows in 0.25 s and hides in 0.5 s, while slow shows in 0.5 s and hides in 0.125 s. The
    // longest show thus belongs to one element and the longest hide to the other, so following a
    // fixed element would fail in one direction.
    UIElement* quick = MakeElement("quick", [](UIElement& e) {
        e.startVisible = false;
        e.showAnimation.fade = Track(0, 0.25f);
        e.hideAnimation.fade = Track(0.25f, 0.25f);
    });
    UIElement* slow = MakeElement("slow", [](UIElement& e) {
        e.startVisible = false;
        e.showAnimation.fade = Track(0.125f, 0.375f);
        e.hideAnimation.fade = Track(0, 0.125f);
    });
    UIElementsGroup* group = MakeGroup();

    UIElementsGroup* MakeGroup() {
        auto* made = Make("group", canvas->GetTransform())->AddComponent<UIElementsGroup>();
        made->elements = {quick, slow};
        Record(*made, "group");
        runtime->Step();  // the group takes its state in Start
        // Tests start with an empty journal, whatever the setup frame noted.
        journal.clear();
        return made;
    }
};

TEST_F(GroupTest, TakesTheLongestOfItsElementsTimes) {
    EXPECT_FLOAT_EQ(group->GetAllShowingTime(), 0.5f);
    EXPECT_FLOAT_EQ(group->GetAllHidingTime(), 0.5f);
    group->elements.push_back(nullptr);  // a missing element counts for nothing
    EXPECT_FLOAT_EQ(group->GetAllShowingTime(), 0.5f);
}

TEST_F(GroupTest, ForwardsAndCompletesWithTheLongestElement) {
    EXPECT_FALSE(group->Visible);
    // The quick show takes 0.25 s, two frames; the slow one 0.125 + 0.375 = 0.5 s, four frames.
    const std::string start = At(0), quickDone = At(2), slowDone = At(4);
    group->ChangeVisibility(true);
    EXPECT_TRUE(group->Visible && quick->Visible && slow->Visible);
    StepFrames(5);
    // The group announces its start before its elements, which follow in list order, and its end
    // after the last of them, in the same frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"group:ShowStarted" + start, "quick:ShowStarted" + start,
                                                 "slow:ShowStarted" + start, "quick:Shown" + quickDone,
                                                 "slow:Shown" + slowDone, "group:Shown" + slowDone}));

    journal.clear();
    group->ChangeVisibility(true);
    EXPECT_TRUE(journal.empty()) << "already shown";
}

TEST_F(GroupTest, ANewRequestReplacesTheRunningOne) {
    group->ChangeVisibility(true);
    StepFrames(1);
    const std::string hiddenAt = At(4);  // the quick one's 0.25 s delay and 0.25 s fade
    group->ChangeVisibility(false);
    // Passes both the hide's end after four frames and the three frames the replaced show had
    // left, so a stale Shown would be in the journal by now.
    StepFrames(6);
    for (const char* hook : {"group:Shown", "quick:Shown", "slow:Shown"}) {
        for (const std::string& entry : journal) EXPECT_EQ(entry.find(hook), std::string::npos) << entry;
    }
    EXPECT_EQ(journal.back(), "group:Hidden" + hiddenAt);
}

TEST_F(GroupTest, ImmediateChangesReachEveryElement) {
    group->ChangeVisibility(true);
    StepFrames(1);
    group->ChangeVisibilityImmediate(false);
    EXPECT_FALSE(group->Visible || quick->Visible || slow->Visible);
    EXPECT_FLOAT_EQ(Group(*slow).alpha, 0);
    // The show had at most three frames left, so a surviving timer would have added a Shown entry.
    StepFrames(6);
    EXPECT_EQ(journal.size(), 3u) << "only the three started hooks of the animated show";
}

// The level-completed and loading panels: the group sits on the object of the element that
// deactivates it when hidden, which stops the group's own timer.
TEST_F(VisibilityTest, AGroupOnAnElementThatDeactivatesItStillEnds) {
    UIElement* panel = MakeElement("panel", [](UIElement& e) {
        e.startVisible = false;
        e.deactivateWhenHidden = true;
        e.showAnimation.fade = Track(0, 0.25f);
        e.hideAnimation.fade = Track(0, 0.25f);
    });
    engine::GameObject* object = panel->GetGameObject();
    // A child that hides for longer is cut short when its parent goes inactive.
    UIElement* badge = [&] {
        // Holds back the waking until the lambda returns, so the badge wakes with its fields set.
        engine::Runtime::AwakeBatch batch(*runtime);
        auto* made = Make("badge", object->GetTransform())->AddComponent<UIElement>();
        made->startVisible = false;
        // Eight frames long, while the loop steps three per hide. The group's Hidden can therefore
        // not come from waiting this out; it has to follow from the panel going inactive on the
        // second frame.
        made->hideAnimation.fade = Track(0, 1.0f);
        return made;
    }();
    auto* group = object->AddComponent<UIElementsGroup>();
    // The group is in its own list: a request must neither recurse without end nor wait for
    // itself.
    group->elements = {panel, badge, group};
    Record(*group, "group");
    runtime->Step();
    EXPECT_FALSE(object->ActiveSelf());

    // The second round starts from the object the first one deactivated, so it shows that a hide
    // cut short leaves nothing behind that blocks or doubles the next request.
    for (int round = 0; round < 2; ++round) {
        journal.clear();
        group->ChangeVisibility(true);
        EXPECT_TRUE(object->ActiveSelf());
        StepFrames(3);
        ASSERT_FALSE(journal.empty());
        // The 0.25 s show ends on the second of three frames, one before the current count.
        EXPECT_EQ(journal.back(), "group:Shown@" + std::to_string(engine::Time::FrameCount() - 1));

        group->ChangeVisibility(false);
        StepFrames(3);
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_FALSE(group->Visible);
        const std::string hiddenAt = "group:Hidden@" + std::to_string(engine::Time::FrameCount() - 1);
        EXPECT_EQ(journal.back(), hiddenAt);
        // Looking at the last entry alone would miss a second Hidden in the same frame, so the
        // exact entry is counted.
        const auto hidden = std::count(journal.begin(), journal.end(), hiddenAt);
        EXPECT_EQ(hidden, 1) << "once";
    }
}

TEST_F(GroupTest, AnElementThatEndsAtOnceDoesNotEndTheGroupEarly) {
    // Parked under an inactive parent, the quick one ends in the call; the slow one still runs.
    engine::GameObject* parking = Make("parking", canvas->GetTransform());
    parking->SetActive(false);
    quick->GetTransform()->SetParent(parking->GetTransform());
    group->ChangeVisibility(true);
    // Compares whole entries, frame included, so At(0) asks whether the hook fired in the current
    // frame.
    const auto noted = [&](const std::string& entry) {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    };
    EXPECT_TRUE(noted("quick:Shown" + At(0)));
    EXPECT_FALSE(noted("group:Shown" + At(0)));
    StepFrames(4);
    // At(0) is evaluated anew and now names the frame four steps later, when the slow element's
    // 0.5 s are over. Its own Shown has to come just before the group's.
    EXPECT_EQ(journal.back(), "group:Shown" + At(0));
    EXPECT_EQ(journal[journal.size() - 2], "slow:Shown" + At(0));
}

// The content syntax of the settings, read from a scene.
TEST_F(VisibilityTest, SettingsReadFromContent) {
    // The content folder is found from the path of this source file, so the fixtures have to move
    // along with it.
    const std::string content =
        (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content").string();
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, content);
    const engine::SceneLoadResult result = scenes.LoadSceneFile(content + "/scenes/Menu.scene.json");
    ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().message);
    // The group takes its state in Start, so its Visible means something only after a frame.
    runtime->Step();

    engine::GameObject* root = runtime->ActiveScene()->Roots().front();
    auto* popup = root->GetTransform()->Find("Popup")->GetGameObject()->GetComponent<UIElement>();
    auto* menu = root->GetTransform()->Find("Menu")->GetGameObject()->GetComponent<UIElementsGroup>();
    ASSERT_TRUE(popup && menu);
    EXPECT_FALSE(popup->Visible);
    EXPECT_FALSE(popup->GetGameObject()->ActiveSelf()) << "starts hidden and deactivated";
    const VisibilityTrack& scale = popup->showAnimation.scale;
    EXPECT_TRUE(scale.enabled);
    EXPECT_EQ(scale.easing.Easing, MotionType::EaseOutBack);
    ASSERT_TRUE(scale.easing.Parameters.EaseInOutBack.has_value());
    EXPECT_FLOAT_EQ(scale.easing.Parameters.EaseInOutBack->BackPower, 2.5f);
    EXPECT_FLOAT_EQ(popup->showAnimation.hiddenScale.x, 0.8f);
    EXPECT_FALSE(popup->hideAnimation.fade.enabled);
    EXPECT_EQ(popup->hideAnimation.slideOffset, engine::Vector2(0, -300));
    EXPECT_FLOAT_EQ(popup->GetAllShowingTime(), 0.5f);
    EXPECT_FLOAT_EQ(popup->GetAllHidingTime(), 0.3f);

    ASSERT_EQ(menu->elements.size(), 2u);
    EXPECT_EQ(menu->elements[0].Get(), popup);
    EXPECT_TRUE(menu->Visible) << "the badge starts shown";
    // Longer than the popup's 0.5 s, so this time has to come from the other element.
    EXPECT_FLOAT_EQ(menu->GetAllShowingTime(), 0.75f);

    // The group already counts as visible because of the badge, yet the request must still reach
    // the popup that is hidden.
    menu->ChangeVisibility(true);
    EXPECT_TRUE(popup->GetGameObject()->ActiveSelf());
    StepFrames(2);  // 0.25 s: the scale is 0.15 s into its 0.4 s
    // The scale goes from the hidden 0.8 to 1 and is at u = 0.15 / 0.4 = 0.375. The back easing
    // can exceed 1, so the scale may pass its target on the way.
    const float eased = ZUtilities::MotionEquations::EaseOutBack(0.375f, 2.5f);
    EXPECT_NEAR(popup->GetTransform()->LocalScale().x, 0.8f + 0.2f * eased, 1e-4f);
    EXPECT_FLOAT_EQ(popup->GetTransform()->LocalScale().z, 1);
}

}  // namespace
