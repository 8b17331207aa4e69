/*
 * Serves memory by size class: a request is rounded up to kGrain, taken from that size's free
 * list, or else cut from the current slab. Free finds the list again from the byte count alone, so
 * a count that rounds differently would file the block under the wrong size. Slabs are kept for
 * the whole run.
 */
#include "engine/events/ListenerBlocks.h"

#include <memory>
#include <new>
#include <vector>

namespace engine {

namespace {

// Also the alignment pooled blocks get, so they suit only contents that need no more than this.
constexpr std::size_t kGrain = alignof(std::max_align_t) < 8 ? alignof(std::max_align_t) : 8;
constexpr std::size_t kLargestPooled = 160;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    // Indexed by size / kGrain: with a grain of 8, 20 bytes round to 24 and use slot 3.
    FreeBlock* free[kLargestPooled / kGrain + 1] = {};
    std::vector<std::unique_ptr<unsigned char[]>> slabs;
    unsigned char* next = nullptr;
    std::size_t left = 0;
};

Pools& ThePools() {
    // Never destroyed: lists with static storage may free their blocks after it would be.
    static Pools* pools = new Pools();
    return *pools;
}

std::size_t Rounded(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain * kGrain; }

}  // namespace

void* ListenerBlocks::Allocate(std::size_t bytes) {
    const std::size_t size = Rounded(bytes);
    if (size > kLargestPooled) return ::operator new(size);
    Pools& pools = ThePools();
    if (FreeBlock* block = pools.free[size / kGrain]) {
        pools.free[size / kGrain] = block->next;
        return block;
    }
    // The old slab's tail, under 160 bytes here, is given up.
    if (pools.left < size) {
        pools.slabs.push_back(std::make_unique<unsigned char[]>(kSlabBytes));
        pools.next = pools.slabs.back().get();
        pools.left = kSlabBytes;
    }
    void* block = pools.next;
    pools.next += size;
    pools.left -= size;
    return block;
}

void ListenerBlocks::Free(void* block, std::size_t bytes) {
    if (block == nullptr) return;
    const std::size_t size = Rounded(bytes);
    if (size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Pools& pools = ThePools();
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pools.free[size / kGrain];
    pools.free[size / kGrain] = freed;
}

}  // namespace engine
