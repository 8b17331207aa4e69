/*
 * Drives two analytics managers through level loads, spawns, broken blocks, beaten bosses and stat
 * changes, and compares what reaches the in-memory service log, in order. MakeManagers puts both
 * on one object and runs their first frame; Heard then returns what was logged since its last
 * call, so a comparison covers just the steps before it. The level number has to be set before
 * that first frame, which reports a start for level 1 but not for level 7.
 */
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsNumberFormat.h"
#include "game/analytics/QuarnAnalyticsManager.h"
#include "game/combat/Boss.h"
#include "game/combat/DestroyableBlock.h"
#include "engine/storage/Settings.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/FollowersSpawner.h"

#include "tests/game/analytics/AnalyticsFixture.h"

namespace {

using Events = std::vector<std::string>;

// Three digits is a minimum width, not a limit: 7 becomes "007", while 1234 keeps its four digits.
TEST(AnalyticsNumberFormatTest, LevelsAndCountsArePaddedToThreeDigitsOnly) {
    const struct {
        int number;
        const char* padded;
    } levels[] = {{1, "001"}, {7, "007"}, {12, "012"}, {100, "100"}, {1000, "1000"}, {1234, "1234"}};
    for (const auto& c : levels) EXPECT_EQ(AnalyticsNumberFormat::ThreeDigits(c.number), c.padded);

    // The padded form rounds to a whole number, with a half going up (2.5 gives "003", 11.6 gives
    // "012"); the plain form keeps the fraction.
    const struct {
        float count;
        const char* padded;
        const char* plain;
    } counts[] = {{0.0f, "000", "0"},
                  {12.0f, "012", "12"},
                  {11.6f, "012", "11.6"},
                  {2.5f, "003", "2.5"},
                  {1500.0f, "1500", "1500"}};
    for (const auto& c : counts) {
        EXPECT_EQ(AnalyticsNumberFormat::ThreeDigitCount(c.count), c.padded) << c.count;
        EXPECT_EQ(AnalyticsNumberFormat::PlainCount(c.count), c.plain) << c.count;
    }
}

class AnalyticsManagerTest : public analyticstest::AnalyticsTest {
protected:
    // The level number is held outside the runtime and would carry over into the next test, so it
    // goes back to 1, the level that the tests without a number of their own count on.
    void TearDown() override {
        AnalyticsTest::TearDown();
        LevelContext::SetCurrentLevelNumber(1);
    }
    // Both managers, as the managers group holds them, after their first frame.
    void MakeManagers() {
        // The order of the two components matters to the tests, which expect the reports for one
        // event in a fixed order. The ants value is handed over before the step, so it is there on
        // the first frame.
        engine::GameObject* object = Make("Analytics");
        object->AddComponent<AnalyticsManager>()->antsCount = ants;
        object->AddComponent<QuarnAnalyticsManager>()->antsCount = ants;
        runtime->Step();
    }
    FollowersSpawner* Spawner() { return Make("Spawner")->AddComponent<FollowersSpawner>(); }
};

// The first frame already reports level 1, so the load call that follows for it must stay silent.
// That skip happens once: level 2 is reported on both of its loads, which shows that repeats are
// not filtered by level number.
TEST_F(AnalyticsManagerTest, LevelOneIsReportedAtOnceAndItsFirstLoadIsNotReportedAgain) {
    MakeManagers();
    EXPECT_EQ(Heard(), (Events{"analytics progression start level_001"}));
    AnalyticsManager* analytics = runtime->FindFirst<AnalyticsManager>();
    analytics->OnNewLevelLoaded();
    EXPECT_EQ(Heard(), Events{});
    LevelContext::SetCurrentLevelNumber(2);
    analytics->OnNewLevelLoaded();
    analytics->OnNewLevelLoaded();  // level 2 played again
    EXPECT_EQ(Heard(),
              (Events{"analytics progression start level_002", "analytics progression start level_002"}));
}

// With level 7 the first frame sends nothing, and the start report waits for the load call.
TEST_F(AnalyticsManagerTest, ALaterLevelIsReportedWhenItsSceneHasLoaded) {
    LevelContext::SetCurrentLevelNumber(7);
    MakeManagers();
    EXPECT_EQ(Heard(), Events{});
    runtime->FindFirst<AnalyticsManager>()->OnNewLevelLoaded();
    EXPECT_EQ(Heard(), (Events{"analytics progression start level_007"}));
}

// For level 7 and 12 ants the two managers name the same spawn in two ways; a spawn call that
// makes no ant (none asked for, or no swarm to take them) is reported all the same.
TEST_F(AnalyticsManagerTest, EverySpawnCallReportsTheSwarmInBothNamings) {
    LevelContext::SetCurrentLevelNumber(7);
    MakeManagers();
    ants->Set(12.0f, false);
    FollowersSpawner* spawner = Spawner();
    spawner->Spawn(0);
    // The number reported is the swarm's size, 12, and not the amount asked for, which is 0 here
    // and 3 below.
    const Events twelve = {"analytics design level_7:generated_ants:12",
                           "analytics design level_007:generated_ants:012"};
    EXPECT_EQ(Heard(), twelve);
    {
        engine::LogCapture quiet;  // there is no swarm to take the ants
        spawner->Spawn(3);
    }
    EXPECT_EQ(Heard(), twelve);
}

// The events are fired directly, with no block or boss in the scene. A broken block gives two
// lines, one in each naming, but a beaten boss gives one, in the padded naming.
TEST_F(AnalyticsManagerTest, DestroyedBlocksAndBeatenBossesAreNamedWithTheLevel) {
    LevelContext::SetCurrentLevelNumber(7);
    MakeManagers();
    DestroyableBlock::OnBlockDestroyed.Invoke("b2");
    Boss::OnBossBeaten.Invoke("cat");
    EXPECT_EQ(Heard(), (Events{"analytics design level_7:blockDestroyed:b2",
                               "analytics design level_007:blockDestroyed:b2",
                               "analytics design level_007:bossBeaten:cat"}));
}

// A block already broken when the level loads is not reported again; one broken in play is.
TEST_F(AnalyticsManagerTest, OnlyABlockBrokenInPlayIsReported) {
    LevelContext::SetCurrentLevelNumber(7);
    // Saved health of 0 for block b1 of level 7 makes that block load as already broken. It has to
    // be stored before the step in which the blocks load; b2 has no such entry and starts with its
    // 2 health.
    engine::Settings::SetInt("7_b1_health", 0);
    MakeManagers();
    DestroyableBlock* blocks[2] = {};
    for (int i = 0; i < 2; ++i) {
        blocks[i] = Make("Block")->AddComponent<DestroyableBlock>();
        blocks[i]->id = "b" + std::to_string(i + 1);
        blocks[i]->maxHealth = 2;
    }
    runtime->Step();
    EXPECT_TRUE(blocks[0]->IsDead());
    EXPECT_EQ(Heard(), Events{});
    blocks[1]->TakeDamage(2);
    EXPECT_EQ(Heard(), (Events{"analytics design level_7:blockDestroyed:b2",
                               "analytics design level_007:blockDestroyed:b2"}));
    // Clears the stored health so that it cannot break a block in a later test.
    engine::Settings::DeleteAll();
}

// Reads the raw log lines, because the text made by Heard leaves out the flow, currency, amount
// and item fields.
TEST_F(AnalyticsManagerTest, StatsAreResourceEventsAndProgressionsKeepTheirPlainName) {
    MakeManagers();
    Heard();
    AnalyticsManager* analytics = runtime->FindFirst<AnalyticsManager>();
    ants->Set(4.0f, false);
    analytics->StatValue(ants, "Swarm");
    analytics->StatIncreased(ants, 2.0f);
    analytics->StatDecreased(ants, 1.0f);
    analytics->RecordProgression(engine::ProgressionStatus::Fail, 3);
    const auto& lines = services.Events().Lines();
    ASSERT_EQ(lines.size(), 5u);
    const nlohmann::json value = nlohmann::json::parse(lines[1])["args"];
    EXPECT_EQ(value, (nlohmann::json{{"flow", "source"},
                                     {"currency", ants->GetDisplayName(false)},
                                     {"amount", 4.0},
                                     {"itemType", "Swarm"},
                                     {"itemId", "Followers"}}));
    EXPECT_EQ(nlohmann::json::parse(lines[2])["args"]["itemType"], "Stat");
    EXPECT_EQ(nlohmann::json::parse(lines[3])["args"]["flow"], "sink");
    // This name has no underscore, unlike the "level_003" form of the start reports.
    EXPECT_EQ(nlohmann::json::parse(lines[4])["args"]["progression"], "level003");
}

// The level reports of the publisher's manager outlive it, and a second manager does not send
// them twice; the analytics manager's listeners go with it.
TEST_F(AnalyticsManagerTest, ThePublishersLevelReportsOutliveTheirManagerAndAreBoundOnce) {
    MakeManagers();
    engine::GameObject* second = Make("Second");
    second->AddComponent<QuarnAnalyticsManager>()->antsCount = ants;
    runtime->Step();
    Heard();
    // The first publisher's manager sits on this same object, so once the second one is destroyed
    // too, no manager is left to listen.
    runtime->Destroy(runtime->FindFirst<AnalyticsManager>()->GetGameObject());
    runtime->Destroy(second);
    runtime->Step();
    LevelContext::OnLevelStarted.Invoke(3);
    LevelContext::OnLevelCompleted.Invoke(3);
    Spawner()->Spawn(0);
    DestroyableBlock::OnBlockDestroyed.Invoke("b9");
    Boss::OnBossBeaten.Invoke("cat");
    EXPECT_EQ(Heard(), (Events{"publisher level_start 3", "publisher level_complete 3"}));
}

}  // namespace
