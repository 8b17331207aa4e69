#pragma once

#include "engine/core/ObjectHandle.h"

#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// The table behind every handle: slot -> live object. Resolving a handle is one bounds check and
// one generation compare, so weak references are cheap enough to test in every frame update.
class ObjectRegistry {
public:
    static ObjectHandle Register(Object* object);
    // Takes a slot whose object will bind to it later (Instantiate hands out the clones'
    // identities before it copies them, so references inside the tree can point at the copies).
    static ObjectHandle Reserve();
    static void Bind(ObjectHandle handle, Object* object);
    static void Unregister(ObjectHandle handle);

    static Object* Resolve(ObjectHandle handle) {
        if (handle.slot == 0 || handle.slot >= slots_.size()) return nullptr;
        const ObjectSlot& s = slots_[handle.slot];
        return s.generation == handle.generation ? s.object : nullptr;
    }

    static std::size_t LiveCount() { return live_; }
    // Forgets every slot; only the runtime calls this, once all objects are gone.
    static void Reset();

private:
    static inline std::vector<ObjectSlot> slots_{ObjectSlot{}};
    static inline std::vector<std::uint32_t> free_;
    static inline std::size_t live_ = 0;
};

}  // namespace engine
