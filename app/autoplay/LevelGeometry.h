#pragma once

#include "app/autoplay/NavGeometry.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Runtime;
}  // namespace engine

namespace autoplay {

// The level's static obstacles and ground as the walker meets them: every live solid collider
// on an object without a Rigidbody (walls, ground, fences, blocks). Triggers are areas, not
// obstacles; bodies move.
class LevelGeometry {
public:
    // The solid static colliders of the loaded scenes.
    static std::vector<engine::Collider*> StaticColliders(const engine::Runtime& runtime);
    // Their surfaces, leaving out colliders on `leftOut` objects and their children (obstacles
    // that a level takes away once a goal is met). Spheres and capsules count as their boxes.
    static NavGeometry Collect(const engine::Runtime& runtime,
                               const std::vector<engine::GameObject*>& leftOut = {});
    // Changes whenever a static collider comes, goes or is switched on or off.
    static std::uint64_t Signature(const engine::Runtime& runtime);
};

}  // namespace autoplay
