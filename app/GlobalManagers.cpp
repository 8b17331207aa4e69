#include "app/GlobalManagers.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/Reflect.h"
#include "engine/scenes/Resources.h"

#include <filesystem>
#include <string>

namespace {

const engine::StaticReset globalManagersReset{[] { GlobalManagers::Instance = nullptr; }};
const engine::StartupHook hook{"GlobalManagers", &GlobalManagers::SpawnManagers};

// Where the template is looked for, to name it in the message.
std::string TemplateFile() {
    const engine::ContentLibrary* library = engine::ContentLibrary::Current();
    return library != nullptr ? library->TemplatePath(GlobalManagers::TemplateName)
                              : std::string("content/templates/GlobalManagers.template.json");
}

void ReportMissingGroup() {
    engine::Log::Error(
        "<color=red><b>Kelvo Kit</b></color> <color=yellow>No global managers group was found. A template "
        "called "
        "\"GlobalManagers\" carrying the GlobalManagers component must exist among the loadable resources (" +
        TemplateFile() + "), holding all the managers that every scene needs.</color>");
}

// Whether the template's file is there, so that a game without one gets the one message above
// rather than the loader's file error as well.
bool TemplateExists() {
    if (engine::ContentLibrary::Current() == nullptr) return false;
    std::error_code error;
    return std::filesystem::exists(TemplateFile(), error);
}

}  // namespace

const engine::TypeInfo& GlobalManagers::typeInfo =
    engine::Reflect<GlobalManagers>("GlobalManagers").Base<engine::Component>();

void GlobalManagers::SpawnManagers() {
    if (Instance) return;
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr || !TemplateExists()) {
        ReportMissingGroup();
        return;
    }
    engine::GameObject* prototype = engine::Resources::Load(TemplateName);
    if (prototype == nullptr) {
        ReportMissingGroup();
        return;
    }
    engine::GameObject* group = runtime->Instantiate(*prototype);
    // The marker keeps the group itself; a template without one is still kept, as a group.
    if (group->GetComponent<GlobalManagers>() == nullptr) runtime->KeepAcrossLoads(group);
}

void GlobalManagers::Awake() {
    if (!engine::ClaimInstance(Instance, *this)) return;
    GetGameObject()->GetRuntime()->KeepAcrossLoads(GetGameObject());
}
