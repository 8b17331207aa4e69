/*
 * Runs the game's objects from creation to destruction and steps the frame. A new or copied object
 * is placed first, then SyncHierarchy works out whether it is active and Sync brings its
 * components in line, with waking held back while an AwakeBatch is open. Enabled components wait
 * in pendingStarts_ for Start and then join the lists that StepFrame walks. Destroy only queues,
 * and DestroyTree does the teardown near the end of the frame. Callbacks can change nearly
 * anything here, so the queues hold weak references and are swapped out before being walked.
 */
#include "engine/core/Runtime.h"

#include "engine/core/CloneContext.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SiblingSlots.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
constexpr const char* kHiddenSceneName = "Hidden";
}  // namespace

// ---------------------------------------------------------------- life of the runtime

Runtime::Runtime(RuntimeSettings settings) : settings_(settings), previous_(current_) {
    // The initialiser list has already saved the old value in previous_, so runtimes can nest and
    // the destructor can put the outer one back.
    current_ = this;
    Time::Reset();
    // Set after the reset, so that the reset cannot overwrite it.
    Time::fixedStep_ = settings_.fixedStepSeconds;
    routines_.SetErrorReporter([](std::string_view message) { Log::Error(message); });
    persistent_ = std::make_unique<Scene>(kPersistentSceneName, -1);
    hidden_ = std::make_unique<Scene>(kHiddenSceneName, -1);
    active_ = CreateScene("Untitled", -1);
}

Runtime::~Runtime() {
    // From here on Sync does nothing, so teardown callbacks cannot wake or enable components.
    shuttingDown_ = true;
    for (Scene* scene : LoadedScenes()) {
        while (!scene->roots_.empty()) DestroyTree(*scene->roots_.back());
    }
    while (!hidden_->roots_.empty()) DestroyTree(*hidden_->roots_.back());
    // Systems outlive the objects destroyed above, and all are shut down before the first one is
    // freed.
    for (auto& system : systems_) system->Shutdown();
    systems_.clear();
    scenes_.clear();
    persistent_.reset();
    hidden_.reset();
    // The log file is closed by one of these resets, so lines logged during the teardown above
    // still reach it.
    StaticState::ResetAll();
    Time::Reset();
    // Has to come after the scenes are gone, as object destructors hand their handles back to the
    // registry.
    ObjectRegistry::Reset();
    if (current_ == this) current_ = previous_;
}

