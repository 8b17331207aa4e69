#pragma once

#include "engine/math/MathTypes.h"

namespace engine {

class Collider;

// A collider the agents meet, as seen from above: a box footprint (turned about the world's up
// axis) or a circle, over a height range. Walls, fences and blocks stop agents; the tops of lower
// ones carry them; triggers tell when agents are inside. Bodies Bullet moves are met the same
// way, as they stand after their step: they push agents, and agents do not push them.
struct Obstacle {
    Collider* collider = nullptr;
    int layer = 0;
    bool trigger = false;
    bool circle = false;
    Vector2 center{0.0f};  // x, z
    Vector2 axisU{1.0f, 0.0f}, axisW{0.0f, 1.0f};
    Vector2 half{0.0f};  // along axisU and axisW; a circle's radius is half.x
    float bottom = 0.0f, top = 0.0f;
    Vector2 boundsMin{0.0f}, boundsMax{0.0f};

    // The collider as placed by its object's transform now.
    static Obstacle Of(Collider& collider);

    // Moves `next` (an agent of `radius` going there from `previous`) out of the footprint: it
    // stops at the face it came through and slides along it, so no speed carries it across.
    void Stop(const Vector2& previous, Vector2& next, float radius) const;
    // Whether the point stands on the footprint.
    bool Under(const Vector2& point) const;
    // Whether a disc of `radius` at `point` touches the footprint.
    bool Touches(const Vector2& point, float radius) const;

private:
    Vector2 ToLocal(const Vector2& point) const;
    Vector2 ToWorld(const Vector2& local) const;
};

}  // namespace engine
