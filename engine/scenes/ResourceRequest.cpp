/*
 * Takes a template request from name to prototype, one phase for each call of Step. What one phase
 * makes is kept for the next: file_ and text_ for parsing, then content_ for building. Every
 * ending, good or bad, goes through Complete, which runs the waiting callbacks.
 */
#include "engine/scenes/ResourceRequest.h"

#include "engine/content/ContentFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/GameObject.h"

namespace engine {

void ResourceRequest::OnCompleted(std::function<void(ResourceRequest&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

bool ResourceRequest::Step(ContentLibrary& library) {
    switch (phase_) {
        case Phase::Read: {
            if (GameObject* loaded = library.FindTemplate(name_)) {
                prototype_ = loaded;
                Complete();
                return false;
            }
            file_ = library.TemplatePath(name_);
            std::optional<std::string> text = ContentFile::ReadText(file_, errors_, library.Root());
            if (!text) {
                Complete();
                return false;
            }
            text_ = std::move(*text);
            progress_ = 0.3f;
            phase_ = Phase::Parse;
            return true;
        }
        case Phase::Parse: {
            std::optional<nlohmann::json> content = ContentFile::Parse(text_, file_, errors_);
            text_.clear();
            if (!content) {
                Complete();
                return false;
            }
            content_ = std::move(*content);
            progress_ = 0.6f;
            phase_ = Phase::Build;
            return true;
        }
        case Phase::Build: {
            ContentLibrary::TemplateResult result = library.LoadTemplate(name_, content_, file_);
            content_ = nullptr;
            // Prototype and errors are both taken over as they come. Succeeded() asks only for the
            // prototype, so Errors() has to be read separately.
            prototype_ = result.prototype;
            errors_ = std::move(result.errors);
            Complete();
            return false;
        }
        case Phase::Done:
            return false;
    }
    return false;
}

void ResourceRequest::Fail(std::vector<ContentError> errors) {
    errors_ = std::move(errors);
    Complete();
}

void ResourceRequest::Complete() {
    phase_ = Phase::Done;
    done_ = true;
    // A failed request keeps the progress it had reached: 0 if the file did not read, 0.3 if the
    // text did not parse.
    if (prototype_) progress_ = 1.0f;
    std::vector<std::function<void(ResourceRequest&)>> callbacks;
    // Moved to a local list, so each callback runs once and what it captured is released when this
    // returns.
    callbacks.swap(callbacks_);
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace engine