void Runtime::Boot() {
    if (booted_) return;
    // Set before the hooks run, so a hook that steps a frame does not boot a second time.
    booted_ = true;
    for (const auto& hook : StartupHooks::Hooks()) hook.run();
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::CreateGameObject(std::string name, Transform* parent) {
    auto* object = new GameObject(*this, std::move(name));
    if (parent != nullptr) {
        parent->Children();  // a new child comes after the ones not made yet
        object->scene_ = parent->GetGameObject()->scene_;
        object->transform_->parent_ = parent;
        SiblingSlots::Append(parent->children_, object->transform_);
    } else {
        object->scene_ = active_;
        SiblingSlots::Append(active_->roots_, object);
    }
    // Noted so that FlushAwakeBatch brings its components in line when the outermost batch ends.
    if (awakeBatchDepth_ > 0) awakeBatch_.emplace_back(object);
    // Needs the parent and scene set above: activity depends on the parent, and outside a batch
    // this may already run Awake.
    SyncHierarchy(*object);
    return object;
}

namespace {

// Nothing but placement: no component but the Transform, here or below.
bool PlacementOnly(const GameObject& object) {
    // The Transform is in this list as well, so a size of one means that nothing else is attached.
    if (object.Components().size() != 1) return false;
    for (const Transform* child : object.GetTransform()->MadeChildren()) {
        if (!PlacementOnly(*child->GetGameObject())) return false;
    }
    return true;
}

// The objects of a tree that a copy may not make, left for the copy to make should the copied
// tree refer to one of them.
void Defer(const GameObject& object, CloneContext& context) {
    context.Defer(object.Handle());
    context.Defer(object.GetTransform()->Handle());
    for (const Transform* child : object.GetTransform()->MadeChildren()) Defer(*child->GetGameObject(), context);
}

}  // namespace

// The children of a template's object that are only placement are the same in every copy until
// someone moves, renames or adds to them, so copies share them and make their own when first
// asked for. Objects of live scenes are always copied whole: they may change after the copy.
bool Runtime::SharesChildren(const GameObject& original) const {
    // An object whose own children are still unmade is refused here; Copy passes its source on
    // instead.
    if (original.scene_ != hidden_.get() || !original.transform_->unmadeFrom_.IsNone()) return false;
    const std::vector<Transform*>& children = original.transform_->MadeChildren();
    if (children.empty()) return false;
    for (const Transform* child : children) {
        // One component anywhere below a child is enough for the whole list to be copied, as a
        // list is shared in full or not at all.
        if (!PlacementOnly(*child->GetGameObject())) return false;
    }
    return true;
}

// Gives each object and component about to be copied its new handle before any copy exists, so a
// reference from an early part of the tree to a later one can already be translated. It must
// choose between sharing and copying by the same test as Copy, or the reserved handles would not
// match the copies made.
void Runtime::Reserve(const GameObject& original, CloneContext& context) {
    context.Map(original.Handle(), ObjectRegistry::Reserve());
    for (const auto& component : original.components_)
        context.Map(component->Handle(), ObjectRegistry::Reserve());
    const bool shared = SharesChildren(original);
    for (Transform* child : original.transform_->MadeChildren()) {
        if (shared)
            Defer(*child->GetGameObject(), context);
        else
            Reserve(*child->GetGameObject(), context);
    }
}

// Copies one object with its components and, unless they are shared, its children. The caller
// links the result to a parent or scene and syncs it; until then it is not part of any list of
// siblings.
GameObject* Runtime::Copy(const GameObject& original, Scene* scene) {
    auto* copy = new GameObject(original);
    copy->scene_ = scene;
    // A swarm is made of many copies: each list is made the size it will have, once.
    copy->components_.reserve(original.components_.size());
    for (const auto& component : original.components_) {
        // A missing copy function and one that returns null are treated alike: the copy loses this
        // component and keeps the rest.
        Component* clone = component->clone_ ? component->clone_(*component) : nullptr;
        if (clone == nullptr) {
            Log::Error("'" + original.Name() +
                       "' has a component that cannot be copied; the copy goes without it.");
            ObjectRegistry::Unregister(CloneContext::Remap(component->Handle()));
            continue;
        }
        clone->gameObject_ = copy;
        // Handed on so that the clone can join the per-frame lists and be cloned in its turn.
        clone->moments_ = component->moments_;
        clone->clone_ = component->clone_;
        copy->components_.emplace_back(clone);
    }
    // Relies on the Transform being the first component of an object.
    copy->transform_ = static_cast<Transform*>(copy->components_.front().get());
    // Added before the children are visited, so a parent wakes before them.
    awakeBatch_.emplace_back(copy);
    if (!original.transform_->unmadeFrom_.IsNone()) {
        // Points at the original's source and not at the original, so a copy of a copy does not
        // depend on the object in between.
        copy->transform_->unmadeFrom_ = original.transform_->unmadeFrom_;
        return copy;
    }
    if (SharesChildren(original)) {
        // Only a handle to the template is kept; MakeChildren resolves it when the children are
        // needed.
        copy->transform_->unmadeFrom_ = original.transform_->Handle();
        return copy;
    }
    const std::vector<Transform*>& children = original.transform_->MadeChildren();
    copy->transform_->children_.reserve(children.size());
    for (Transform* child : children) {
        GameObject* childCopy = Copy(*child->GetGameObject(), scene);
        childCopy->transform_->parent_ = copy->transform_;
        SiblingSlots::Append(copy->transform_->children_, childCopy->transform_);
    }
    return copy;
}

GameObject* Runtime::Instantiate(const GameObject& original, Transform* parent) {
    // Holds back Awake until the copy is complete, linked and synced.
    AwakeBatch batch(*this);
    GameObject* copy = nullptr;
    {
        // Handles are translated only while this context lives. The block ends before the copy is
        // linked, so game code run by the batch's end copies its references unchanged.
        CloneContext context;
        Reserve(original, context);
        copy = Copy(original, parent ? parent->GetGameObject()->scene_ : active_);
        // Something in the copy refers to a child left to be made: make them all now, so that
        // it points at the copy's own.
        if (context.DeferredUsed()) MakeAllChildren(*copy);
    }
    if (parent != nullptr) {
        parent->Children();  // a new child comes after the ones not made yet
        copy->transform_->parent_ = parent;
        SiblingSlots::Append(parent->children_, copy->transform_);
    } else {
        SiblingSlots::Append(copy->scene_->roots_, copy);
    }
    SyncHierarchy(*copy);
    return copy;  // the batch wakes the copy as it ends
}

GameObject* Runtime::Instantiate(const GameObject& original, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent) {
    // Encloses the batch opened by the call below, so nothing wakes before the position is set and
    // Awake sees the final place.
    AwakeBatch batch(*this);
    GameObject* copy = Instantiate(original, parent);
    copy->transform_->SetPositionAndRotation(position, rotation);
    return copy;
}

// Only marks and queues. The object normally stays valid until ProcessDestroyQueue, so code that
// is still running on it can finish.
void Runtime::Destroy(Object* object) {
    if (object == nullptr) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Asking twice is harmless: the second request is dropped.
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
        destroyQueue_.emplace_back(go);
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (component == nullptr) {
        Log::Error("Destroy: '" + object->Name() + "' is neither a scene object nor a component.");
        return;
    }
    // The rest of this code follows transform_ without a null check, so an object has to keep its
    // Transform for life.
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Error("Destroy: a Transform goes only with its object; destroy '" + component->Name() +
                   "''s object instead.");
        return;
    }
    if (component->destroyQueued_) return;
    component->destroyQueued_ = true;
    destroyQueue_.emplace_back(component);
}

