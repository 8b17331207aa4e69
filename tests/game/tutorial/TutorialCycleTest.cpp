/*
 * Follows a tutorial cycle through its life by writing its events to a journal, in the order they
 * arrive, and by reading the progress it stores under its id. Every cycle here has the id "T", so
 * a second one made in the same test picks up what the first one stored. That is how the tests
 * play a restart of the game.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/storage/Settings.h"
#include "game/tutorial/TutorialCycle.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Settings;

class TutorialCycleTest : public testsupport::RuntimeTest {
protected:
    std::vector<std::string> journal;

    TutorialCycle* MakeCycle(const std::function<void(TutorialCycle&)>& configure) {
        // Open until the function returns, so the cycle wakes only after configure has run and the
        // listeners are attached. Otherwise early events could miss the journal.
        engine::Runtime::AwakeBatch batch(*runtime);
        auto* cycle = Make("Tutorial")->AddComponent<TutorialCycle>();
        cycle->cycleID = "T";
        configure(*cycle);
        cycle->OnActivated.AddListener([this] { journal.push_back("activated"); });
        cycle->OnExecuted.AddListener([this] { journal.push_back("executed"); });
        cycle->OnCompleted.AddListener([this] { journal.push_back("completed"); });
        cycle->OnNoNeedToActivate.AddListener([this] { journal.push_back("no need"); });
        cycle->OnStepExecuted.AddListener([this](int i) { journal.push_back("step " + std::to_string(i)); });
        return cycle;
    }
};

TEST_F(TutorialCycleTest, WithoutStepsOrAnExecutionEventItRunsAtOnceAndIsStored) {
    MakeCycle([](TutorialCycle& c) { c.activateByDefault = true; });
    runtime->Step();
    // With no steps to wait for, completion is reported before execution.
    EXPECT_EQ(journal, (std::vector<std::string>{"activated", "completed", "executed"}));
    EXPECT_EQ(Settings::GetInt("T_completed", 0), 1);

    journal.clear();
    // The same id finds T_completed at 1, so this cycle neither activates nor runs.
    MakeCycle([](TutorialCycle& c) { c.activateByDefault = true; });
    runtime->Step();
    EXPECT_EQ(journal, std::vector<std::string>{"no need"});
}

TEST_F(TutorialCycleTest, StepsRunInTurnAndARestartResumesTheSavedOne) {
    // Shared by both cycles, since a saved index means the same step only if the list of steps is
    // the same.
    const auto twoSteps = [](TutorialCycle& c) {
        c.activateByDefault = true;
        c.steps.resize(2);
        for (TutorialStep& step : c.steps) {
            step.saveAtExecution = true;
            step.autmaticallyExecuteOnResuming = true;
        }
    };
    TutorialCycle* cycle = MakeCycle(twoSteps);
    runtime->StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"activated", "executed", "step 0"}));
    EXPECT_EQ(Settings::GetInt("T_step", -1), 0);
    cycle->steps[0].Complete();
    runtime->StepFrames(2);
    // Completing step 0 starts step 1, and starting it saves its index, because saveAtExecution is
    // set on both.
    EXPECT_EQ(Settings::GetInt("T_step", -1), 1);

    // Quit and start again: the second step resumes.
    runtime->Destroy(cycle->GetGameObject());
    runtime->Step();
    journal.clear();
    cycle = MakeCycle(twoSteps);
    runtime->StepFrames(3);
    // A resumed cycle is not activated again and skips step 0, which was finished before the
    // restart.
    EXPECT_EQ(journal, (std::vector<std::string>{"executed", "step 1"}));
    cycle->steps[1].Complete();
    EXPECT_EQ(journal.back(), "completed");
    EXPECT_EQ(Settings::GetInt("T_completed", 0), 1);
}

TEST_F(TutorialCycleTest, ARestartableCycleErasesItsProgress) {
    MakeCycle([](TutorialCycle& c) {
        c.activateByDefault = true;
        c.canRestartAfterCompletion = true;
    });
    runtime->Step();
    // Both keys are gone instead of holding a finished state, so a later start finds nothing that
    // says the cycle was done.
    EXPECT_FALSE(Settings::HasKey("T_completed"));
    EXPECT_FALSE(Settings::HasKey("T_step"));
}

}  // namespace
