#pragma once

#include <cstddef>

namespace engine {

// Where listener lists keep their blocks. A swarm has thousands of lists of one to four
// listeners; blocks of those sizes are carved from large slabs and reused through free lists, so
// each costs its exact size instead of a general allocation's header and rounding. Larger blocks
// come from the general allocator. Single-threaded, like the rest of the runtime.
class ListenerBlocks {
public:
    ListenerBlocks() = delete;

    static void* Allocate(std::size_t bytes);
    // `bytes` is what the block was allocated with.
    static void Free(void* block, std::size_t bytes);
};

}  // namespace engine
