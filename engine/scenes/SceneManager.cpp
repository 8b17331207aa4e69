/*
 * Resolves an index, name or path to a Target, reads it with a SceneBuilder and swaps the result
 * in through Activate. A load at once is read within the call, but goes to waiting_ if a frame is
 * running or busy_ is set. Asynchronous loads queue in async_, where the front one advances by one
 * step in each EndFrame. busy_ covers activation and its notifications, so a load asked for from
 * those is queued and not nested.
 */
#include "engine/scenes/SceneManager.h"

#include "engine/core/Scene.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentPath.h"
#include "engine/content/SceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scenes/ResourceRequest.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// Scenes that load each other at once from their notifications could go on for ever; the rest
// wait for the next frame's end.
constexpr int kActivationsPerCall = 8;

}  // namespace

// Remembers the manager that was current, so that it can be put back when this one goes.
SceneManager::SceneManager(Runtime& runtime, ContentLibrary& library)
    : runtime_(runtime), library_(library), previous_(current_) {
    current_ = this;
}

SceneManager::~SceneManager() {
    // After Shutdown current_ no longer points here, so this changes nothing then.
    if (current_ == this) current_ = previous_;
}

SceneManager& SceneManager::Install(Runtime& runtime, std::string contentRoot) {
    // The library is made first because the manager holds a reference to it.
    ContentLibrary* library =
        runtime.AddSystem(std::make_unique<ContentLibrary>(runtime, std::move(contentRoot)));
    return *runtime.AddSystem(std::make_unique<SceneManager>(runtime, *library));
}

void SceneManager::Shutdown() {
    // Everything read but not activated is already gone with the runtime's hidden objects.
    waiting_.clear();
    // Operations and requests still queued are dropped without being completed: their callbacks do
    // not run and IsDone() stays false.
    async_.clear();
    resources_.clear();
    if (current_ == this) current_ = previous_;
}

// ---------------------------------------------------------------- build list

const BuildList& SceneManager::Builds() {
    // A read with errors counts as read too. Its errors stay in buildErrors_ and are not logged
    // again on each call.
    if (!buildsRead_ || buildsRoot_ != library_.Root()) ReadBuildList();
    return builds_;
}

std::vector<ContentError> SceneManager::ReadBuildList() {
    buildErrors_.clear();
    builds_ = BuildList::Read(library_.BuildListPath(), buildErrors_);
    buildsRead_ = true;
    buildsRoot_ = library_.Root();
    for (const ContentError& e : buildErrors_) Log::Error(e.ToString());
    return buildErrors_;
}

// ---------------------------------------------------------------- the active scene

std::string SceneManager::ActiveSceneName() const {
    Scene* scene = runtime_.ActiveScene();
    return scene ? scene->Name() : std::string();
}

int SceneManager::ActiveSceneBuildIndex() const {
    Scene* scene = runtime_.ActiveScene();
    // -1 is also the index of an active scene outside the build list, so it does not prove that no
    // scene is active.
    return scene ? scene->BuildIndex() : -1;
}

// ---------------------------------------------------------------- what to load

SceneManager::Target SceneManager::ByIndex(int buildIndex) {
    Target target;
    target.buildIndex = buildIndex;
    // This call may read the list and refill buildErrors_, so it has to come before the check of
    // the errors.
    const BuildList& builds = Builds();
    if (!buildErrors_.empty()) {
        target.errors = buildErrors_;
        return target;
    }
    // With three scenes in the list, 0 to 2 pass, while -1 and 3 end here with an error.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(builds.scenes.size())) {
        target.errors.push_back({library_.BuildListPath(), "/scenes",
                                 "there is no scene with build index " + std::to_string(buildIndex) +
                                     " (the list has " + std::to_string(builds.scenes.size()) + ")"});
        return target;
    }
    target.name = builds.scenes[static_cast<std::size_t>(buildIndex)];
    target.file = library_.ScenePath(target.name);
    return target;
}

SceneManager::Target SceneManager::ByName(const std::string& name) {
    Target target;
    target.name = name;
    if (std::string problem = ContentPath::Problem(name); !problem.empty()) {
        target.errors.push_back(
            {ContentPath::Join(library_.Root(), "scenes"), "", "scene name refused: " + problem});
        return target;
    }
    target.file = library_.ScenePath(name);
    // A scene outside the build list still loads, with no build index; the list is optional here.
    if (std::filesystem::exists(library_.BuildListPath())) target.buildIndex = Builds().IndexOf(name);
    return target;
}

