#include "app/GameManager.h"
#include "app/QuarnKitManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/services/AttributionAgent.h"
#include "engine/platform/services/OutsideServices.h"
#include "tests/app/LevelFlowSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

// The service start-up on the fixture content's splash scene (a QuarnKitManager with a good app
// token and a QuarnAnalyticsManager), with the services' stand-ins set as each case needs.
namespace {

using Outcome = engine::ServiceSettings::SocialOutcome;
using Calls = std::vector<std::string>;

class QuarnKitManagerTest : public apptest::LevelFlowTest {
protected:
    engine::OutsideServices* services = nullptr;

    void SetUp() override {
        LevelFlowTest::SetUp();
        Install();
    }
    void UseServices(Outcome outcome, double delay = 0.25) {
        engine::ServiceSettings settings;
        settings.events = "none";
        settings.socialDelay = delay;
        settings.socialOutcome = outcome;
        services = &engine::OutsideServices::Install(*runtime, settings);
    }
    // "service call" of every event so far.
    Calls Heard() const {
        Calls calls;
        for (const std::string& line : services->Events().Lines()) {
            const nlohmann::json event = nlohmann::json::parse(line);
            calls.push_back(event["service"].get<std::string>() + " " + event["call"].get<std::string>());
        }
        return calls;
    }
    int Count(const std::string& call) const {
        const Calls calls = Heard();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    bool Logged(const std::string& text) const {
        for (const engine::LogCapture::Line& line : log.Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    QuarnKitManager* MakeKit(const std::string& token) {
        engine::GameObject* object = Make("Kit");
        object->SetActive(false);
        object->AddComponent<QuarnAnalyticsManager>();
        object->AddComponent<QuarnKitManager>()->adjustAppToken = token;
        object->SetActive(true);
        return object->GetComponent<QuarnKitManager>();
    }
};

// Succeeding, failing or answering at once, the splash goes on to the level once the social
// network has finished, and the game start is reported once, before the level's start.
TEST_F(QuarnKitManagerTest, TheLevelLoadsOnceTheSocialNetworkHasFinishedWhateverItsOutcome) {
    const struct {
        const char* name;
        Outcome outcome;
        double delay;
        const char* said;
    } cases[] = {
        {"succeeds", Outcome::Succeeds, 0.25, "Facebook successfully initialized."},
        {"fails", Outcome::Fails, 0.25, "Facebook failed to initialize."},
        {"answers at once", Outcome::Succeeds, 0.0, "Facebook successfully initialized."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime = std::make_unique<engine::Runtime>();
        log.Clear();
        Install();
        UseServices(c.outcome, c.delay);
        StartAt("Splash");
        runtime->StepSeconds(0.1);
        if (c.delay > 0.1) {
            EXPECT_EQ(ActiveScene(), "Splash") << "waits for the social network";
        }
        ASSERT_TRUE(StepUntilActive("Level1", 60));
        EXPECT_TRUE(Logged(c.said));
        EXPECT_EQ(Count("social activate_app"), c.outcome == Outcome::Succeeds ? 1 : 0);
        const Calls heard = Heard();
        const auto start = std::find(heard.begin(), heard.end(), "publisher game_start");
        ASSERT_NE(start, heard.end());
        EXPECT_EQ(Count("publisher game_start"), 1);
        EXPECT_EQ(Count("attribution start"), 1);
        EXPECT_EQ(Count("analytics initialize"), 1);
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
    }
}

// A social network that never answers: the splash gives up after its time-out, says so and goes
// on as after a failure.
TEST_F(QuarnKitManagerTest, ASocialNetworkThatNeverAnswersIsGivenUpAfterTheTimeOut) {
    UseServices(Outcome::NeverAnswers);
    StartAt("Splash");
    runtime->StepSeconds(4.9);
    EXPECT_EQ(ActiveScene(), "Splash");
    EXPECT_EQ(Count("publisher game_start"), 0);
    ASSERT_TRUE(StepUntilActive("Level1", 30));
    EXPECT_TRUE(Logged("Facebook did not answer within 5 s"));
    EXPECT_EQ(Count("publisher game_start"), 1);
    EXPECT_EQ(Count("social activate_app"), 0);
}

TEST_F(QuarnKitManagerTest, AnAlreadyInitialisedSocialNetworkIsOnlyToldTheAppWasActivated) {
    UseServices(Outcome::Succeeds, 0.0);
    services->SocialNetwork().Init(nullptr);
    StartAt("Splash");
    ASSERT_TRUE(StepUntilActive("Level1", 5));
    EXPECT_TRUE(Logged("Facebook already initialized."));
    EXPECT_EQ(Count("social init"), 1);
    EXPECT_EQ(Count("social activate_app"), 1);
}

// Outside the splash scene the start-up reports the game start but loads nothing.
TEST_F(QuarnKitManagerTest, OutsideTheSplashTheGameStartIsReportedButNoLevelLoads) {
    UseServices(Outcome::Succeeds, 0.0);
    StartAt("Level2");
    runtime->Step();
    MakeKit("abcdef123456");
    runtime->StepFrames(10);
    EXPECT_EQ(ActiveScene(), "Level2");
    EXPECT_EQ(Count("publisher game_start"), 1);
    EXPECT_EQ(Count("publisher level_start"), 0);
}

// An empty or malformed app token is reported and attribution is not started; the rest goes on.
TEST_F(QuarnKitManagerTest, AttributionStartsOnlyWithAWellFormedAppToken) {
    const struct {
        const char* token;
        const char* said;
    } cases[] = {
        {"", "no app token is set"},
        {"ABCDEF123456", "is not 12 lower-case letters and digits"},
        {"abcdef12345", "is not 12 lower-case letters and digits"},
        {"abcdef123456", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        runtime = std::make_unique<engine::Runtime>();
        log.Clear();
        Install();
        UseServices(Outcome::Succeeds, 0.0);
        StartAt("Level2");
        MakeKit(c.token);
        runtime->StepFrames(3);
        const bool good = c.said == nullptr;
        EXPECT_EQ(Count("attribution start"), good ? 1 : 0);
        EXPECT_EQ(runtime->FindFirst<engine::AttributionAgent>() != nullptr, good);
        if (good) {
            EXPECT_EQ(runtime->FindFirst<engine::AttributionAgent>()->GetGameObject()->Name(), "Adjust");
            EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
        } else {
            EXPECT_TRUE(Logged(c.said));
        }
        EXPECT_EQ(Count("publisher game_start"), 1) << "the game goes on";
    }
}

}  // namespace
