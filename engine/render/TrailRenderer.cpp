/*
 * Turns an object's recent positions into a ribbon mesh. Each LateUpdate runs three steps over the
 * shared points_ list: Record adds the current position if the object has moved far enough, Forget
 * trims the old end to the time limit, and Rebuild makes a new mesh from what is left plus the
 * object's exact place. Enabling or clearing empties both points and mesh.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

const TypeInfo& TrailRenderer::typeInfo = Reflect<TrailRenderer>("TrailRenderer")
                                              .Base<Component>()
                                              .Field("time", &TrailRenderer::time)
                                              .Field("color", &TrailRenderer::color)
                                              .Field("width", &TrailRenderer::width)
                                              .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
                                              .Field("facing", &TrailRenderer::facing)
                                              .Field("useObjectScale", &TrailRenderer::useObjectScale)
                                              .Operation("Clear", &TrailRenderer::Clear);

void TrailRenderer::Clear() {
    points_.clear();
    mesh_ = nullptr;
}

void TrailRenderer::OnEnable() { Clear(); }

void TrailRenderer::LateUpdate() {
    const double now = Time::GameTimeExact();
    const Vector3 head = GetTransform()->Position();
    // Set before the steps below, because Record scales its distance by it and Rebuild its width.
    scale_ = useObjectScale ? std::abs(GetTransform()->LossyScale().x) : 1.0f;
    Record(head, now);
    Forget(now);
    Rebuild(head, now);
}

void TrailRenderer::Record(const Vector3& position, double now) {
    // An empty list takes the point whatever the distance, which is how a cleared trail starts
    // again.
    if (!points_.empty() && glm::distance(points_.back().position, position) < minVertexDistance * scale_)
        return;
    if (points_.size() >= kMostPoints) points_.erase(points_.begin());
    points_.push_back({position, now});
}

void TrailRenderer::Forget(double now) {
    const double keep = std::max(static_cast<double>(time), 0.0);
    // Drop points while the next one is too old as well, so one old point is left to trim.
    std::size_t drop = 0;
    while (drop + 1 < points_.size() && now - points_[drop + 1].time > keep) ++drop;
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(drop));
    if (points_.empty() || now - points_.front().time <= keep) return;
    if (points_.size() == 1) {
        points_.clear();
        return;
    }
    // Slide the oldest point along towards the next, to where the object was `time` seconds ago,
    // so the trail is exactly that long rather than jumping by whole points.
    Point& tail = points_[0];
    const Point& next = points_[1];
    const double span = next.time - tail.time;
    // With time 1, now 10 and points kept at 8.0, 8.8 and 9.6, the loop drops the first. The tail
    // at 8.8 then moves by (10 - 1 - 8.8) / 0.8 = 0.25 of the way to the next point and is stamped
    // 9.0. Two points with equal times would divide by zero, so the tail goes straight to the next
    // one.
    const double t = span > 0.0 ? std::clamp((now - keep - tail.time) / span, 0.0, 1.0) : 1.0;
    tail.position += (next.position - tail.position) * static_cast<float>(t);
    tail.time = now - keep;
}

void TrailRenderer::Rebuild(const Vector3& head, double now) {
    std::vector<Vector3> path;
    std::vector<float> ages;
    path.reserve(points_.size() + 1);
    for (const Point& point : points_) {
        path.push_back(point.position);
        ages.push_back(static_cast<float>(now - point.time));
    }
    // Joins the ribbon to the object between kept points; a head that coincides with the last
    // point would only add a segment without length.
    if (path.empty() || glm::distance(path.back(), head) > 1e-5f) {
        path.push_back(head);
        ages.push_back(0.0f);
    }
    // A strip needs two points, and the fade below divides by time.
    if (path.size() < 2 || !(time > 0.0f)) {
        mesh_ = nullptr;
        return;
    }
    auto mesh = std::make_shared<Mesh>();
    const float half = std::max(width, 0.0f) * 0.5f * scale_;
    const Vector3 up = glm::length(facing) > 1e-6f ? glm::normalize(facing) : Vector3(0.0f, 1.0f, 0.0f);
    // Fallback for a path that starts out along `up`. Crossing with world Y gives almost nothing
    // when `up` is itself near vertical, so X is used there.
    Vector3 side = std::abs(up.y) > 0.9f ? Vector3(1.0f, 0.0f, 0.0f)
                                         : glm::normalize(glm::cross(up, Vector3(0.0f, 1.0f, 0.0f)));
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Direction from the previous point to the following one, which averages the bend at a
        // corner; the two ends use their single neighbour.
        const Vector3 along = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
        const Vector3 across = glm::cross(up, along);
        // Straight up or down there is no across: keep the last one.
        if (glm::length(across) > 1e-6f) side = glm::normalize(across);
        // With time 2, a point aged 0.5 gets u = 0.75.
        const float u = std::clamp(1.0f - ages[i] / time, 0.0f, 1.0f);
        for (float s : {-1.0f, 1.0f}) {
            mesh->positions.push_back(path[i] + side * (s * half));
            mesh->normals.push_back(up);
            mesh->uvs.push_back({u, s < 0.0f ? 0.0f : 1.0f});
        }
    }
    // Left (-side) and right (+side) edges, wound to face `facing`.
    for (std::uint32_t i = 0; i + 1 < path.size(); ++i) {
        // Each path point added two vertices, left then right, so segment 1 uses vertices 2 to 5
        // in triangles 2, 3, 4 and 4, 3, 5.
        const std::uint32_t l = 2 * i, r = l + 1, nl = l + 2, nr = l + 3;
        for (std::uint32_t index : {l, r, nl, nl, r, nr}) mesh->indices.push_back(index);
    }
    // Replaces the mesh rather than editing it, so whoever still holds the previous one sees it
    // unchanged.
    mesh_ = std::move(mesh);
}

}  // namespace engine
