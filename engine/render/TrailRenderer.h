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
// time, drawn unlit as a flat strip `width` wide lying across `facing` (the world's up by default), fading
// from `color` at the object to nothing at the tail. The strip is a world-space mesh rebuilt every
// LateUpdate, after the object has moved. A trail starts afresh each time it is enabled, so a reused object
// does not streak from where it was.
class TrailRenderer : public Component {
public:
    static constexpr std::size_t kMostPoints = 1024;  // beyond this the oldest points go early

    float time = 1.0f;  // seconds a point stays in the trail: its length in time
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float width = 0.2f;               // metres
    float minVertexDistance = 0.05f;  // metres the object moves before another point is kept
    // The side the strip faces: up lays it across the world's up; (0, 0, -1) faces a screen
    // canvas, whose UI is seen along +Z.
    Vector3 facing{0.0f, 1.0f, 0.0f};
    // Width and vertex distance in the object's units: times its world scale (x). Under a canvas
    // that turns canvas units into screen pixels.
    bool useObjectScale = false;

    // Forgets every point: the trail starts again from where the object is.
    void Clear();
    void SetTime(float seconds) { time = seconds; }
    void SetColor(const Color& c) { color = c; }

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
    float scale_ = 1.0f;  // the object's scale this frame, with useObjectScale
};

}  // namespace engine
