/*
 * Runs the loading screen transition over real scene loads and checks when its callbacks come and
 * what is on screen then. SetUp puts a fake group with fixed show and hide times, a bar and the
 * transition on objects that outlive scene loads. Most tests start a play whose callbacks append
 * to a journal, step the runtime until a given entry appears, then compare order, game time, scene
 * and bar.
 */
#include "app/LoadingScreenTransition.h"
#include "app/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Image.h"
#include "tests/support/RuntimeTest.h"
#include "ui/visibility/ZUIElementBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using VEzidudEdevIro::SceneManagement::ISceneTransition;
using VEzidudEdevIro::SceneManagement::LoadingScreenTransition;
using VEzidudEdevIro::SceneManagement::SceneLoader;

constexpr float kShowing = 0.5f;
constexpr float kHiding = 0.25f;
constexpr float kFrame = 1.0f / 60.0f;

// A loading screen whose show and hide take known times; it notes each animated request.
class TimedGroup : public ZUIElementBase {
public:
    std::vector<bool> requests;

    void ChangeVisibility(bool visible) override {
        requests.push_back(visible);
        // The flag flips at once and the times below are merely reported, so a wait seen in a test
        // is the transition's own doing.
        Visible = visible;
    }
    void ChangeVisibilityImmediate(bool visible) override { Visible = visible; }
    float GetAllShowingTime() const override { return kShowing; }
    float GetAllHidingTime() const override { return kHiding; }
};

// When each callback came, and what the scene and the screen were then.
struct Moment {
    // Copied inside the callback, because scene, screen and bar may have moved on by the time a
    // test compares them.
    std::string what;
    float time = 0.0f;
    std::string scene;
    bool screenVisible = false;
    float bar = 0.0f;
};

class LoadingScreenTransitionTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        scenes = &engine::SceneManager::Install(*runtime, std::string(ANTSWARM_APP_FIXTURES) + "/content");
        ASSERT_TRUE(scenes->LoadScene("Level1").activated);
        engine::GameObject* managers = Make("Managers");
        // Without this the load under test would take away the transition that runs it. The bar
        // stays too, as a child of the same object.
        runtime->KeepAcrossLoads(managers);
        group = managers->AddComponent<TimedGroup>();
        bar = Make("Bar", managers->GetTransform())->AddComponent<engine::Image>();
        transition = managers->AddComponent<LoadingScreenTransition>();
        transition->loadingScreenUIEG = group;
        transition->progressBar = bar;
    }

    std::string ActiveScene() const { return runtime->ActiveScene()->Name(); }

    // Callbacks that note their moment under `tag`.
    engine::Callback<> Note(const std::string& what) {
        return [this, what] {
            journal.push_back(
                {what, engine::Time::GameTime(), ActiveScene(), group->Visible, bar->FillAmount()});
        };
    }
    void PlayNoted(int sceneIndex, const std::string& tag) {
        transition->Play(sceneIndex, Note(tag + "block"), Note(tag + "loaded"), Note(tag + "hidden"));
    }
    // Gives the first entry of that name, or null. The pointer goes stale when the journal grows.
    const Moment* Find(const std::string& what) const {
        for (const Moment& m : journal)
            if (m.what == what) return &m;
        return nullptr;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> order;
        for (const Moment& m : journal) order.push_back(m.what);
        return order;
    }
    // At 60 frames a second the limit is 5 seconds. A full play needs about 0.5 + 0.5 + 0.25 =
    // 1.25 seconds plus a short load, so false means that the callback is not coming.
    bool StepUntilNoted(const std::string& what, int maxFrames = 300) {
        return runtime->StepUntil([&] { return Find(what) != nullptr; }, maxFrames);
    }

    // Plays a load of Level2 and notes the bar after every frame between the cover and the scene.
    std::vector<float> BarDuringLoad() {
        PlayNoted(2, "");
        // EXPECT and not ASSERT, since a failed ASSERT can return only from a void function.
        EXPECT_TRUE(StepUntilNoted("block"));
        std::vector<float> fills;
        // The bound ends the loop when a load does not finish, so callers check for "loaded"
        // before they use its moment.
        while (Find("loaded") == nullptr && fills.size() < 300) {
            runtime->Step();
            fills.push_back(bar->FillAmount());
        }
        return fills;
    }

    engine::SceneManager* scenes = nullptr;
    TimedGroup* group = nullptr;
    engine::Image* bar = nullptr;
    LoadingScreenTransition* transition = nullptr;
    std::vector<Moment> journal;
};

