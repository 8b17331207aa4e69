#pragma once

#include "engine/content/BuildList.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/events/Event.h"
#include "engine/scenes/SceneLoadOperation.h"
#include "engine/scenes/SceneLoadResult.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ContentLibrary;
class ResourceRequest;
class Runtime;
class SceneBuilder;

// The scenes of the game: the build list, the active scene (name and build index), and loading,
// at once or asynchronously. A load replaces every loaded scene (their objects are destroyed)
// except the persistent one (Runtime::KeepAcrossLoads). The new scene's objects are all made
// before the old ones are destroyed and all awake before any of them starts; each activation is
// logged as one line, "Scene 'Level1' (build index 1) is active.", and followed by SceneLoaded.
//
// A scene that does not read (see SceneBuilder) is not loaded at all: every error is logged with
// its file and place, the loaded scenes stay as they were, and the result says so.
//
// Loads asked for in the middle of a frame (a button's click reloading the level) become active
// at the end of that frame, so that no object is destroyed while its code runs; asked for between
// frames (start-up, tests) they are active when the call returns.
class SceneManager : public RuntimeSystem {
public:
    SceneManager(Runtime& runtime, ContentLibrary& library);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scene manager of the running game (the last one made), or null.
    static SceneManager* Current() { return current_; }
    // Adds a content library reading `contentRoot` and a scene manager to `runtime`.
    static SceneManager& Install(Runtime& runtime, std::string contentRoot = "content");

    ContentLibrary& Library() const { return library_; }

    // --- the build list (content/build.json), read on first use and after the content root changes
    const BuildList& Builds();
    // Reads it again; the problems, if any, are also logged.
    std::vector<ContentError> ReadBuildList();
    int SceneCountInBuild() { return static_cast<int>(Builds().scenes.size()); }

    // --- the active scene
    std::string ActiveSceneName() const;
    int ActiveSceneBuildIndex() const;

    // --- loading
    SceneLoadResult LoadScene(int buildIndex);
    // A scene of content/scenes by name; its build index is its place in the build list, or -1.
    SceneLoadResult LoadScene(const std::string& name);
    // The build list's first scene.
    SceneLoadResult LoadFirstScene();
    // A scene file anywhere (--scene-file); its name is the file's without ".scene.json", its
    // build index -1. Templates and assets still come from the content folder.
    SceneLoadResult LoadSceneFile(const std::string& path);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

    // Raised after each activation, with the scene just made active.
    Event<Scene*> SceneLoaded;

    // Template loads for Resources::LoadAsync; advanced at each frame's end.
    void Enqueue(std::shared_ptr<ResourceRequest> request);

    void BeginFrame() override { inFrame_ = true; }
    // Frame step 9: activates the loads asked for during the frame, then advances asynchronous
    // ones (one step each per frame).
    void EndFrame() override;
    void Shutdown() override;

private:
    struct Target {
        std::string file, name;
        int buildIndex = -1;
        std::vector<ContentError> errors;
    };
    struct Pending {
        std::unique_ptr<SceneBuilder> builder;
        std::string name;
        int buildIndex = -1;
        std::shared_ptr<SceneLoadOperation> operation;  // null for loads at once
        bool ready = false;                             // read, and reported 0.9 in an earlier frame
    };

    Target ByIndex(int buildIndex);
    Target ByName(const std::string& name);
    SceneLoadResult Load(Target target);
    std::shared_ptr<SceneLoadOperation> LoadAsync(Target target);
    Scene* Activate(Pending& pending);
    void ActivateWaiting();
    void AdvanceAsync();
    void AdvanceResources();
    void Report(const std::string& name, const std::vector<ContentError>& errors) const;

    Runtime& runtime_;
    ContentLibrary& library_;
    BuildList builds_;
    std::vector<ContentError> buildErrors_;
    std::string buildsRoot_;
    bool buildsRead_ = false;
    bool inFrame_ = false;
    bool busy_ = false;            // activating a scene or telling about it
    std::deque<Pending> waiting_;  // read at once, to be activated when safe
    std::deque<Pending> async_;    // the first one advances
    std::vector<std::shared_ptr<ResourceRequest>> resources_;
    SceneManager* previous_ = nullptr;
    static inline SceneManager* current_ = nullptr;
};

}  // namespace engine
