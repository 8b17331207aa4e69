#pragma once

#include <cstdint>

namespace engine {

class Component;

// What a component is to drawing. A scene walk asks this of every component of every active
// object (an ant of the swarm has a dozen, one of which draws), so the answer is worked out with
// casts once per type and then looked up by the component's exact type.
enum class RenderableKind : std::uint8_t {
    None,
    Ant,
    Mesh,
    Sprite,
    Effect,
    Trail,
    Text,
    Camera,
    Light,
    Creature,
    Shadow,
    Canvas,  // draws nothing itself; particles and trails under it draw over the UI
};

RenderableKind RenderableKindOf(const Component& component);

}  // namespace engine