// Registration waits for the first frame, so the list is empty before Step. After that a plain
// SceneLoader load goes through the transition, which asks for the show within the call itself.
TEST_F(LoadingScreenTransitionTest, RegistersWhenItFirstRunsAndCarriesSceneLoaderLoads) {
    EXPECT_TRUE(SceneLoader::Transitions().empty());
    runtime->Step();
    ASSERT_EQ(SceneLoader::Transitions(), std::vector<ISceneTransition*>{transition});

    SceneLoader::Load("Level3");
    EXPECT_EQ(group->requests, std::vector<bool>{true});
    ASSERT_TRUE(runtime->StepUntil([&] { return !transition->IsPlaying(); }, 300));
    EXPECT_EQ(ActiveScene(), "Level3");
    EXPECT_EQ(group->requests, (std::vector<bool>{true, false}));
    EXPECT_FALSE(group->Visible);
}

TEST_F(LoadingScreenTransitionTest, CallbacksComeInOrderAtTheRightMoments) {
    runtime->Step();
    // A leftover fill makes the reset to zero in Play visible.
    bar->SetFillAmount(0.7f);
    const float played = engine::Time::GameTime();
    PlayNoted(2, "");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    EXPECT_TRUE(group->Visible);  // shown in the frame of the call
    ASSERT_TRUE(StepUntilNoted("hidden"));
    ASSERT_EQ(Order(), (std::vector<std::string>{"block", "loaded", "hidden"}));

    const Moment& block = *Find("block");
    const Moment& loaded = *Find("loaded");
    const Moment& hidden = *Find("hidden");
    // Covered: the whole show has played, the old scene is still open.
    EXPECT_GE(block.time - played, kShowing - 1e-4f);
    // Two frames of slack: the cover must be complete between 0.5 and about 0.533 seconds after
    // the call.
    EXPECT_LT(block.time - played, kShowing + 2 * kFrame);
    EXPECT_EQ(block.scene, "Level1");
    EXPECT_TRUE(block.screenVisible);
    // Loaded: the new scene is active, the bar is full, the cover has not started to go.
    EXPECT_EQ(loaded.scene, "Level2");
    EXPECT_FLOAT_EQ(loaded.bar, 1.0f);
    EXPECT_TRUE(loaded.screenVisible);
    // Hidden: the whole hide has played.
    EXPECT_FALSE(hidden.screenVisible);
    EXPECT_GE(hidden.time - loaded.time, kHiding - 1e-4f);
    EXPECT_LT(hidden.time - loaded.time, kHiding + 2 * kFrame);
    EXPECT_EQ(group->requests, (std::vector<bool>{true, false}));
}

TEST_F(LoadingScreenTransitionTest, SmoothBarFillsAtMostTwicePerSecondEvenForAQuickLoad) {
    runtime->Step();
    const std::vector<float> fills = BarDuringLoad();
    ASSERT_NE(Find("loaded"), nullptr);
    // The engine has the scene ready in a few frames; the bar still takes its half second.
    EXPECT_GE(Find("loaded")->time - Find("block")->time, 0.5f - 1e-4f);
    float previous = 0.0f;
    for (float fill : fills) {
        EXPECT_GE(fill, previous);
        // Two per second over a frame of 1/60 second is about 0.033, so going from 0 to 1 takes 30
        // frames.
        EXPECT_LE(fill - previous, 2.0f * kFrame + 1e-4f);
        previous = fill;
    }
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
}

TEST_F(LoadingScreenTransitionTest, WithoutSmoothingTheBarFollowsTheLoad) {
    transition->smoothBar = false;
    runtime->Step();
    const std::vector<float> fills = BarDuringLoad();
    ASSERT_NE(Find("loaded"), nullptr);
    EXPECT_LT(Find("loaded")->time - Find("block")->time, 0.25f);
    bool jumped = false;
    // One step larger than the smoothed limit is enough to show that the bar takes the load's own
    // progress.
    for (size_t i = 1; i < fills.size(); ++i)
        jumped = jumped || fills[i] - fills[i - 1] > 2.0f * kFrame + 1e-4f;
    EXPECT_TRUE(jumped);
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
}