void Runtime::DestroyImmediate(GameObject* object) {
    if (object != nullptr) DestroyTree(*object);
}

void Runtime::ProcessDestroyQueue() {
    // OnDestroy may destroy more; those go in the same pass.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> batch;
        // Callbacks add to destroyQueue_ while the batch is walked, so the two must be separate
        // lists.
        batch.swap(destroyQueue_);
        for (Ref<Object>& ref : batch) {
            Object* object = ref.Get();
            // Already gone, for example with an ancestor: when a parent and then its child were
            // queued, destroying the parent freed both.
            if (object == nullptr) continue;
            if (auto* go = dynamic_cast<GameObject*>(object))
                DestroyTree(*go);
            else
                DestroyComponentNow(*static_cast<Component*>(object));
        }
    }
}

namespace {

// Visits an object before its children. The loop goes by index and reads the size each time, since
// f may run callbacks that change the list.
template <class F>
void ForEachInTree(GameObject& object, const F& f) {
    f(object);
    Transform* t = object.GetTransform();
    // Children not made yet hold nothing to tell.
    const std::vector<Transform*>& children = t->MadeChildren();
    for (std::size_t i = 0; i < children.size(); ++i) ForEachInTree(*children[i]->GetGameObject(), f);
}

}  // namespace

// Goes over the whole tree once to disable it and stop its routines, and again for OnDestroy,
// before anything is freed. An OnDestroy can therefore still reach other parts of its tree, which
// have been disabled by then.
void Runtime::DestroyTree(GameObject& object) {
    // A callback may destroy this same object through DestroyImmediate. The weak reference shows
    // it, and the remaining steps are skipped because the inner call has done them.
    Ref<GameObject> alive(&object);
    ForEachInTree(object, [this](GameObject& go) {
        // Makes a Destroy call on this object during the teardown do nothing.
        go.destroyQueued_ = true;
        for (std::size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            if (c.live_) Disable(c);
            routines_.StopAll(c);
        }
    });
    if (!alive) return;
    ForEachInTree(object, [](GameObject& go) {
        for (std::size_t i = 0; i < go.components_.size(); ++i) {
            Component& c = *go.components_[i];
            // A component that never woke gets no OnDestroy.
            if (c.awake_) c.OnDestroy();
        }
    });
    if (!alive) return;
    // Unlinked before it is freed, so that its parent or scene does not keep a dangling pointer.
    Detach(object);
    Free(&object);
}

