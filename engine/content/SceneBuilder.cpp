/*
 * Loads a scene file in steps, so that the caller can spread the work and show progress. Step runs
 * one phase per call, or one batch of roots while building, and returns true as long as more
 * remains. Objects are built under a holder, their references are resolved once all roots exist,
 * and Finalise gathers the errors. The result is all or nothing: MoveInto hands over the finished
 * objects, while any error destroys them.
 */
#include "engine/content/SceneBuilder.h"

#include "engine/content/ContentFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentSyntax.h"
#include "engine/content/ObjectReader.h"
#include "engine/content/ReferenceResolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Share of the progress each phase ends at; building the objects is most of the work.
constexpr float kRead = 0.1f, kParse = 0.2f, kBuild = 0.95f;

}  // namespace

// `context_` reads the member file_, since the parameter has been moved from; file_ must therefore
// be declared before it.
SceneBuilder::SceneBuilder(ContentLibrary& library, std::string file)
    : library_(library), runtime_(library.GetRuntime()), file_(std::move(file)), context_(file_) {}

// Cleans up a load that was dropped midway or never moved into a scene. After MoveInto the holder
// is reset, so the moved objects are not touched.
SceneBuilder::~SceneBuilder() {
    if (GameObject* holder = holder_.Get()) runtime_.DestroyImmediate(holder);
}

void SceneBuilder::Fail(ContentError error) {
    errors_.push_back(std::move(error));
    phase_ = Phase::Done;
}

bool SceneBuilder::Step() {
    switch (phase_) {
        case Phase::Read: {
            std::optional<std::string> text = ContentFile::ReadText(file_, errors_, library_.Root());
            if (!text) {
                phase_ = Phase::Done;
                return false;
            }
            text_ = std::move(*text);
            progress_ = kRead;
            phase_ = Phase::Parse;
            return true;
        }
        case Phase::Parse: {
            std::optional<nlohmann::json> content = ContentFile::Parse(text_, file_, errors_);
            text_.clear();
            if (!content) {
                phase_ = Phase::Done;
                return false;
            }
            content_ = std::move(*content);
            // The order matters: operator[] throws on an array or a plain value, and on an object
            // it would insert a missing key.
            if (!content_.is_object() || !content_.contains("objects") || !content_["objects"].is_array()) {
                Fail({file_, "", "a scene file is an object with an \"objects\" list"});
                return false;
            }
            ContentSyntax::CheckKeys(content_, {"objects"}, "a scene file", context_);
            holder_ = library_.CreateHolder("Loading " + file_);
            reader_ = std::make_unique<ObjectReader>(library_, context_, otherFiles_, /*forTemplate*/ false);
            progress_ = kParse;
            phase_ = Phase::Build;
            return true;
        }
        case Phase::Build: {
            GameObject* holder = holder_.Get();
            if (holder == nullptr) {
                Fail({file_, "", "the objects being loaded were destroyed before the load ended"});
                return false;
            }
            const nlohmann::json& roots = content_["objects"];
            // Checked only between roots, so one root with many children can exceed the budget. A
            // root that makes nothing still advances nextRoot_.
            const std::size_t budget = reader_->ObjectsMade() + kObjectsPerStep;
            ReadContext::Step objects(context_, "objects");
            while (nextRoot_ < roots.size() && reader_->ObjectsMade() < budget) {
                ReadContext::Step item(context_, nextRoot_);
                reader_->Read(roots[nextRoot_], *holder->GetTransform());
                ++nextRoot_;
            }
            const float done =
                roots.empty() ? 1.0f : static_cast<float>(nextRoot_) / static_cast<float>(roots.size());
            // With 10 of 40 roots read this is 0.2 + 0.75 * 0.25 = 0.3875. An empty list counts as
            // done, which avoids 0 / 0.
            progress_ = kParse + (kBuild - kParse) * done;
            if (nextRoot_ == roots.size()) phase_ = Phase::Resolve;
            return true;
        }
        case Phase::Resolve: {
            GameObject* holder = holder_.Get();
            if (holder == nullptr) {
                Fail({file_, "", "the objects being loaded were destroyed before the load ended"});
                return false;
            }
            // Paths start at the holder's children, so the holder's own name never appears in
            // them.
            std::vector<GameObject*> roots;
            for (Transform* t : holder->GetTransform()->Children()) roots.push_back(t->GetGameObject());
            ReferenceResolver(library_, std::move(roots)).Resolve(context_, resolveErrors_, otherFiles_);
            Finalise();
            return false;
        }
        case Phase::Done:
            return false;
    }
    return false;
}

void SceneBuilder::Finalise() {
    errors_.insert(errors_.end(), context_.Errors().begin(), context_.Errors().end());
    errors_.insert(errors_.end(), resolveErrors_.begin(), resolveErrors_.end());
    ContentSyntax::SortByPlace(errors_);
    // Added after the sort, so errors of other files follow this file's own.
    errors_.insert(errors_.end(), otherFiles_.begin(), otherFiles_.end());
    content_ = nullptr;
    reader_.reset();
    phase_ = Phase::Done;
    progress_ = 1.0f;
    // Errors in a referenced asset or template also discard the whole scene.
    if (!errors_.empty()) {
        if (GameObject* holder = holder_.Get()) runtime_.DestroyImmediate(holder);
        holder_.Reset();
    }
}

void SceneBuilder::MoveInto(Scene& scene) {
    GameObject* holder = holder_.Get();
    if (!Succeeded() || holder == nullptr) return;
    // The children must leave before the holder is destroyed, or they would go with it.
    runtime_.MoveChildrenToScene(*holder, scene);
    runtime_.DestroyImmediate(holder);
    holder_.Reset();
}

}  // namespace engine
