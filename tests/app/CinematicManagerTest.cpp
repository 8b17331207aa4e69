/*
 * Checks how cinematic requests reach the letterbox bars, made directly on the manager or through
 * a LevelManager. RecordingBars stands in for real bars and writes down each request, so the tests
 * compare what was asked for and in what order instead of watching an animation. The fixture
 * builds managers and bars on objects of their own, and scenes that can be unloaded to end a
 * manager's life.
 */
#include "app/CinematicManager.h"

#include "app/LevelManager.h"
#include "engine/core/Scene.h"
#include "tests/support/RuntimeTest.h"
#include "ui/visibility/ZUIElementBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Letterbox bars that note each request: "show", "show at once", "hide", "hide at once".
class RecordingBars : public ZUIElementBase {
public:
    Journal requests;

    void ChangeVisibility(bool visible) override {
        requests.push_back(visible ? "show" : "hide");
        // Set at once, with no animation, so a test can read the final state without stepping the
        // runtime.
        Visible = visible;
    }
    void ChangeVisibilityImmediate(bool visible) override {
        requests.push_back(visible ? "show at once" : "hide at once");
        Visible = visible;
    }
    float GetAllShowingTime() const override { return 0.5f; }
    float GetAllHidingTime() const override { return 0.5f; }
};

class CinematicManagerTest : public testsupport::RuntimeTest {
protected:
    engine::Scene* NewLevelScene(const std::string& name) {
        engine::Scene* scene = runtime->CreateScene(name);
        runtime->SetActiveScene(scene);
        return scene;
    }

    CinematicManager* MakeManager(RecordingBars* bars) {
        // The component is added before its bars are assigned, so the manager has none at the
        // moment it is attached.
        auto* manager = Make("Cinematics")->AddComponent<CinematicManager>();
        manager->cinematicBars = bars;
        return manager;
    }

    RecordingBars* MakeBars() { return Make("Bars")->AddComponent<RecordingBars>(); }
};

TEST_F(CinematicManagerTest, TheLevelsOperationsShowAndHideTheBarsAnimatedOrAtOnce) {
    RecordingBars* bars = MakeBars();
    MakeManager(bars);
    auto* level = Make("Level")->AddComponent<LevelManager>();
    // Drops whatever the setup logged, so the error count at the end covers only the four calls.
    log.Clear();

    level->BeginCinematic(false);
    level->EndCinematic(false);
    level->BeginCinematic(true);
    level->EndCinematic(true);

    EXPECT_EQ(bars->requests, (Journal{"show", "hide", "show at once", "hide at once"}));
    EXPECT_FALSE(bars->Visible);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

TEST_F(CinematicManagerTest, ASecondManagerGivesWayAndTheNextLevelsTakesOver) {
    engine::Scene* first = NewLevelScene("Level1");
    RecordingBars* firstBars = MakeBars();
    CinematicManager* kept = MakeManager(firstBars);
    RecordingBars* otherBars = MakeBars();
    // Held by a reference, not a plain pointer, because the object is destroyed during the test
    // and the reference can then be checked for being empty.
    engine::Ref<CinematicManager> extra = MakeManager(otherBars);
    ASSERT_EQ(CinematicManager::Instance.Get(), kept);

    extra->BeginCinematic(true);  // before its object is gone it does nothing
    // The surplus manager is still there after it is made; this step is what carries out its
    // removal.
    runtime->Step();
    EXPECT_FALSE(extra);
    EXPECT_TRUE(otherBars->requests.empty());
    EXPECT_EQ(CinematicManager::Instance.Get(), kept);

    // The kept manager goes with its scene, and Instance must end up empty or the next level's
    // manager would give way to it.
    runtime->UnloadScene(first);
    EXPECT_FALSE(CinematicManager::Instance);

    NewLevelScene("Level2");
    RecordingBars* nextBars = MakeBars();
    CinematicManager* next = MakeManager(nextBars);
    EXPECT_EQ(CinematicManager::Instance.Get(), next);
    next->BeginCinematic(false);
    EXPECT_EQ(nextBars->requests, Journal{"show"});
}

TEST_F(CinematicManagerTest, WithoutBarsOrWithoutAManagerACinematicOnlySaysSo) {
    auto* level = Make("Level")->AddComponent<LevelManager>();
    // From here on there is no manager at all, so the single error comes from the level's own
    // request.
    log.Clear();
    level->BeginCinematic(false);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);

    // Now a manager exists but has no bars. One request goes straight to it and one through the
    // level, animated and at once, and together they log two errors.
    CinematicManager* manager = MakeManager(nullptr);
    log.Clear();
    manager->BeginCinematic(false);
    level->EndCinematic(true);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 2u);
}

}  // namespace