void Runtime::DestroyComponentNow(Component& component) {
    NoteSceneChanged();
    if (component.live_) Disable(component);
    routines_.StopAll(component);
    if (component.awake_) component.OnDestroy();
    GameObject* go = component.gameObject_;
    if (go == nullptr) return;
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    // Comes last, after the callbacks and after the routines are stopped, because the list entry
    // is what keeps the component.
    if (it != list.end()) list.erase(it);
}

// Each object knows its place in its list, so destroying many, in any order, stays linear.
void Runtime::Detach(GameObject& object) {
    NoteSceneChanged();
    Transform* parent = object.transform_->parent_;
    if (parent != nullptr) {
        SiblingSlots::Remove(parent->children_, parent->childHoles_, object.transform_);
        object.transform_->parent_ = nullptr;
    } else if (object.scene_ != nullptr) {
        SiblingSlots::Remove(object.scene_->roots_, object.scene_->rootHoles_, &object);
    }
}

void Runtime::MoveChildrenToScene(GameObject& holder, Scene& scene) {
    std::vector<Transform*> children;
    holder.transform_->Children();
    // Leaves the holder with an empty list, so destroying it later does not take the moved objects
    // along.
    children.swap(holder.transform_->children_);
    scene.Roots();
    scene.roots_.reserve(scene.roots_.size() + children.size());
    for (Transform* child : children) {
        GameObject& object = *child->GetGameObject();
        // Without a parent, SyncHierarchy judges the object by activeSelf_ alone, so children of
        // an inactive holder can become active here.
        child->parent_ = nullptr;
        OnSceneChanged(object, &scene);
        SiblingSlots::Append(scene.roots_, &object);
        SyncHierarchy(object);
    }
}

// Frees memory from the leaves up and makes no lifecycle calls; DestroyTree has made those before.
void Runtime::Free(GameObject* object) {
    NoteSceneChanged();
    std::vector<Transform*> children;
    children.swap(object->transform_->children_);
    object->transform_->childHoles_ = 0;
    for (Transform* child : children) {
        // A sibling removed earlier can leave a null place in the list.
        if (child != nullptr) Free(child->GetGameObject());
    }
    delete object;
}

// ---------------------------------------------------------------- scenes

Scene* Runtime::CreateScene(std::string name, int buildIndex) {
    NoteSceneChanged();
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    return scenes_.back().get();
}

void Runtime::SetActiveScene(Scene* scene) {
    // Keeps new root objects, which go to the active scene, out of the persistent and hidden
    // scenes.
    if (scene != nullptr && scene != persistent_.get() && scene != hidden_.get()) active_ = scene;
}

void Runtime::UnloadScene(Scene* scene) {
    if (scene == nullptr || scene == persistent_.get() || scene == hidden_.get()) return;
    while (!scene->roots_.empty()) DestroyTree(*scene->roots_.back());
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    scenes_.erase(it);
    NoteSceneChanged();
    // Falls back to the first scene left, or to a new empty one, so active_ still has a scene to
    // point at.
    if (active_ == scene) active_ = scenes_.empty() ? CreateScene("Untitled", -1) : scenes_.front().get();
}

void Runtime::KeepAcrossLoads(GameObject* object) {
    if (object == nullptr) return;
    // Scenes list only their roots, so the whole tree that the object belongs to moves with it.
    GameObject* root = object->transform_->Root()->GetGameObject();
    if (root->scene_ == persistent_.get()) return;
    if (root->scene_ != nullptr) SiblingSlots::Remove(root->scene_->roots_, root->scene_->rootHoles_, root);
    SiblingSlots::Append(persistent_->roots_, root);
    OnSceneChanged(*root, persistent_.get());
}

