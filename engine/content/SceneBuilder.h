#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/ReadContext.h"

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class ContentLibrary;
class GameObject;
class ObjectReader;
class Runtime;
class Scene;

// Reads one scene file into objects kept under a hidden holder, where nothing wakes: the file is
// read, parsed, its root objects made (a few hundred objects per step) and its references and
// bindings resolved. Only a scene that read without a single error can be moved into a loaded
// scene; otherwise everything made is destroyed with the builder, unwoken.
//
// A scene file is {"objects": [ object or template instance, ... ]} (content/README.md).
class SceneBuilder {
public:
    SceneBuilder(ContentLibrary& library, std::string file);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Does the next piece of work; false once there is none left.
    bool Step();
    void Finish() {
        while (Step()) {
        }
    }
    bool Finished() const { return phase_ == Phase::Done; }
    bool Succeeded() const { return Finished() && errors_.empty() && holder_; }
    // 0 before the first step, 1 when finished.
    float Progress() const { return progress_; }
    const std::string& File() const { return file_; }
    // Every problem found: this file's first, then those of templates and assets it uses.
    const std::vector<ContentError>& Errors() const { return errors_; }

    // Makes the objects read the roots of `scene`, in file order. Only after success, once; the
    // objects wake when they are active and the caller's AwakeBatch (if any) ends.
    void MoveInto(Scene& scene);

    // Objects made per step: small enough to keep a frame short, big enough that a scene of
    // thousands of objects loads in a few dozen frames.
    static constexpr std::size_t kObjectsPerStep = 512;

private:
    enum class Phase { Read, Parse, Build, Resolve, Done };
    void Fail(ContentError error);
    void Finalise();

    ContentLibrary& library_;
    Runtime& runtime_;
    std::string file_;
    Phase phase_ = Phase::Read;
    float progress_ = 0.0f;
    std::string text_;
    nlohmann::json content_;
    ReadContext context_;
    std::vector<ContentError> resolveErrors_, otherFiles_, errors_;
    Ref<GameObject> holder_;
    std::unique_ptr<ObjectReader> reader_;
    std::size_t nextRoot_ = 0;
};

}  // namespace engine
