#include "engine/core/ObjectRegistry.h"

namespace engine {

ObjectHandle ObjectRegistry::Reserve() {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(ObjectSlot{});
    }
    ObjectSlot& s = slots_[slot];
    s.object = nullptr;
    ++s.generation;
    ++live_;
    return ObjectHandle{slot, s.generation};
}

ObjectHandle ObjectRegistry::Register(Object* object) {
    ObjectHandle h = Reserve();
    slots_[h.slot].object = object;
    return h;
}

void ObjectRegistry::Bind(ObjectHandle handle, Object* object) {
    if (handle.slot == 0 || handle.slot >= slots_.size()) return;
    ObjectSlot& s = slots_[handle.slot];
    if (s.generation == handle.generation) s.object = object;
}

void ObjectRegistry::Unregister(ObjectHandle handle) {
    if (handle.slot == 0 || handle.slot >= slots_.size()) return;
    ObjectSlot& s = slots_[handle.slot];
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    ++s.generation;  // every outstanding handle now resolves to none
    free_.push_back(handle.slot);
    --live_;
}

void ObjectRegistry::Reset() {
    // Generations keep counting up across resets so that a handle kept by a test from an earlier
    // runtime can never resolve to an object of a later one.
    free_.clear();
    for (std::uint32_t i = static_cast<std::uint32_t>(slots_.size()) - 1; i >= 1; --i) {
        slots_[i].object = nullptr;
        ++slots_[i].generation;
        free_.push_back(i);
    }
    live_ = 0;
}

}  // namespace engine
