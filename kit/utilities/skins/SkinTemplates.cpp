/*
 * Turns a skins folder and a name into a checked prototype, either at once or through a routine
 * that polls a request every frame. Both ways go through Refused before loading and Accept after
 * it, so callers receive a prototype only if its root carries a Skin. Accept records successes in
 * Known, which Loaded reads, while Underway lets callers asking for the same path join one
 * request.
 */
#include "kit/utilities/skins/SkinTemplates.h"

#include "engine/content/ContentPath.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/scenes/ResourceRequest.h"
#include "engine/scenes/Resources.h"
#include "kit/utilities/skins/Skin.h"

#include <memory>
#include <unordered_map>

namespace ZUtilities {

namespace {

constexpr const char* kCouldNotLoad = "Couldn't load the skin.";

// The skins this run has loaded, by path, and the loads under way: a swarm asking for one skin
// makes one load, and a shared skin already loaded goes on without one.
std::unordered_map<std::string, engine::Ref<engine::GameObject>>& Known() {
    static std::unordered_map<std::string, engine::Ref<engine::GameObject>> known;
    return known;
}
// Weak pointers, so the map does not keep a request alive; the routines waiting in Await hold the
// shared ones.
std::unordered_map<std::string, std::weak_ptr<engine::ResourceRequest>>& Underway() {
    static std::unordered_map<std::string, std::weak_ptr<engine::ResourceRequest>> underway;
    return underway;
}
const engine::StaticReset resetSkins{[] {
    Known().clear();
    Underway().clear();
}};

std::shared_ptr<engine::ResourceRequest> Request(const std::string& path) {
    std::weak_ptr<engine::ResourceRequest>& slot = Underway()[path];
    std::shared_ptr<engine::ResourceRequest> request = slot.lock();
    // Two callers share a request while it is pending. One that comes after it is done starts a
    // new load, so an earlier failure is not handed out again.
    if (request == nullptr || request->IsDone()) {
        request = engine::Resources::LoadAsync(path);
        slot = request;
    }
    return request;
}

// Checks what a load gave; null (logged) unless it is a skin.
engine::GameObject* Accept(const std::string& who, const std::string& path, engine::GameObject* prototype) {
    if (prototype == nullptr) {
        engine::Log::Info(std::string(kCouldNotLoad) + " (" + who + ": '" + path + "')");
        return nullptr;
    }
    if (!SkinTemplates::IsSkin(*prototype)) {
        engine::Log::Info(std::string(kCouldNotLoad) + " (" + who + ": '" + path +
                          "' is a template but not a skin: its root has no Skin)");
        return nullptr;
    }
    // Reached only after both checks, so a failed path is never recorded and the next request
    // tries it again.
    Known()[path] = prototype;
    return prototype;
}

bool Refused(const std::string& who, const std::string& skinName) {
    const std::string problem = SkinTemplates::NameProblem(skinName);
    if (problem.empty()) return false;
    engine::Log::Info(std::string(kCouldNotLoad) + " (" + who + ": the skin name '" + skinName +
                      "' is refused: " + problem + ")");
    return true;
}

// The parameters are taken by value because the coroutine outlives the call that made it:
// references to LoadAsync's local path or its arguments could dangle after the first wait.
engine::Routine Await(std::shared_ptr<engine::ResourceRequest> request, std::string who, std::string path,
                      std::function<void(engine::GameObject*)> done) {
    while (!request->IsDone()) co_await engine::NextFrame{};
    // Each waiter checks the result itself, so when a shared request fails, every waiting skinner
    // logs its own line.
    done(Accept(who, path, request->Prototype()));
}

}  // namespace

std::string SkinTemplates::NameProblem(const std::string& skinName) {
    if (skinName.empty()) return "it is empty";
    return engine::ContentPath::Problem(skinName);
}

std::string SkinTemplates::PathOf(const std::string& skinsPath, const std::string& skinName) {
    return engine::ContentPath::Join(skinsPath, skinName);
}

bool SkinTemplates::IsSkin(const engine::GameObject& prototype) {
    return prototype.GetComponent<Skin>() != nullptr;
}

engine::GameObject* SkinTemplates::LoadNow(const std::string& who, const std::string& skinsPath,
                                           const std::string& skinName) {
    if (Refused(who, skinName)) return nullptr;
    const std::string path = PathOf(skinsPath, skinName);
    // A failed load passes its null to Accept, which writes the log line.
    return Accept(who, path, engine::Resources::Load(path));
}

void SkinTemplates::LoadAsync(engine::Component& host, engine::RoutineHandle& handle, const std::string& who,
                              const std::string& skinsPath, const std::string& skinName,
                              std::function<void(engine::GameObject*)> done) {
    // Comes before the name check, so even a refused name cancels the earlier load and its
    // callback does not run.
    host.StopRoutine(handle);
    handle = {};
    if (Refused(who, skinName)) {
        // Called before LoadAsync returns, unlike the usual case. The callback may start another
        // load on the same handle, as the group's fallback does, so the handle must not be touched
        // afterwards.
        done(nullptr);
        return;
    }
    const std::string path = PathOf(skinsPath, skinName);
    handle = host.StartRoutine(Await(Request(path), who, path, std::move(done)));
}

engine::GameObject* SkinTemplates::Loaded(const std::string& skinsPath, const std::string& skinName) {
    // Uses NameProblem rather than Refused, so a bad name gives null without a log line.
    if (!NameProblem(skinName).empty()) return nullptr;
    auto it = Known().find(PathOf(skinsPath, skinName));
    // A missing entry and an empty Ref both give null, and WearShared then loads the skin.
    return it != Known().end() ? it->second.Get() : nullptr;
}

}  // namespace ZUtilities
