/*
 * Hands out raw body-sized slots from a last-in, first-out free list, adding a block of 256 when
 * the list is empty; a block stays until the pool goes.
 */
#include "engine/physics/bullet/RigidPool.h"

namespace engine {

void* RigidPool::Take() {
    if (free_.empty()) Grow();
    void* slot = free_.back();
    free_.pop_back();
    return slot;
}

void RigidPool::Give(void* slot) { free_.push_back(static_cast<Slot*>(slot)); }

void RigidPool::Grow() {
    blocks_.push_back(std::make_unique<Slot[]>(kPerBlock));
    Slot* block = blocks_.back().get();
    // Handed out in address order.
    for (std::size_t i = kPerBlock; i > 0; --i) free_.push_back(block + i - 1);
}

}  // namespace engine