GameObject* Runtime::CreateHiddenHolder(std::string name) {
    auto* holder = new GameObject(*this, std::move(name));
    holder->scene_ = hidden_.get();
    // An inactive parent keeps what is placed under it from waking.
    holder->activeSelf_ = false;
    SiblingSlots::Append(hidden_->roots_, holder);
    return holder;
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(scenes_.size() + 1);
    for (const auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

// Follows the order of LoadedScenes. With two scenes loaded they give 0 and 1, the persistent
// scene gives 2, and any other scene, the hidden one included, gives 3.
std::size_t Runtime::LoadedSceneIndex(const Scene* scene) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].get() == scene) return i;
    }
    return scene == persistent_.get() ? scenes_.size() : scenes_.size() + 1;
}

void Runtime::MakeChildren(Transform& transform) {
    auto* source = static_cast<Transform*>(ObjectRegistry::Resolve(transform.unmadeFrom_));
    // Cleared before any copying, so a call that comes back here for the same Transform finds no
    // source and returns.
    transform.unmadeFrom_ = {};
    if (source == nullptr) return;
    AwakeBatch batch(*this);
    NoteSceneChanged();
    GameObject& owner = *transform.GetGameObject();
    const std::vector<Transform*>& children = source->Children();
    transform.children_.reserve(children.size());
    for (Transform* child : children) {
        // Copy may share the next level down in the same way, so one call need not make the whole
        // subtree.
        GameObject* copy = Copy(*child->GetGameObject(), owner.scene_);
        copy->transform_->parent_ = &transform;
        SiblingSlots::Append(transform.children_, copy->transform_);
        SyncHierarchy(*copy);
    }
}

void Runtime::MakeAllChildren(GameObject& object) {
    // Asking for Children makes the missing level, and the recursion then goes on into it.
    for (Transform* child : object.transform_->Children()) MakeAllChildren(*child->GetGameObject());
}

void Runtime::OnSceneChanged(GameObject& object, Scene* scene) {
    NoteSceneChanged();
    // Each object stores its own scene, so the whole tree is updated. Children not made yet take
    // theirs from the owner in MakeChildren.
    ForEachInTree(object, [scene](GameObject& go) { go.scene_ = scene; });
}

// ---------------------------------------------------------------- lifecycle

Runtime::AwakeBatch::AwakeBatch(Runtime& runtime) : runtime_(runtime) { ++runtime_.awakeBatchDepth_; }

Runtime::AwakeBatch::~AwakeBatch() {
    // Only the outermost batch flushes. Instantiate with a position goes from depth 1 to 2 and
    // back to 1 without waking anything, then wakes the copy on reaching 0.
    if (--runtime_.awakeBatchDepth_ == 0) runtime_.FlushAwakeBatch();
}

void Runtime::FlushAwakeBatch() {
    std::vector<Ref<GameObject>> batch;
    // Awake may open batches of its own that fill and flush awakeBatch_, so this round works on
    // its own list.
    batch.swap(awakeBatch_);
    for (Ref<GameObject>& ref : batch) {
        GameObject* go = ref.Get();
        if (go == nullptr) continue;
        // The size is read on each round because Awake may add components.
        for (std::size_t i = 0; i < go->components_.size(); ++i) Sync(*go->components_[i]);
    }
}

void Runtime::OnAttached(Component& component) {
    NoteSceneChanged();
    if (awakeBatchDepth_ > 0) {
        awakeBatch_.emplace_back(component.gameObject_);
        return;
    }
    Sync(component);
}

// Brings one component in line with its object: Awake once, when the object is first active, then
// Enable or Disable if the wanted state differs from live_. With nothing to change it does
// nothing, so extra calls are harmless.
void Runtime::Sync(Component& component) {
    if (shuttingDown_) return;
    GameObject& go = *component.gameObject_;
    // Inside a batch only waking waits for its end. An object that becomes active in the batch
    // joins it (a scene being activated moves its objects out from under their holder); a
    // component already awake is enabled or disabled at once.
    if (awakeBatchDepth_ > 0 && !component.awake_) {
        // Looking at the last entry saves adding the same object once per component when its
        // components are synced in a row.
        if (go.activeInHierarchy_ && (awakeBatch_.empty() || awakeBatch_.back().Get() != &go))
            awakeBatch_.emplace_back(&go);
        return;
    }
    if (go.activeInHierarchy_ && !component.awake_) {
        // Set before the call, so a Sync made from inside Awake does not call it again.
        component.awake_ = true;
        component.Awake();
    }
    // Worked out after Awake, which may have switched the component or its object off.
    bool wanted = component.enabled_ && go.activeInHierarchy_;
    if (wanted && !component.live_)
        Enable(component);
    else if (!wanted && component.live_)
        Disable(component);
}

