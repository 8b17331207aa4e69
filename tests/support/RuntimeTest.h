#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The one fixture of the runtime's tests: a fresh headless runtime per test (shutting it down
// clears every class-wide state), with the log captured.
class RuntimeTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

    // Shut down before the derived fixture's members go: components may still write to them.
    void TearDown() override { runtime = nullptr; }

    engine::GameObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
        return runtime->CreateGameObject(name, parent);
    }
};

// Writes every moment it is told about into a shared journal as "name:Moment".
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>* journal = nullptr, std::string tag = {})
        : tag(std::move(tag)), journal_(journal) {}
    std::string tag;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* moment) {
        if (journal_ != nullptr) journal_->push_back((tag.empty() ? Name() : tag) + ":" + moment);
    }
    std::vector<std::string>* journal_;
};

}  // namespace testsupport