// ---------------------------------------------------------------- loading at once

SceneLoadResult SceneManager::LoadScene(int buildIndex) { return Load(ByIndex(buildIndex)); }

SceneLoadResult SceneManager::LoadScene(const std::string& name) { return Load(ByName(name)); }

SceneLoadResult SceneManager::LoadFirstScene() {
    const BuildList& builds = Builds();
    // After a read with errors the index does not matter, since ByIndex returns those errors
    // before it looks at the index.
    return Load(ByIndex(buildErrors_.empty() ? builds.firstIndex : 0));
}

SceneLoadResult SceneManager::LoadSceneFile(const std::string& path) {
    Target target;
    target.file = path;
    std::string name = std::filesystem::path(path).filename().string();
    // The longer suffix is tried first: "Level1.scene.json" becomes "Level1", where ".json" alone
    // would leave "Level1.scene". The size check keeps a name from becoming empty.
    for (const char* suffix : {".scene.json", ".json"}) {
        if (name.size() > std::string_view(suffix).size() && name.ends_with(suffix)) {
            name.resize(name.size() - std::string_view(suffix).size());
            break;
        }
    }
    target.name = name;
    return Load(std::move(target));
}

SceneLoadResult SceneManager::Load(Target target) {
    SceneLoadResult result;
    result.sceneName = target.name;
    result.buildIndex = target.buildIndex;
    if (!target.errors.empty()) {
        result.errors = std::move(target.errors);
        Report(target.name, result.errors);
        return result;
    }
    auto builder = std::make_unique<SceneBuilder>(library_, target.file);
    // The whole file is worked through before any loaded scene is touched, so a failure below has
    // nothing to undo.
    builder->Finish();
    if (!builder->Succeeded()) {
        result.errors = builder->Errors();
        Report(target.name, result.errors);
        return result;
    }
    Pending pending{std::move(builder), target.name, target.buildIndex, nullptr, true};
    // A queued load returns without errors, so Succeeded() is true while activated is false and
    // scene is null. Callers that need the scene must look at those.
    if (inFrame_ || busy_) {
        waiting_.push_back(std::move(pending));
        return result;
    }
    result.scene = Activate(pending);
    result.activated = true;
    // Loads asked for while Activate ran were queued because busy_ was set; their turn comes now.
    ActivateWaiting();
    // The new scene's own objects may have asked for another load, which has replaced it.
    const std::vector<Scene*> loaded = runtime_.LoadedScenes();
    // Only the pointers are compared, because the scene may be freed by now. activated stays true:
    // the scene was active for a while.
    if (std::find(loaded.begin(), loaded.end(), result.scene) == loaded.end()) result.scene = nullptr;
    return result;
}

// ---------------------------------------------------------------- asynchronous loading

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return LoadAsync(ByIndex(buildIndex));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return LoadAsync(ByName(name));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(Target target) {
    auto operation = std::make_shared<SceneLoadOperation>(target.name, target.buildIndex);
    if (!target.errors.empty()) {
        Report(target.name, target.errors);
        // The operation is done before the caller gets it, so a callback registered on it runs at
        // once.
        operation->Complete(nullptr, std::move(target.errors));
        return operation;
    }
    async_.push_back({std::make_unique<SceneBuilder>(library_, target.file), target.name, target.buildIndex,
                      operation, false});
    return operation;
}

void SceneManager::EndFrame() {
    // Nothing of the frame's own code is running any more, so waiting loads can replace scenes.
    ActivateWaiting();
    // inFrame_ is still set during these two passes. A load at once asked for by one of their
    // callbacks is therefore queued, and the last ActivateWaiting picks it up.
    AdvanceAsync();
    AdvanceResources();
    inFrame_ = false;
    ActivateWaiting();
}

void SceneManager::ActivateWaiting() {
    if (busy_) return;
    // The limit holds for one call. EndFrame makes two, so at most 16 waiting scenes are activated
    // at the end of a frame.
    for (int i = 0; i < kActivationsPerCall && !waiting_.empty(); ++i) {
        Pending pending = std::move(waiting_.front());
        waiting_.pop_front();
        Activate(pending);
    }
}

