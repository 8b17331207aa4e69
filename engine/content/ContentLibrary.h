#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/reflect/ContentError.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Runtime;

// The content folder of the game and everything loaded from it that lives for the whole run:
// template prototypes and configuration assets. A runtime system, so that it goes (assets told
// OnDisable) when the runtime shuts down; the game reaches it through Current().
//
//   content/build.json                    the build list (see BuildList)
//   content/scenes/NAME.scene.json        scenes (see SceneBuilder)
//   content/templates/NAME.template.json  templates, NAME may have folders: "Skins/Red"
//   content/assets/PATH.TYPE.json         assets, referred to by PATH: "values/Followers"
//
// A template loads once, on first use, into a prototype: an object tree under a hidden holder
// that never wakes and that Runtime::Instantiate copies. An asset loads once, on its first
// reference, and is told OnEnable right after. Nothing that failed to load is kept.
class ContentLibrary : public RuntimeSystem {
public:
    explicit ContentLibrary(Runtime& runtime, std::string root = "content");
    ~ContentLibrary() override;
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // The library of the running game (the last one made), or null.
    static ContentLibrary* Current() { return current_; }
    Runtime& GetRuntime() const { return runtime_; }

    // The content folder. Changing it affects files read afterwards; what is loaded stays.
    const std::string& Root() const { return root_; }
    void SetRoot(std::string root) { root_ = std::move(root); }
    std::string BuildListPath() const;
    std::string ScenePath(const std::string& name) const;
    std::string TemplatePath(const std::string& name) const;

    struct TemplateResult {
        GameObject* prototype = nullptr;  // set when loaded
        std::vector<ContentError> errors;
        bool Succeeded() const { return prototype != nullptr; }
    };
    // The prototype of a template, loaded now if it is not yet. Names that would leave the
    // templates folder are refused.
    TemplateResult LoadTemplate(const std::string& name);
    // The same from content already read (asynchronous loads read the file in an earlier frame).
    TemplateResult LoadTemplate(const std::string& name, const nlohmann::json& content,
                                const std::string& file);
    // A template loaded before, or null.
    GameObject* FindTemplate(const std::string& name) const;
    // The prototype a reference to a template names ("template:Pickups/Follower"): as
    // LoadTemplate, except that a template still being built (one naming itself) is found too.
    TemplateResult ReferTemplate(const std::string& name);

    struct AssetResult {
        Asset* asset = nullptr;  // set when loaded
        std::vector<ContentError> errors;
        bool Succeeded() const { return asset != nullptr; }
    };
    // The asset at `path` under assets/ (the file PATH.TYPE.json), loaded now if it is not yet.
    AssetResult LoadAsset(const std::string& path);
    // The asset at `path` if it loads and is a T; otherwise null, with the reason logged.
    template <class T>
    T* Get(const std::string& path);
    std::size_t AssetCount() const { return assets_.size(); }

    // A new hidden holder (see Runtime::CreateHiddenHolder), for objects that must not wake yet.
    GameObject* CreateHolder(const std::string& name);

    // Assets are told OnDisable, newest first, and destroyed.
    void Shutdown() override;

private:
    GameObject* TemplatesHolder();
    bool TemplateInProgress(const std::string& name) const;
    std::string FindAssetFile(const std::string& path, std::string& typeName,
                              std::vector<ContentError>& errors) const;
    void ReleaseAssets();
    void LogErrors(const std::vector<ContentError>& errors) const;

    Runtime& runtime_;
    std::string root_;
    Ref<GameObject> templatesHolder_;
    std::map<std::string, Ref<GameObject>> templates_;
    // Templates being built, innermost last: an instance of one of them inside itself is a loop,
    // while a reference to it is fine (it names the prototype being built).
    std::vector<std::pair<std::string, Ref<GameObject>>> building_;
    std::vector<std::unique_ptr<Asset>> assets_;
    std::map<std::string, Asset*> assetsByPath_;
    std::map<std::string, Asset*> assetsLoading_;
    bool shutDown_ = false;
    ContentLibrary* previous_ = nullptr;
    static inline ContentLibrary* current_ = nullptr;
};

template <class T>
T* ContentLibrary::Get(const std::string& path) {
    AssetResult result = LoadAsset(path);
    if (!result.Succeeded()) {
        LogErrors(result.errors);
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(result.asset);
    if (typed == nullptr) LogErrors({{path, "", "the asset is not of the type asked for"}});
    return typed;
}

}  // namespace engine
