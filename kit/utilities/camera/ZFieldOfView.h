#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

#include <cstdint>
#include <memory>

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace ZUtilities {

// Draws a flat field-of-view fan on the object's MeshRenderer (one is added if missing): `rays`
// segments over `fov` degrees around the object's heading, each ray cut short where it hits
// something on the `detectables` layers. The fan lies in the world's horizontal plane and faces
// up; it is rebuilt every frame.
class ZFieldOfView : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // Layers that stop the rays (trigger volumes never do). None by default.
    std::uint32_t detectables = 0;
    // Opening angle of the fan, degrees.
    float fov = 90.0f;
    // Ray length, metres.
    float distance = 10.0f;
    // Fan segments; rays + 1 rays are cast. At least 1.
    int rays = 20;

    void Start() override;
    void Update() override;

    float AngleStep() const { return angleStep; }
    // The fan drawn now, in the object's local space.
    const std::shared_ptr<const engine::Mesh>& FovMesh() const { return fovMesh; }

private:
    float Heading() const;
    void Rebuild();

    float angleStep = 0.0f;
    std::shared_ptr<const engine::Mesh> fovMesh;
    engine::Ref<engine::MeshRenderer> meshFilter;
    bool reportedRays_ = false;
};

}  // namespace ZUtilities