void SceneManager::AdvanceAsync() {
    if (async_.empty()) return;
    Pending& head = async_.front();
    SceneLoadOperation& operation = *head.operation;
    // Read in an earlier frame, so this step only activates it. The next load in the queue gets
    // its first step a frame later.
    if (head.ready) {
        Pending pending = std::move(head);
        async_.pop_front();
        Activate(pending);
        return;
    }
    head.builder->Step();
    // A builder progress of 0.5 shows as 0.45. The last tenth is left to Complete, which sets 1
    // once the scene is active.
    operation.progress_ = 0.9f * head.builder->Progress();
    if (!head.builder->Finished()) return;
    if (head.builder->Succeeded()) {
        head.ready = true;
        return;
    }
    Pending failed = std::move(head);
    // The entry is moved out first, because head and operation refer to it and must not be used
    // after this.
    async_.pop_front();
    Report(failed.name, failed.builder->Errors());
    // Makes loads asked for by the callbacks wait in the queue, as during an activation.
    busy_ = true;
    failed.operation->Complete(nullptr, failed.builder->Errors());
    busy_ = false;
}

void SceneManager::Enqueue(std::shared_ptr<ResourceRequest> request) {
    // A finished request has no step left, and queueing it would log its errors again.
    if (request != nullptr && !request->IsDone()) resources_.push_back(std::move(request));
}

void SceneManager::AdvanceResources() {
    // Requests added by completion callbacks start at the next frame's end.
    std::vector<std::shared_ptr<ResourceRequest>> requests;
    requests.swap(resources_);
    for (auto& request : requests) {
        request->Step(library_);
        if (!request->IsDone()) {
            // Unfinished requests keep their order among themselves, but come behind those that
            // callbacks added earlier in this pass.
            resources_.push_back(std::move(request));
            continue;
        }
        for (const ContentError& e : request->Errors()) Log::Error(e.ToString());
    }
}

// ---------------------------------------------------------------- activation

Scene* SceneManager::Activate(Pending& pending) {
    // Set before any object of the new scene wakes, so a load asked for by waking code waits until
    // this one is finished.
    busy_ = true;
    Scene* scene = nullptr;
    {
        // The new objects wake when the batch ends: after the old scenes are gone (so that what
        // they held, such as a single instance, is free again) and all together.
        Runtime::AwakeBatch batch(runtime_);
        scene = runtime_.CreateScene(pending.name, pending.buildIndex);
        pending.builder->MoveInto(*scene);
        pending.builder.reset();
        // The new scene becomes active before the old ones are unloaded, so the active scene is
        // never one of those being removed.
        runtime_.SetActiveScene(scene);
        for (Scene* old : runtime_.LoadedScenes()) {
            if (old != scene && old != runtime_.PersistentScene()) runtime_.UnloadScene(old);
        }
    }
    Log::Info("Scene '" + pending.name + "' (build index " + std::to_string(pending.buildIndex) +
              ") is active.");
    // The batch has ended, so handlers find the new objects awake. The operation's own callbacks
    // come after all of them.
    SceneLoaded.Invoke(scene);
    if (pending.operation != nullptr) pending.operation->Complete(scene, {});
    busy_ = false;
    return scene;
}

void SceneManager::Report(const std::string& name, const std::vector<ContentError>& errors) const {
    for (const ContentError& e : errors) Log::Error(e.ToString());
    // What happens next is the caller's to say (a run started on a scene that does not load ends);
    // here only what stays open is told.
    const Scene* active = runtime_.ActiveScene();
    // If "Level2" fails while "Level1" is active, the line ends with "scene 'Level1' stays open".
    // If a reload of "Level1" itself fails, that part is left out, as both names are the same.
    const bool othersStay =
        active != nullptr && active != runtime_.PersistentScene() && active->Name() != name;
    Log::Error("Scene '" + name + "' was not loaded (" + std::to_string(errors.size()) +
               (errors.size() == 1 ? " error" : " errors") +
               (othersStay ? "); scene '" + active->Name() + "' stays open." : ")."));
}

}  // namespace engine
