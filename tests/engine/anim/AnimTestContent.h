#pragma once

#include "tests/support/RuntimeTest.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/ContentLibrary.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace animtest {

// A runtime with a content library over a scratch folder of this test's own, where a test writes
// the controller files it needs.
class AnimTest : public testsupport::RuntimeTest {
protected:
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("antswarm-anim-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::ContentLibrary* library =
        runtime->AddSystem(std::make_unique<engine::ContentLibrary>(*runtime, root.string()));

    void SetUp() override { std::filesystem::create_directories(root / "assets" / "anim"); }
    void TearDown() override {
        RuntimeTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Writes assets/anim/NAME.AnimatorController.json and returns its full path.
    std::string WriteController(const std::string& name, const std::string& json) {
        const std::filesystem::path file = root / "assets" / "anim" / (name + ".AnimatorController.json");
        std::ofstream(file) << json;
        return file.string();
    }
    engine::AnimatorController* LoadController(const std::string& name, const std::string& json) {
        WriteController(name, json);
        return library->Get<engine::AnimatorController>("anim/" + name);
    }

    engine::Animator* MakeAnimator(engine::AnimatorController* controller, const std::string& name = "Ant") {
        engine::GameObject* object = Make(name);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->controller = controller;
        return animator;
    }

    // Lines of the log containing `text`.
    std::size_t LinesWith(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& line : log.Lines()) n += line.text.find(text) != std::string::npos;
        return n;
    }
};

// One body layer most tests use: idle and run on MovementSpeed, a strike on Hit whose pass is
// 0.51 s at HitSpeed 1 and lands at 0.4, a nibble on Shred (from Idle only), and a final death.
inline const char* kBodyController = R"({
  "parameters": { "MovementSpeed": 0, "HitSpeed": 1 },
  "triggers": ["Hit", "Shred", "Die"],
  "layers": [ {
    "name": "Body",
    "states": [
      { "name": "Idle", "clip": "Idle", "loop": true, "length": 2 },
      { "name": "Run", "clip": "Run", "loop": true, "length": 0.5,
        "speedParameter": "MovementSpeed", "amountParameter": "MovementSpeed" },
      { "name": "Strike", "clip": "Strike", "length": 0.51, "speedParameter": "HitSpeed",
        "events": [ { "time": 0.4, "operation": "Land" } ] },
      { "name": "Nibble", "clip": "Nibble", "length": 0.51 },
      { "name": "Dead", "clip": "Die", "length": 0.5, "final": true }
    ],
    "transitions": [
      { "from": "*", "to": "Dead", "trigger": "Die" },
      { "from": "*", "to": "Strike", "trigger": "Hit" },
      { "from": "Idle", "to": "Nibble", "trigger": "Shred" },
      { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "MovementSpeed", "greater": 0.1 } ] },
      { "from": "Run", "to": "Idle", "conditions": [ { "parameter": "MovementSpeed", "less": 0.05 } ] },
      { "from": "Strike", "to": "Idle", "exitTime": 1 },
      { "from": "Nibble", "to": "Idle", "exitTime": 1 }
    ]
  } ]
})";

}  // namespace animtest
