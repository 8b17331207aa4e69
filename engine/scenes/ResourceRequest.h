#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/ContentError.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class ContentLibrary;
class GameObject;

// An asynchronous template load, as Resources::LoadAsync returns it: the file is read in one
// frame, parsed in the next and made into the prototype in the one after (a template loaded
// before is done at the first frame's end). Done with the prototype, or with errors.
class ResourceRequest {
public:
    explicit ResourceRequest(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && prototype_; }
    // The template's prototype, to Instantiate; null until done, or when the load failed.
    GameObject* Prototype() const { return prototype_.Get(); }
    const std::vector<ContentError>& Errors() const { return errors_; }

    // Called once the request is done; at once if it is done.
    void OnCompleted(std::function<void(ResourceRequest&)> callback);

    // One step of the work (the scene manager calls it at each frame's end); false once done.
    bool Step(ContentLibrary& library);
    // Ends the request with these errors (a refused name, no library running).
    void Fail(std::vector<ContentError> errors);

private:
    enum class Phase { Read, Parse, Build, Done };
    void Complete();

    std::string name_;
    Phase phase_ = Phase::Read;
    std::string file_, text_;
    nlohmann::json content_;
    float progress_ = 0.0f;
    bool done_ = false;
    Ref<GameObject> prototype_;
    std::vector<ContentError> errors_;
    std::vector<std::function<void(ResourceRequest&)>> callbacks_;
};

}  // namespace engine