void Runtime::SyncHierarchy(GameObject& object) {
    Transform* parent = object.transform_->parent_;
    bool parentActive = parent == nullptr || parent->GetGameObject()->activeInHierarchy_;
    bool active = parentActive && object.activeSelf_;
    // Activity is passed down from parent to child, so when this value is unchanged there is
    // nothing to update below.
    if (active == object.activeInHierarchy_) return;
    NoteSceneChanged();
    object.activeInHierarchy_ = active;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        Sync(c);
        // Sync disables only live components; routines have to stop for the others as well.
        if (!active) routines_.StopAll(c);
    }
    // Callbacks may re-parent children; walk a copy of the list. Children not made yet wake as
    // they are made.
    std::vector<Transform*> children = object.transform_->MadeChildren();
    for (Transform* child : children) {
        // A callback may have moved this child elsewhere after the list was copied; its new place
        // then decides.
        if (child->parent_ == object.transform_) SyncHierarchy(*child->GetGameObject());
    }
}

void Runtime::Enable(Component& component) {
    // Set before OnEnable, so a Sync from inside that callback does not enable the component
    // twice.
    component.live_ = true;
    if (component.started_) {
        Track(component);
    } else if (!component.startQueued_) {
        // A component not yet started is left out of the per-frame lists until RunPendingStarts
        // has called Start. The flag prevents a second entry when it is switched off and on again
        // before that.
        component.startQueued_ = true;
        pendingStarts_.emplace_back(&component);
    }
    component.OnEnable();
}

void Runtime::Disable(Component& component) {
    component.live_ = false;
    Untrack(component);
    component.OnDisable();
}

// Bit n of moments_ selects lists_[n]: the value 5, binary 101, means lists 0 and 2. A component
// already in a list is skipped, so tracking twice does no harm.
void Runtime::Track(Component& component) {
    for (int list = 0; list < 3; ++list) {
        if ((component.moments_ & (1 << list)) == 0 || component.listIndex_[list] >= 0) continue;
        component.listIndex_[list] = static_cast<std::int32_t>(lists_[list].size());
        lists_[list].push_back(&component);
    }
}

void Runtime::Untrack(Component& component) {
    for (int list = 0; list < 3; ++list) {
        std::int32_t index = component.listIndex_[list];
        if (index < 0) continue;
        // Emptied rather than erased, because RunList may be walking this list and erasing would
        // shift later components away from their stored listIndex_.
        lists_[list][static_cast<std::size_t>(index)] = nullptr;
        component.listIndex_[list] = -1;
        listDirty_[list] = true;
    }
}

// Closes the gaps left by Untrack and keeps the order. From A, null, C it makes A, C, and the
// stored index of C goes from 2 to 1. Writing never overtakes reading, so the list can be packed
// in place.
void Runtime::Compact(List list) {
    auto& v = lists_[list];
    std::size_t kept = 0;
    for (Component* c : v) {
        if (c == nullptr) continue;
        c->listIndex_[list] = static_cast<std::int32_t>(kept);
        v[kept++] = c;
    }
    v.resize(kept);
    listDirty_[list] = false;
}

template <class Call>
void Runtime::RunList(List list, const Call& call) {
    auto& v = lists_[list];
    // Components tracked during the pass wait for the next one.
    const std::size_t count = v.size();
    // Goes by index because a call may track new components and make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = v[i]) call(*c);
    }
    // Left until the pass is over, since packing moves components to other places.
    if (listDirty_[list]) Compact(list);
}

