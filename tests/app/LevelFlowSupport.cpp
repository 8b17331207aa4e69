/*
 * Builds the objects that the level-flow tests share and registers the test components with the
 * engine's reflection. The fixture's makers return components on objects of their own, while
 * StartAt and StepUntilActive drive the runtime and its scene manager. LevelProbe writes into one
 * process-wide journal, which the fixture empties in SetUp.
 */
#include "tests/app/LevelFlowSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Reflect.h"

namespace apptest {

const engine::TypeInfo& TestUIGroup::typeInfo =
    engine::Reflect<TestUIGroup>("TestUIGroup").Base<ZUIElementBase>();
const engine::TypeInfo& LevelProbe::typeInfo =
    engine::Reflect<LevelProbe>("LevelProbe").Base<engine::Component>();

// A function-local static is built on first use and shared by all probes, so entries outlive the
// scenes that wrote them.
std::vector<std::string>& LevelProbe::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void LevelProbe::Awake() {
    const auto& manager = KelvoKit::GameManager::Instance;
    // Waking in Level2 with the manager at level 2 notes "Level2:2"; without a manager the entry
    // ends in "none".
    Journal().push_back(GetGameObject()->GetRuntime()->ActiveScene()->Name() + ":" +
                        (manager ? std::to_string(manager->GetCurrentLevelNumber()) : "none"));
}

KelvoKit::GameManager* LevelFlowTest::MakeManager(const ManagerSetup& setup,
                                                  const std::function<void(KelvoKit::GameManager&)>& before) {
    engine::GameObject* object = Make("GameManager");
    // Kept inactive while the fields are set, so the manager wakes with its final settings.
    object->SetActive(false);
    auto* manager = object->AddComponent<KelvoKit::GameManager>();
    manager->implementedLevelsCount = setup.implementedLevelsCount;
    manager->loopLevels = setup.loopLevels;
    manager->level1IndexInBuild = setup.level1IndexInBuild;
    manager->autoLoadLevelOnStart = setup.autoLoadLevelOnStart;
    if (before) before(*manager);
    object->SetActive(true);
    return manager;
}

RecordingTransition* LevelFlowTest::MakeTransition(const std::string& name) {
    return Make(name)->AddComponent<RecordingTransition>();
}

TestUIGroup* LevelFlowTest::MakeGroup(const std::string& name) {
    return Make(name)->AddComponent<TestUIGroup>();
}

void LevelFlowTest::StartAt(const std::string& sceneName) {
    runtime->SetActiveScene(runtime->CreateScene(sceneName, Scenes().Builds().IndexOf(sceneName)));
    runtime->Boot();
    // A failed assertion here returns from this helper but does not stop the calling test.
    ASSERT_TRUE(Scenes().LoadScene(sceneName).activated) << sceneName;
}

bool LevelFlowTest::StepUntilActive(const std::string& sceneName, int maxFrames) {
    return runtime->StepUntil([&] { return ActiveScene() == sceneName; }, maxFrames);
}

}  // namespace apptest
