/*
 * Works out where an object's ground shadow lies, how large it is and how dark. Flatten reduces
 * the object's world matrix to a heading and two lengths on the ground, which both Footprint and
 * GroundMatrix scale by the radius and stretch. Strength is separate and depends on height alone
 * among the object's placement.
 */
#include "engine/render/BlobShadow.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <cmath>

namespace engine {

const TypeInfo& BlobShadow::typeInfo = Reflect<BlobShadow>("BlobShadow")
                                           .Base<Component>()
                                           .Field("radius", &BlobShadow::radius)
                                           .Field("stretch", &BlobShadow::stretch)
                                           .Field("darkness", &BlobShadow::darkness)
                                           .Field("groundHeight", &BlobShadow::groundHeight)
                                           .Field("fadeHeight", &BlobShadow::fadeHeight)
                                           .Field("spread", &BlobShadow::spread);

namespace {

// The object's heading on the ground and how long its side and forward axes are there.
struct Flattened {
    Vector3 side, forward;
    float sideLength, forwardLength;
};

Flattened Flatten(const Matrix4& model) {
    Vector3 forward(model[2].x, 0.0f, model[2].z);
    const float reach = glm::length(forward);
    // An object whose forward points almost straight up or down has no heading on the ground; +Z
    // stands in for it and avoids dividing by nearly zero. Side is forward turned a quarter turn,
    // so a forward of +Z gives a side of +X.
    forward = reach > 1e-5f ? forward / reach : Vector3(0.0f, 0.0f, 1.0f);
    // Tipped on its side, an object still shadows about as long as its scale.
    return {Vector3(forward.z, 0.0f, -forward.x), forward, glm::length(Vector3(model[0])),
            std::max(reach, glm::length(Vector3(model[2])) * 0.5f)};
}

}  // namespace

Vector2 BlobShadow::Footprint() const {
    const Flattened f = Flatten(GetTransform()->LocalToWorldMatrix());
    return {radius * f.sideLength, radius * stretch * f.forwardLength};
}

Matrix4 BlobShadow::GroundMatrix() const {
    const Matrix4 model = GetTransform()->LocalToWorldMatrix();
    const Flattened f = Flatten(model);
    // A negative spread counts as 0, so it cannot shrink the blob below its footprint.
    const float margin = std::max(spread, 0.0f);
    Matrix4 ground(1.0f);
    // The mesh reaches from -1 to 1, so each axis column is a half size: radius 0.5, side length 2
    // and spread 0.3 give 1.3 m to either side. The Y column keeps its unit length.
    ground[0] = Vector4(f.side * (radius * f.sideLength + margin), 0.0f);
    ground[2] = Vector4(f.forward * (radius * stretch * f.forwardLength + margin), 0.0f);
    // Height comes from groundHeight, not the object, so the blob stays down when the object is
    // lifted.
    ground[3] = Vector4(model[3].x, groundHeight, model[3].z, 1.0f);
    return ground;
}

std::shared_ptr<const Mesh> BlobShadow::SharedMesh() {
    static const auto quad = std::make_shared<const Mesh>(Mesh::Plane(2.0f));
    return quad;
}

float BlobShadow::Strength() const {
    const float dark = std::clamp(darkness, 0.0f, 1.0f);
    // Returning here also keeps the division below away from zero.
    if (fadeHeight <= 0.0f) return dark;
    const float rise = GetTransform()->Position().y - groundHeight;
    // With darkness 0.35 and fadeHeight 4, a rise of 1 gives 0.35 * 0.75 = 0.2625. Below the
    // ground the clamp holds the full darkness.
    return dark * std::clamp(1.0f - rise / fadeHeight, 0.0f, 1.0f);
}

}  // namespace engine
