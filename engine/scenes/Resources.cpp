/*
 * Gives game code templates by name, either within the call or through a request that the scene
 * manager advances. Both ways check the name before it is used for a lookup, and log a refusal.
 * Load then returns null, while LoadAsync returns a request that is already done with its errors,
 * so its caller can treat both outcomes alike.
 */
#include "engine/scenes/Resources.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/scenes/ResourceRequest.h"
#include "engine/scenes/SceneManager.h"

namespace engine {

namespace {

void LogAll(const std::vector<ContentError>& errors) {
    for (const ContentError& e : errors) Log::Error(e.ToString());
}

}  // namespace

GameObject* Resources::Load(const std::string& name) {
    ContentLibrary* library = ContentLibrary::Current();
    if (library == nullptr) {
        Log::Error("Resources.Load('" + name + "'): no content library is running.");
        return nullptr;
    }
    if (std::string problem = ContentPath::Problem(name); !problem.empty()) {
        Log::Error("Resources.Load('" + name + "') refused: " + problem + ".");
        return nullptr;
    }
    ContentLibrary::TemplateResult result = library->LoadTemplate(name);
    LogAll(result.errors);
    return result.prototype;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& name) {
    auto request = std::make_shared<ResourceRequest>(name);
    SceneManager* manager = SceneManager::Current();
    if (manager == nullptr) {
        request->Fail({{"", "", "Resources.LoadAsync('" + name + "'): no scene manager is running"}});
        // The scene manager logs the errors of requests it has advanced. This one is never queued,
        // so its errors are logged here.
        LogAll(request->Errors());
        return request;
    }
    if (std::string problem = ContentPath::Problem(name); !problem.empty()) {
        request->Fail({{ContentPath::Join(manager->Library().Root(), "templates"), "",
                        "Resources.LoadAsync('" + name + "') refused: " + problem}});
        LogAll(request->Errors());
        return request;
    }
    manager->Enqueue(request);
    return request;
}

}  // namespace engine
