#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

class Collider;

// What a ray cast found. The collider pointer is good for the length of the call that reads it.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};    // world space, metres
    Vector3 normal{0.0f};   // of the surface hit, unit length
    float distance = 0.0f;  // from the ray's origin, metres
};

}  // namespace engine
