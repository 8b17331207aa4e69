/*
 * Builds a flat fan mesh that shows what an object can see, cut short where colliders block it.
 * Every Update casts rays across the `fov` angle, centred on the object's heading, and turns their
 * end points into a new mesh for the MeshRenderer that Start found or added. `angleStep` is set in
 * Update just before Rebuild reads it.
 */
#include "kit/utilities/camera/ZFieldOfView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Angles.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <vector>

namespace ZUtilities {
namespace {

const engine::Vector3 kWorldForward(0.0f, 0.0f, 1.0f);

}  // namespace

const engine::TypeInfo& ZFieldOfView::typeInfo = engine::Reflect<ZFieldOfView>("ZFieldOfView")
                                                     .Base<engine::Component>()
                                                     .Field("detectables", &ZFieldOfView::detectables)
                                                     .Field("fov", &ZFieldOfView::fov)
                                                     .Field("distance", &ZFieldOfView::distance)
                                                     .Field("rays", &ZFieldOfView::rays);

void ZFieldOfView::Start() {
    meshFilter = GetComponent<engine::MeshRenderer>();
    if (!meshFilter) meshFilter = GetGameObject()->AddComponent<engine::MeshRenderer>();
    // An empty mesh stands in until the first Update builds a fan.
    fovMesh = std::make_shared<const engine::Mesh>();
    meshFilter->customMesh = fovMesh;
}

void ZFieldOfView::Update() {
    if (rays < 1) {
        // Logged once per spell of bad values, not every frame; a valid count arms the message
        // again.
        if (!reportedRays_) {
            engine::Log::Error("ZFieldOfView on '" + GetGameObject()->Name() +
                               "' needs at least 1 ray, not " + std::to_string(rays) + ".");
        }
        reportedRays_ = true;
        return;
    }
    reportedRays_ = false;
    // The steps lie between rays, so one more ray is cast than `rays` says: 90 degrees with 3
    // steps of 30 takes 4 rays.
    angleStep = fov / static_cast<float>(rays);
    Rebuild();
}

// Degrees clockwise seen from above from the world's forward to the object's, 0 ... 360.
float ZFieldOfView::Heading() const {
    const engine::Vector3 forward = GetTransform()->Forward();
    const float angle = engine::Vectors::Angle(kWorldForward, forward);
    // The angle alone doesn't tell left from right, but the cross product's y does: facing -x
    // gives y = -1 and an angle of 90, hence a heading of 270.
    return engine::Vectors::Cross(kWorldForward, forward).y < 0.0f ? 360.0f - angle : angle;
}

void ZFieldOfView::Rebuild() {
    const engine::Transform& transform = *GetTransform();
    const engine::Vector3 origin = transform.Position();
    const float heading = Heading();
    const auto count = static_cast<std::size_t>(rays);

    std::vector<engine::Vector3> vertices;
    vertices.reserve(count + 2);
    vertices.emplace_back(0.0f);
    for (std::size_t i = 0; i <= count; ++i) {
        const float angle =
            (heading - fov / 2.0f + angleStep * static_cast<float>(i)) * engine::kDegreesToRadians;
        // Built from the heading only, so the fan stays horizontal in the world even when the
        // object is pitched or rolled.
        const engine::Vector3 direction(std::sin(angle), 0.0f, std::cos(angle));
        engine::RaycastHit hit;
        const float length =
            engine::Physics::Raycast(origin, direction, distance, hit, detectables) ? hit.distance : distance;
        // Mesh vertices are in the object's space, where the fan's centre is the zero vertex added
        // first.
        vertices.push_back(transform.InverseTransformPoint(origin + direction * length));
    }

    // Each segment runs from a ray to the next one clockwise seen from above; listing it the other
    // way round makes the fan face up.
    std::vector<std::uint32_t> triangles;
    triangles.reserve(count * 3);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(count); ++i) {
        // Vertex 0 is the centre and ray i is vertex i + 1, so two segments give (0, 2, 1) and (0,
        // 3, 2).
        triangles.insert(triangles.end(), {0u, i + 2, i + 1});
    }
    std::vector<engine::Vector2> uvs(vertices.size(), engine::Vector2(0.0f));

    // A mesh is never changed once drawn, so every frame gets a new one.
    std::shared_ptr<const engine::Mesh> built =
        engine::Mesh::Build(std::move(vertices), std::move(uvs), std::move(triangles));
    // If the build fails, the previous fan stays on display.
    if (built == nullptr) return;
    fovMesh = std::move(built);
    if (meshFilter) meshFilter->customMesh = fovMesh;
}

}  // namespace ZUtilities