void Runtime::RunPendingStarts() {
    // A Start may make objects whose starts are due in this same frame.
    while (!pendingStarts_.empty()) {
        startScratch_.swap(pendingStarts_);
        for (Ref<Component>& ref : startScratch_) {
            Component* c = ref.Get();
            if (c == nullptr) continue;
            // Cleared even if Start is skipped below, so Enable can queue a component that was
            // disabled while it waited.
            c->startQueued_ = false;
            if (!c->live_ || c->started_) continue;
            // Set before Start, so if Start switches the component off and on, Enable tracks it
            // instead of queueing another start. The Track below then finds it already listed.
            c->started_ = true;
            c->Start();
            if (c->live_) Track(*c);
        }
        startScratch_.clear();
    }
    // A level start wakes a whole swarm at once; its room is not kept for the frames after.
    constexpr std::size_t kKeptRoom = 1024;
    // Swapping with an empty vector gives the memory back, which clear does not.
    if (startScratch_.capacity() > kKeptRoom) std::vector<Ref<Component>>().swap(startScratch_);
    if (pendingStarts_.capacity() > kKeptRoom) std::vector<Ref<Component>>().swap(pendingStarts_);
}

// ---------------------------------------------------------------- the frame

void Runtime::RunPhysicsSteps() {
    const float step = settings_.fixedStepSeconds;
    // Time left over carries into the next frame. With a step of 0.02 and a frame of 0.05, two
    // steps run and about 0.01 remains.
    fixedAccumulator_ += Time::delta_;
    int steps = 0;
    // The small margin lets a step run when rounding leaves the sum a hair below it.
    while (fixedAccumulator_ + 1e-7 >= step) {
        // Tested only when a further step is due, so a frame that needs exactly the maximum loses
        // no time.
        if (steps == settings_.maxStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // too far behind: drop the time rather than spiral
            break;
        }
        const float frameDelta = Time::delta_;
        // Code run inside the step reads the fixed step as its delta; the frame's own value is put
        // back afterwards.
        Time::delta_ = step;
        Time::inFixedStep_ = true;
        RunList(kFixedList, [](Component& c) { c.FixedUpdate(); });
        for (auto& system : systems_) system->PhysicsStep(step);
        routines_.ResumeFixedWaits();
        Time::inFixedStep_ = false;
        Time::delta_ = frameDelta;
        fixedAccumulator_ -= step;
        ++steps;
    }
}

// Moves the clocks first, so all callbacks of the frame see the same time, and then runs the
// phases in a fixed order that game code can rely on.
void Runtime::StepFrame(double seconds) {
    if (!booted_) Boot();
    ++Time::frame_;
    Time::unscaledDelta_ = static_cast<float>(seconds);
    Time::unscaledTime_ += seconds;
    // At a time scale of 0.5, a frame of 0.02 seconds gives a delta of 0.01 while the unscaled
    // delta stays 0.02.
    const double scaled = seconds * static_cast<double>(Time::timeScale_);
    Time::delta_ = static_cast<float>(scaled);
    Time::time_ += scaled;
    routines_.SetClock(Time::frame_, Time::time_);

    for (auto& system : systems_) system->BeginFrame();
    // Runs ahead of physics and Update, so a component enabled since the last frame can start and
    // take part in this one.
    RunPendingStarts();
    RunPhysicsSteps();
    RunList(kUpdateList, [](Component& c) { c.Update(); });
    routines_.ResumeFrameWaits();
    RunList(kLateList, [](Component& c) { c.LateUpdate(); });
    for (auto& system : systems_) system->Draw();
    routines_.ResumeEndOfFrame();
    // Comes after Draw and the end-of-frame routines, so objects queued during the frame are still
    // there for both.
    ProcessDestroyQueue();
    for (auto& system : systems_) system->EndFrame();
}

void Runtime::StepFrames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

void Runtime::StepSeconds(double seconds) {
    // Measured in unscaled time, which StepFrame advances even at a time scale of 0, so a paused
    // game does not hold this up.
    const double end = Time::unscaledTime_ + seconds;
    while (Time::unscaledTime_ + 1e-9 < end) Step();
}

bool Runtime::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Step();
        // Asked after each frame and not before the first, so a condition that already holds still
        // costs one frame.
        if (done()) return true;
    }
    return false;
}

}  // namespace engine
