#pragma once

#include "engine/core/ObjectHandle.h"

#include <cstdint>
#include <vector>

namespace engine {

class Object;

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
        if (handle.slot == 0 || handle.slot >= objects_.size()) return nullptr;
        return generations_[handle.slot] == handle.generation ? objects_[handle.slot] : nullptr;
    }

    static std::size_t LiveCount() { return live_; }
    // Forgets every slot; only the runtime calls this, once all objects are gone.
    static void Reset();

private:
    // Slot i: its object (none while free or reserved) and its generation. Two lists rather than
    // one of pairs, which would pad each slot to 16 bytes: a swarm has a dozen slots per ant.
    static inline std::vector<Object*> objects_{nullptr};
    static inline std::vector<std::uint32_t> generations_{0};
    static inline std::vector<std::uint32_t> free_;
    static inline std::size_t live_ = 0;
};

}  // namespace engine
