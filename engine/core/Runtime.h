#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/math/MathTypes.h"
#include "engine/routines/RoutineScheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Settings of one runtime, with their units.
struct RuntimeSettings {
    double frameSeconds = 1.0 / 60.0;  // the fixed frame delta of headless stepping
    float fixedStepSeconds = 0.02f;    // physics step length
    int maxStepsPerFrame = 8;          // physics steps one frame may run before it drops time
};

// Owns every scene object and runs the frame:
//   1 input, 2 pending starts, 3 physics steps (FixedUpdate, world, triggers, physics waits),
//   4 Update, 5 routines, 6 LateUpdate, 7 drawing, 8 end-of-frame routines, 9 destruction and
//   asynchronous loads.
// One runtime exists at a time; shutting it down clears all class-wide state.
class Runtime {
public:
    explicit Runtime(RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current() { return current_; }
    const RuntimeSettings& Settings() const { return settings_; }

    // Runs the start-up hooks once; the first Step does it if nobody did.
    void Boot();

    // --- objects ---
    // A new active object, a root of the active scene or a child of `parent` (local values zero).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Copies `original` and everything under it, fields included; references inside the copied
    // tree point at the copies. The copy keeps the original's local values under `parent` (or is
    // a root of the active scene) and is awake at once.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const T& component, Transform* parent = nullptr);
    // Marks an object (a GameObject and everything under it, or one component) for destruction at
    // the end of the frame. Transforms go only with their object.
    void Destroy(Object* object);
    // Destroys now; for scene unloading and shutdown, not for game code in the middle of a frame.
    void DestroyImmediate(GameObject* object);

    // The first component of type T in the loaded scenes, walking objects in hierarchy order.
    template <class T>
    T* FindFirst(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const;

    // --- scenes ---
    Scene* ActiveScene() const { return active_; }
    Scene* CreateScene(std::string name, int buildIndex = -1);
    void SetActiveScene(Scene* scene);
    // Destroys every object of the scene and forgets it. The persistent scene cannot be unloaded.
    void UnloadScene(Scene* scene);
    // Objects kept across scene loads live here.
    Scene* PersistentScene() const { return persistent_.get(); }
    void KeepAcrossLoads(GameObject* object);
    // Loaded scenes in load order, the persistent one last.
    std::vector<Scene*> LoadedScenes() const;
    // Where `scene` stands in LoadedScenes (its size when not loaded), without making the list.
    std::size_t LoadedSceneIndex(const Scene* scene) const;
    // Grows whenever what the loaded scenes hold, or its order, may have changed: objects made,
    // moved, re-ordered, activated or freed, components added or removed. What a walk of the
    // scenes found stays true while it stays the same.
    std::uint64_t SceneVersion() const { return sceneVersion_; }
    void NoteSceneChanged() { ++sceneVersion_; }
    // A new inactive root object in a scene that is never loaded: LoadedScenes and FindFirst do
    // not see it, nothing under it wakes, and it goes when the runtime shuts down. The content
    // library keeps template prototypes, and scenes still being read, under such holders.
    GameObject* CreateHiddenHolder(std::string name);
    // Every child of `holder` becomes a root of `scene`, in order, keeping its local transform.
    // Linear in their number, so a scene of many roots loads as fast as a deep one.
    void MoveChildrenToScene(GameObject& holder, Scene& scene);

    // While an AwakeBatch is alive, objects made are not woken; when the last batch ends they
    // all are, in the order they were made. A scene load uses one so that every object of the
    // load is awake before any of them starts.
    class AwakeBatch {
    public:
        explicit AwakeBatch(Runtime& runtime);
        ~AwakeBatch();
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;

    private:
        Runtime& runtime_;
    };

    // --- frames ---
    // One frame of the fixed headless delta.
    void Step() { StepFrame(settings_.frameSeconds); }
    // One frame of `seconds` (the window passes its measured delta).
    void StepFrame(double seconds);
    void StepFrames(int count);
    // Frames until `seconds` of frame time have passed (unscaled, so a paused game still ends).
    void StepSeconds(double seconds);
    // Frames until `done` holds (checked after each frame) or `maxFrames` ran; true if it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    template <class T>
    T* AddSystem(std::unique_ptr<T> system);
    RoutineScheduler& Routines() { return routines_; }

    // --- used by GameObject, Component and Transform ---
    void Sync(Component& component);
    void SyncHierarchy(GameObject& object);
    void OnAttached(Component& component);
    void OnSceneChanged(GameObject& object, Scene* scene);
    // Makes the children a copy left to be made when first asked for (see Transform::MadeChildren).
    void MakeChildren(Transform& transform);

private:
    enum List { kFixedList = 0, kUpdateList = 1, kLateList = 2 };
    void Enable(Component& component);
    void Disable(Component& component);
    void Track(Component& component);
    void Untrack(Component& component);
    template <class Call>
    void RunList(List list, const Call& call);
    void Compact(List list);
    void RunPendingStarts();
    void RunPhysicsSteps();
    void ProcessDestroyQueue();
    void DestroyTree(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Free(GameObject* object);
    void Detach(GameObject& object);
    void Reserve(const GameObject& original, class CloneContext& context);
    GameObject* Copy(const GameObject& original, Scene* scene);
    bool SharesChildren(const GameObject& original) const;
    void MakeAllChildren(GameObject& object);
    void FlushAwakeBatch();
    template <class T>
    void Find(bool includeInactive, std::vector<T*>& out, bool firstOnly) const;

    // Declared first so it outlives every object (objects stop their routines as they go).
    RoutineScheduler routines_;
    RuntimeSettings settings_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> hidden_;
    Scene* active_ = nullptr;
    std::vector<std::unique_ptr<RuntimeSystem>> systems_;
    std::vector<Component*> lists_[3];
    bool listDirty_[3] = {false, false, false};
    std::vector<Ref<Component>> pendingStarts_, startScratch_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<GameObject>> awakeBatch_;
    int awakeBatchDepth_ = 0;
    double fixedAccumulator_ = 0.0;
    std::uint64_t sceneVersion_ = 0;
    bool booted_ = false;
    bool shuttingDown_ = false;
    Runtime* previous_ = nullptr;
    static inline Runtime* current_ = nullptr;
};

template <class T>
T* Runtime::Instantiate(const T& component, Transform* parent) {
    const GameObject* source = component.GetGameObject();
    if (source == nullptr) return nullptr;
    GameObject* copy = Instantiate(*source, parent);
    // The copy's component sits at the same place in its object's list.
    const auto& from = source->Components();
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == &component) return dynamic_cast<T*>(copy->Components()[i].get());
    }
    return nullptr;
}

template <class T>
void Runtime::Find(bool includeInactive, std::vector<T*>& out, bool firstOnly) const {
    for (Scene* scene : LoadedScenes()) {
        for (GameObject* root : scene->Roots()) {
            if (firstOnly) {
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) {
                    out.push_back(t);
                    return;
                }
            } else {
                auto found = root->GetComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), found.begin(), found.end());
            }
        }
    }
}

template <class T>
T* Runtime::FindFirst(bool includeInactive) const {
    std::vector<T*> out;
    Find(includeInactive, out, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Runtime::FindAll(bool includeInactive) const {
    std::vector<T*> out;
    Find(includeInactive, out, false);
    return out;
}

template <class T>
T* Runtime::AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
}

}  // namespace engine
