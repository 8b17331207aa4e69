#pragma once

#include "app/GameManager.h"
#include "app/ISceneTransition.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scenes/SceneManager.h"
#include "tests/support/RuntimeTest.h"
#include "ui/visibility/ZUIElementBase.h"

#include <functional>
#include <string>
#include <vector>

namespace apptest {

inline const std::string kFixtures = ANTSWARM_APP_FIXTURES;

// A UI group that notes every animated visibility request (true = show).
class TestUIGroup : public ZUIElementBase {
public:
    static const engine::TypeInfo& typeInfo;
    std::vector<bool> requests;

    void ChangeVisibility(bool visible) override {
        requests.push_back(visible);
        Visible = visible;
    }
    void ChangeVisibilityImmediate(bool visible) override { Visible = visible; }
    float GetAllShowingTime() const override { return 0.0f; }
    float GetAllHidingTime() const override { return 0.0f; }
};

// Notes "Scene:levelNumber" when it wakes: the number a level's objects see when they are made.
class LevelProbe : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;
    static std::vector<std::string>& Journal();
    void Awake() override;
};

// A transition that only notes what it was asked to play: "index:2" or "name:Level1", with "+cb"
// when any callback was given.
class RecordingTransition : public engine::Component,
                            public VEzidudEdevIro::SceneManagement::ISceneTransition {
public:
    std::vector<std::string> plays;

    void Play(int sceneIndex, engine::Callback<> a, engine::Callback<> b, engine::Callback<> c) override {
        plays.push_back("index:" + std::to_string(sceneIndex) + Suffix(a, b, c));
    }
    void Play(const std::string& sceneName, engine::Callback<> a, engine::Callback<> b,
              engine::Callback<> c) override {
        plays.push_back("name:" + sceneName + Suffix(a, b, c));
    }

private:
    static std::string Suffix(const engine::Callback<>& a, const engine::Callback<>& b,
                              const engine::Callback<>& c) {
        return (a || b || c) ? "+cb" : "";
    }
};

// The settings of a GameManager made in code.
struct ManagerSetup {
    int implementedLevelsCount = 1;
    bool loopLevels = true;
    int level1IndexInBuild = 0;
    bool autoLoadLevelOnStart = false;
};

class LevelFlowTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override { LevelProbe::Journal().clear(); }

    // A GameManager on an object of its own, configured (and `before` run) before it wakes.
    KelvoKit::GameManager* MakeManager(const ManagerSetup& setup,
                                       const std::function<void(KelvoKit::GameManager&)>& before = {});
    RecordingTransition* MakeTransition(const std::string& name = "Transition");
    TestUIGroup* MakeGroup(const std::string& name);

    // As the game starts: the scene about to open is announced, the start-up hooks run, then the
    // scene loads. Needs Install().
    void StartAt(const std::string& sceneName);
    engine::SceneManager& Install(const std::string& contentRoot = kFixtures + "/content") {
        scenes_ = &engine::SceneManager::Install(*runtime, contentRoot);
        return *scenes_;
    }
    engine::SceneManager& Scenes() { return *scenes_; }
    std::string ActiveScene() const { return runtime->ActiveScene()->Name(); }
    // Steps frames until `sceneName` is active; false if it never is.
    bool StepUntilActive(const std::string& sceneName, int maxFrames = 30);

    static TestUIGroup* AsGroup(const engine::Ref<ZUIElementBase>& group) {
        return dynamic_cast<TestUIGroup*>(group.Get());
    }

private:
    engine::SceneManager* scenes_ = nullptr;
};

}  // namespace apptest
