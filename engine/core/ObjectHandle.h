#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Identity of a live object: a slot in the object registry plus the generation the slot had when
// the object took it. Slot 0 is "none". A destroyed object's slot gets a new generation, so every
// handle to it stops resolving.
struct ObjectHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsNone() const { return slot == 0; }
    std::uint64_t Packed() const { return (std::uint64_t(generation) << 32) | slot; }
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
    std::size_t operator()(engine::ObjectHandle h) const noexcept {
        return std::hash<std::uint64_t>{}(h.Packed());
    }
};
