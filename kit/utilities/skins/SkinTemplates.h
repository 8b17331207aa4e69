#pragma once

#include <functional>
#include <string>

namespace engine {
class Component;
class GameObject;
class RoutineHandle;
}  // namespace engine

namespace ZUtilities {

// How skinners find skin templates: skinsPath + "/" + skin name, loaded as a template whose root
// carries a Skin. A skin name comes from stored settings or content, so it is checked as a path
// first: one that would leave the skins folder (".." segments, an absolute path, a backslash)
// is refused.
class SkinTemplates {
public:
    SkinTemplates() = delete;

    // What is wrong with `skinName` as a skin's name, or empty when it may be loaded.
    static std::string NameProblem(const std::string& skinName);
    static std::string PathOf(const std::string& skinsPath, const std::string& skinName);
    // Whether the template's root marks it as a skin.
    static bool IsSkin(const engine::GameObject& prototype);
    // The prototype of a skin, loaded now; null, with a log line naming `who`, when the name is
    // refused, the template does not load or is not a skin.
    static engine::GameObject* LoadNow(const std::string& who, const std::string& skinsPath,
                                       const std::string& skinName);
    // The same over the next frames, on `host`: `done` gets the prototype, or null after the log line.
    static void LoadAsync(engine::Component& host, engine::RoutineHandle& handle, const std::string& who,
                          const std::string& skinsPath, const std::string& skinName,
                          std::function<void(engine::GameObject*)> done);
    // The prototype of a skin this run has loaded already, or null; never loads.
    static engine::GameObject* Loaded(const std::string& skinsPath, const std::string& skinName);
};

}  // namespace ZUtilities
