#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/core/ObjectRegistry.h"

#include <unordered_map>

namespace engine {

// While Instantiate copies an object tree, every handle of an original inside the tree maps to
// the handle reserved for its copy. Objects bind to their reserved identity and references
// (Ref<T>) copied in the meantime are redirected to the copies; references to anything outside
// the tree stay as they are.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(ObjectHandle original, ObjectHandle copy) { map_[original] = copy; }
    // An original the copy may leave unmade: it gets its copy's identity only if a copied
    // reference asks for it, and DeferredUsed tells whether one did.
    void Defer(ObjectHandle original) { map_[original] = ObjectHandle{}; }
    bool DeferredUsed() const { return deferredUsed_; }

    static CloneContext* Active() { return active_; }
    // The handle a copied reference should hold: the copy's, when the original is in the tree.
    static ObjectHandle Remap(ObjectHandle h) {
        if (active_ == nullptr || h.IsNone()) return h;
        auto it = active_->map_.find(h);
        if (it == active_->map_.end()) return h;
        if (it->second.IsNone()) {
            it->second = ObjectRegistry::Reserve();
            active_->deferredUsed_ = true;
        }
        return it->second;
    }
    // True while a clone is being made (copied routine handles and code listeners are dropped).
    static bool Cloning() { return active_ != nullptr; }

private:
    std::unordered_map<ObjectHandle, ObjectHandle> map_;
    CloneContext* previous_ = nullptr;
    bool deferredUsed_ = false;
    static inline thread_local CloneContext* active_ = nullptr;
};

}  // namespace engine
