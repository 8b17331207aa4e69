/*
 * Checks how a Healthy loses health, which hooks it calls and in which order, how its health is
 * stored and read back at start-up, and what it does to its bar and its hit sound. MakeHealthy
 * sets the fields, attaches the listeners and then steps once, so stored values and the level
 * number must be set before it is called. The hooks of every Healthy made that way go into one
 * list, which has to be cleared between cases that compare it.
 */
#include "game/combat/Healthy.h"

#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/combat/Healthbar.h"
#include "kit/utilities/audio/SFXPlayer.h"
#include "kit/utilities/audio/SFXSource.h"

#include "tests/kit/utilities/audio/AudioKitTest.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Settings;

class HealthyTest : public audiokit::AudioKitTest {
protected:
    std::vector<std::string> hooks;

    // A Healthy that notes its hooks in `hooks`, started at once.
    Healthy* MakeHealthy(const std::string& id, int maxHealth = 100, bool tieWithLevel = true,
                         Healthbar* bar = nullptr) {
        auto* made = Make("healthy")->AddComponent<Healthy>();
        made->id = id;
        made->maxHealth = maxHealth;
        made->tieWithLevel = tieWithLevel;
        made->healthbar = bar;
        made->OnHit.AddListener([this] { hooks.push_back("OnHit"); });
        made->OnDeath.AddListener([this] { hooks.push_back("OnDeath"); });
        made->OnDeathAnimation.AddListener([this] { hooks.push_back("OnDeathAnimation"); });
        made->OnImmediateDeathAnimation.AddListener([this] { hooks.push_back("OnImmediateDeathAnimation"); });
        // The start-up runs in this step and may already call a hook, when the stored health is 0,
        // so the fields and listeners have to be set before it.
        runtime->Step();
        return made;
    }
};

TEST_F(HealthyTest, DamageClampsHealthAndDiesAtZero) {
    struct Case {
        std::vector<int> hits;
        int health;
        std::vector<std::string> hooks;
    };
    // Each accepted hit is told first, and the death follows it. With {60, 60} the first hit
    // leaves 40, the second is held at 0, and the two death hooks come after the second OnHit. A
    // hit of 0 still counts as a hit while the Healthy lives.
    const Case cases[] = {
        {{30}, 70, {"OnHit"}},
        {{0}, 100, {"OnHit"}},
        {{60, 60}, 0, {"OnHit", "OnHit", "OnDeath", "OnDeathAnimation"}},
        {{250}, 0, {"OnHit", "OnDeath", "OnDeathAnimation"}},
        // Once dead, further hits change nothing: the death's consequences must not repeat.
        {{100, 10, 0}, 0, {"OnHit", "OnDeath", "OnDeathAnimation"}},
        // Negative damage would heal past full health; it is refused.
        {{-20}, 100, {}},
    };
    for (const Case& c : cases) {
        hooks.clear();
        // An empty id stores nothing, so each case starts at full health whatever the one before
        // it did.
        Healthy* healthy = MakeHealthy("");
        for (int hit : c.hits) healthy->TakeDamage(hit);
        EXPECT_EQ(healthy->CurHealth(), c.health) << ::testing::PrintToString(c.hits);
        EXPECT_EQ(healthy->IsDead(), c.health == 0) << ::testing::PrintToString(c.hits);
        EXPECT_EQ(hooks, c.hooks) << ::testing::PrintToString(c.hits);
    }
    // The refused hit of -20 also leaves a message in the log.
    EXPECT_TRUE(log.Contains("negative damage"));
}

TEST_F(HealthyTest, HealthIsStoredUnderTheLevelKeyAndReadBack) {
    struct Case {
        std::string id;
        bool tieWithLevel;
        std::string key;  // empty: nothing may be stored
    };
    // The level number leads the key only when tieWithLevel is set. An id that is empty or just
    // whitespace gives no key at all, so nothing is saved and the next Healthy starts full.
    const Case cases[] = {
        {"b7", true, "3_b7_health"},
        {"b7", false, "b7_health"},
        {"", true, ""},
        {"  \t", true, ""},
    };
    LevelContext::SetCurrentLevelNumber(3);
    for (const Case& c : cases) {
        // Emptied for each case, because the checks below look at everything that is stored and
        // not just at the one key.
        Settings::DeleteAll();
        MakeHealthy(c.id, 100, c.tieWithLevel)->TakeDamage(30);
        if (c.key.empty()) {
            EXPECT_TRUE(Settings::Current().All().empty()) << "'" << c.id << "'";
            EXPECT_EQ(MakeHealthy(c.id, 100, c.tieWithLevel)->CurHealth(), 100);
            continue;
        }
        EXPECT_EQ(Settings::Current().All().size(), 1u) << c.key;
        EXPECT_EQ(Settings::GetInt(c.key, -1), 70) << c.key;
        // A second Healthy with the same id stands in for a reload: its start-up finds the 70 that
        // the first one left.
        EXPECT_EQ(MakeHealthy(c.id, 100, c.tieWithLevel)->CurHealth(), 70) << c.key;
    }
}

