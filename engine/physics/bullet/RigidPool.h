#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Bodies are kept side by side in blocks rather than wherever the heap puts them among the
// objects and components: Bullet walks every body several times per step.
class RigidPool {
public:
    RigidPool() = default;
    RigidPool(const RigidPool&) = delete;
    RigidPool& operator=(const RigidPool&) = delete;

    void* Take();
    void Give(void* slot);

private:
    static constexpr std::size_t kPerBlock = 256;
    struct alignas(alignof(btRigidBody) > 16 ? alignof(btRigidBody) : 16) Slot {
        unsigned char bytes[sizeof(btRigidBody)];
    };
    void Grow();

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::vector<Slot*> free_;
};

struct RigidDelete {
    RigidPool* pool = nullptr;
    void operator()(btRigidBody* body) const {
        body->~btRigidBody();
        pool->Give(body);
    }
};
using PooledRigid = std::unique_ptr<btRigidBody, RigidDelete>;

}  // namespace engine
