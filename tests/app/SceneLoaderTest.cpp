/*
 * Checks the list of transitions that SceneLoader keeps behind its static functions. Load hands
 * the scene to the first transition in the list, and with an empty list it loads the scene itself.
 * The recording transitions note each request as "index:2" or "name:Level1", so the tests can tell
 * which of them was asked and for what.
 */
#include "app/SceneLoader.h"
#include "tests/app/LevelFlowSupport.h"

#include <gtest/gtest.h>

namespace {

using VEzidudEdevIro::SceneManagement::ISceneTransition;
using VEzidudEdevIro::SceneManagement::SceneLoader;

class SceneLoaderTest : public apptest::LevelFlowTest {};

TEST_F(SceneLoaderTest, PlaysOnlyTheFirstRegisteredTransitionWithoutCallbacks) {
    apptest::RecordingTransition* first = MakeTransition("First");
    apptest::RecordingTransition* second = MakeTransition("Second");
    SceneLoader::RegisterTransition(first);
    SceneLoader::RegisterTransition(second);
    // Registering again neither adds a second entry nor changes the order, and the null after it
    // is ignored.
    SceneLoader::RegisterTransition(first);
    SceneLoader::RegisterTransition(nullptr);
    EXPECT_EQ(SceneLoader::Transitions(), (std::vector<ISceneTransition*>{first, second}));

    SceneLoader::Load(2);
    SceneLoader::Load("Level1");
    EXPECT_EQ(first->plays, (std::vector<std::string>{"index:2", "name:Level1"}));
    EXPECT_TRUE(second->plays.empty());
}

TEST_F(SceneLoaderTest, AnUnregisteredOrDestroyedTransitionHandsOverToTheNext) {
    apptest::RecordingTransition* first = MakeTransition("First");
    apptest::RecordingTransition* second = MakeTransition("Second");
    apptest::RecordingTransition* third = MakeTransition("Third");
    for (ISceneTransition* t : std::vector<ISceneTransition*>{first, second, third})
        SceneLoader::RegisterTransition(t);

    EXPECT_TRUE(SceneLoader::UnregisterTransition(first));
    // Removing one that is no longer listed does nothing but return false.
    EXPECT_FALSE(SceneLoader::UnregisterTransition(first));
    SceneLoader::Load(1);
    EXPECT_EQ(second->plays, std::vector<std::string>{"index:1"});

    // This one is never unregistered by the test: its destruction alone must take it off the list,
    // and the step gives that a frame to happen.
    runtime->Destroy(second->GetGameObject());
    runtime->Step();
    SceneLoader::Load(3);
    EXPECT_EQ(third->plays, std::vector<std::string>{"index:3"});
    EXPECT_EQ(SceneLoader::Transitions(), std::vector<ISceneTransition*>{third});
    EXPECT_TRUE(first->plays.empty());
}

TEST_F(SceneLoaderTest, WithoutATransitionTheSceneStillLoads) {
    // Real scenes are loaded here, so the fixture content is installed and Level1 made active
    // first, to have something to move away from.
    Install();
    ASSERT_TRUE(Scenes().LoadScene("Level1").activated);

    SceneLoader::Load(2);
    EXPECT_EQ(ActiveScene(), "Level1");  // asynchronous: not within the call
    EXPECT_TRUE(StepUntilActive("Level2"));

    SceneLoader::Load("Level3");
    EXPECT_TRUE(StepUntilActive("Level3"));
}

TEST_F(SceneLoaderTest, TheRuntimeTakesItsTransitionsWithIt) {
    SceneLoader::RegisterTransition(MakeTransition());
    ASSERT_EQ(SceneLoader::Transitions().size(), 1u);
    // Resetting first ends the old runtime before the new one is built; a plain assignment would
    // build the new one while the old still lives.
    runtime.reset();
    runtime = std::make_unique<engine::Runtime>();
    EXPECT_TRUE(SceneLoader::Transitions().empty());
}

}  // namespace
