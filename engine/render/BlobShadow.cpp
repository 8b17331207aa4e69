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
                                           .Field("fadeHeight", &BlobShadow::fadeHeight);

Matrix4 BlobShadow::GroundMatrix() const {
    const Matrix4 model = GetTransform()->LocalToWorldMatrix();
    // The object's axes flattened onto the ground keep its heading and how much it is scaled.
    Vector3 forward(model[2].x, 0.0f, model[2].z);
    const float forwardLength = glm::length(forward);
    const float sideLength = glm::length(Vector3(model[0]));
    forward = forwardLength > 1e-5f ? forward / forwardLength : Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 side(forward.z, 0.0f, -forward.x);
    // Tipped on its side, an object still shadows about as long as its scale.
    const float length = std::max(forwardLength, glm::length(Vector3(model[2])) * 0.5f);
    Matrix4 ground(1.0f);
    ground[0] = Vector4(side * (radius * sideLength), 0.0f);
    ground[2] = Vector4(forward * (radius * stretch * length), 0.0f);
    ground[3] = Vector4(model[3].x, groundHeight, model[3].z, 1.0f);
    return ground;
}

std::shared_ptr<const Mesh> BlobShadow::SharedMesh() {
    static const auto quad = std::make_shared<const Mesh>(Mesh::Plane(2.0f));
    return quad;
}

float BlobShadow::Strength() const {
    const float dark = std::clamp(darkness, 0.0f, 1.0f);
    if (fadeHeight <= 0.0f) return dark;
    const float rise = GetTransform()->Position().y - groundHeight;
    return dark * std::clamp(1.0f - rise / fadeHeight, 0.0f, 1.0f);
}

}  // namespace engine
