#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Mesh.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// A ribbon behind its moving object: where the object was over the last `time` seconds of game
// time, drawn unlit as a flat strip `width` wide lying across the world's up, fading from `color`
// at the object to nothing at the tail. The strip is a world-space mesh rebuilt every LateUpdate,
// after the object has moved. A trail starts afresh each time it is enabled, so a reused object does
// not streak from where it was.
class TrailRenderer : public Component {
public:
    static constexpr std::size_t kMostPoints = 1024;  // beyond this the oldest points go early

    float time = 1.0f;  // seconds a point stays in the trail: its length in time
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float width = 0.2f;               // metres
    float minVertexDistance = 0.05f;  // metres the object moves before another point is kept

    // Forgets every point: the trail starts again from where the object is.
    void Clear();

    // What is drawn this frame, in world space; null while the trail has fewer than two points.
    // uv.x runs from 0 at the tail to 1 at the object, uv.y across the strip.
    const std::shared_ptr<const Mesh>& CurrentMesh() const { return mesh_; }
    // The points kept (the object's current place comes on top of them).
    std::size_t PointCount() const { return points_.size(); }

    void OnEnable() override;
    void LateUpdate() override;

    static const TypeInfo& typeInfo;

private:
    struct Point {
        Vector3 position;
        double time;  // game time it was kept at
    };
    void Record(const Vector3& position, double now);
    void Forget(double now);
    void Rebuild(const Vector3& head, double now);

    std::vector<Point> points_;  // oldest first
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace engine