TEST_F(HealthyTest, StoredHealthBelongsToItsLevel) {
    LevelContext::SetCurrentLevelNumber(3);
    // Stores 60 under level 3. Level 4 has no entry for the same id and starts at 100, and going
    // back to level 3 finds the 60 again.
    MakeHealthy("b7")->TakeDamage(40);
    LevelContext::SetCurrentLevelNumber(4);
    EXPECT_EQ(MakeHealthy("b7")->CurHealth(), 100);
    LevelContext::SetCurrentLevelNumber(3);
    EXPECT_EQ(MakeHealthy("b7")->CurHealth(), 60);
}

TEST_F(HealthyTest, StoredHealthIsKeptWithinRange) {
    struct Case {
        int stored;
        int health;
    };
    // The stored number is held between 0 and the maximum: 150 starts as 100, and -5 starts as 0,
    // which counts as dead.
    const Case cases[] = {{40, 40}, {150, 100}, {-5, 0}};
    for (const Case& c : cases) {
        // The key starts with 1 because that is the level number when a test sets none.
        Settings::SetInt("1_crate_health", c.stored);
        Healthy* healthy = MakeHealthy("crate");
        EXPECT_EQ(healthy->CurHealth(), c.health) << c.stored;
        EXPECT_EQ(healthy->IsDead(), c.health == 0) << c.stored;
    }
}

// An ant spawned and hit in the same frame, before its start-up has run.
TEST_F(HealthyTest, AHitBeforeTheStartUpTakesFromTheHealthItStartsWith) {
    Settings::SetInt("1_ant_health", 50);
    for (const char* id : {"", "ant"}) {
        SCOPED_TRACE(id);
        auto* healthy = Make("new")->AddComponent<Healthy>();
        healthy->id = id;
        healthy->maxHealth = 100;
        // MakeHealthy cannot be used here, because it steps before it returns, and the hit has to
        // come before the first step.
        healthy->TakeDamage(10);
        // The starting health is not known yet, and that must not pass for death.
        EXPECT_FALSE(healthy->IsDead());
        runtime->Step();
        // The early hit is taken off once the starting health is known: 50 - 10 = 40 for the
        // stored ant, and 100 - 10 = 90 for the one without an id.
        EXPECT_EQ(healthy->CurHealth(), *id ? 40 : 90);
    }
}

TEST_F(HealthyTest, NoHealthAtLoadIsAQuietDeath) {
    Settings::SetInt("1_block_health", 0);
    auto* bar = Make("bar")->AddComponent<Healthbar>();
    Healthy* healthy = MakeHealthy("block", 100, true, bar);

    EXPECT_TRUE(healthy->IsDead());
    // Of the four hooks only the immediate one is called, so nothing that hangs on a hit or a
    // fresh death runs again for something that was already dead when loaded.
    EXPECT_EQ(hooks, std::vector<std::string>{"OnImmediateDeathAnimation"});
    EXPECT_FALSE(bar->GetGameObject()->ActiveSelf());

    healthy->TakeDamage(10);
    EXPECT_EQ(hooks, std::vector<std::string>{"OnImmediateDeathAnimation"});
}

TEST_F(HealthyTest, FullHealthAtLoadInitialisesTheBar) {
    auto* bar = Make("bar")->AddComponent<Healthbar>();
    Settings::SetInt("1_boss_health", 30);
    // Starts at 30 of 120, so the bar is set to 0.25 but stays hidden. The hit of 12 then brings
    // it to 18 and shows it.
    Healthy* healthy = MakeHealthy("boss", 120, true, bar);
    EXPECT_FALSE(healthy->IsDead());
    EXPECT_TRUE(bar->GetGameObject()->ActiveSelf());
    EXPECT_EQ(bar->MaxHealth(), 120);
    EXPECT_EQ(bar->CurHealth(), 30);
    EXPECT_FLOAT_EQ(bar->CurPercent(), 0.25f);
    EXPECT_FALSE(bar->IsShown());
    healthy->TakeDamage(12);
    EXPECT_EQ(bar->CurHealth(), 18);
    EXPECT_TRUE(bar->IsShown());
}

TEST_F(HealthyTest, HitPlaysItsSoundWhenOneIsSet) {
    engine::GameObject* object = Make("SFX");
    auto* player = object->AddComponent<ZUtilities::SFXPlayer>();
    engine::GameObject* child = Make("source", object->GetTransform());
    child->AddComponent<engine::AudioSource>();
    auto* source = child->AddComponent<ZUtilities::SFXSource>();
    player->sources.emplace_back(source);

    Healthy* silent = MakeHealthy("");
    silent->TakeDamage(5);
    EXPECT_FALSE(source->Source()->IsPlaying());
    // -1 means that nothing has been played yet; the first sound gets 0.
    EXPECT_EQ(player->LastID(), -1);

    Healthy* loud = MakeHealthy("");
    // Set after the start-up has run, and still used, so the clip is looked up when the hit comes.
    loud->hitAudio.Clip = Clip(0.5f, "hit");
    loud->TakeDamage(5);
    EXPECT_TRUE(source->Source()->IsPlaying());
    EXPECT_EQ(player->LastID(), 0);
}

}  // namespace