// The first play is cut off after its cover, with its load of Level2 begun. Its later callbacks
// must not come and it must not ask for a hide, so the requests are show, show, hide.
TEST_F(LoadingScreenTransitionTest, ANewPlayReplacesTheRunningOneWithoutItsCallbacks) {
    runtime->Step();
    PlayNoted(2, "a.");
    ASSERT_TRUE(StepUntilNoted("a.block"));
    runtime->StepFrames(2);  // the first load is under way
    bar->SetFillAmount(0.6f);
    const float replaced = engine::Time::GameTime();
    PlayNoted(3, "b.");
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    ASSERT_TRUE(StepUntilNoted("b.hidden"));

    EXPECT_EQ(Order(), (std::vector<std::string>{"a.block", "b.block", "b.loaded", "b.hidden"}));
    // The second one covers the screen again from the start.
    EXPECT_GE(Find("b.block")->time - replaced, kShowing - 1e-4f);
    EXPECT_EQ(Find("b.loaded")->scene, "Level3");
    EXPECT_EQ(group->requests, (std::vector<bool>{true, true, false}));
    // Half a second more would bring out a late callback of the first play.
    runtime->StepFrames(30);
    EXPECT_EQ(journal.size(), 4u);
}

// The new play starts inside the old one's loaded callback. When that returns, the old play must
// end there, or it would hide the screen and call a.hidden. The nullptr shows that a callback may
// be left out.
TEST_F(LoadingScreenTransitionTest, APlayFromACallbackStopsTheOldOneThere) {
    runtime->Step();
    transition->Play(
        2, nullptr, [this] { PlayNoted(3, "b."); }, Note("a.hidden"));
    ASSERT_TRUE(StepUntilNoted("b.hidden"));

    EXPECT_EQ(Order(), (std::vector<std::string>{"b.block", "b.loaded", "b.hidden"}));
    // The old transition does not hide the screen the new one has just shown.
    EXPECT_EQ(group->requests, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(Find("b.block")->screenVisible);
    EXPECT_EQ(Find("b.loaded")->scene, "Level3");
}

// Unlike the other tests, this one takes no step first: the play begins before the transition has
// had a frame, and the show and hide times must still be waited for in full.
TEST_F(LoadingScreenTransitionTest, APlayBeforeItFirstRunsStillWaitsForTheCover) {
    const float played = engine::Time::GameTime();
    PlayNoted(2, "");
    ASSERT_TRUE(StepUntilNoted("hidden"));
    EXPECT_GE(Find("block")->time - played, kShowing - 1e-4f);
    EXPECT_GE(Find("hidden")->time - Find("loaded")->time, kHiding - 1e-4f);
}

// The block callback comes before the failure takes effect. The play then skips loaded but still
// hides and calls hidden, or the player would stay behind the cover. Both cases use one
// transition, so a failed play must leave it ready for the next.
TEST_F(LoadingScreenTransitionTest, AFailedLoadUncoversTheOldSceneWithoutReportingItLoaded) {
    struct Case {
        const char* logged;
        std::function<void()> play;
    };
    const std::vector<Case> cases = {
        {"could not load scene 'NoSuchScene'",
         [&] { transition->Play("NoSuchScene", Note("block"), Note("loaded"), Note("hidden")); }},
        {"could not load build index 99", [&] { PlayNoted(99, ""); }},
    };
    runtime->Step();
    for (const Case& c : cases) {
        // Find returns the first match, so entries of the previous case would pass for this one's.
        journal.clear();
        c.play();
        ASSERT_TRUE(StepUntilNoted("hidden")) << c.logged;
        EXPECT_EQ(Order(), (std::vector<std::string>{"block", "hidden"})) << c.logged;
        EXPECT_EQ(Find("hidden")->scene, "Level1");
        EXPECT_FALSE(group->Visible);
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST_F(LoadingScreenTransitionTest, WithoutALoadingScreenTheSceneStillLoads) {
    // Only the transition loses the group; the fixture keeps its pointer, which the noting
    // callbacks read. It is cleared before the first step because the gap is reported there.
    transition->loadingScreenUIEG = nullptr;
    runtime->Step();
    EXPECT_TRUE(log.Contains("no loading screen group"));
    transition->Play(3, Note("block"), Note("loaded"), Note("hidden"));
    ASSERT_TRUE(StepUntilNoted("hidden"));
    EXPECT_EQ(Order(), (std::vector<std::string>{"block", "loaded", "hidden"}));
    EXPECT_EQ(Find("loaded")->scene, "Level3");
}

}  // namespace
