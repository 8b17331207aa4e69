#include "engine/core/ObjectRegistry.h"

namespace engine {

ObjectHandle ObjectRegistry::Reserve() {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(objects_.size());
        objects_.push_back(nullptr);
        generations_.push_back(0);
    }
    objects_[slot] = nullptr;
    ++generations_[slot];
    ++live_;
    return ObjectHandle{slot, generations_[slot]};
}

ObjectHandle ObjectRegistry::Register(Object* object) {
    ObjectHandle h = Reserve();
    objects_[h.slot] = object;
    return h;
}

void ObjectRegistry::Bind(ObjectHandle handle, Object* object) {
    if (handle.slot == 0 || handle.slot >= objects_.size()) return;
    if (generations_[handle.slot] == handle.generation) objects_[handle.slot] = object;
}

void ObjectRegistry::Unregister(ObjectHandle handle) {
    if (handle.slot == 0 || handle.slot >= objects_.size()) return;
    if (generations_[handle.slot] != handle.generation) return;
    objects_[handle.slot] = nullptr;
    ++generations_[handle.slot];  // every outstanding handle now resolves to none
    free_.push_back(handle.slot);
    --live_;
}

void ObjectRegistry::Reset() {
    // Generations keep counting up across resets so that a handle kept by a test from an earlier
    // runtime can never resolve to an object of a later one.
    free_.clear();
    for (std::uint32_t i = static_cast<std::uint32_t>(objects_.size()) - 1; i >= 1; --i) {
        objects_[i] = nullptr;
        ++generations_[i];
        free_.push_back(i);
    }
    live_ = 0;
}

}  // namespace engine
