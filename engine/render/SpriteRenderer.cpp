/*
 * Registers the sprite's reflected fields and supplies the shared quad and the matrix that sizes
 * it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

const TypeInfo& SpriteRenderer::typeInfo = Reflect<SpriteRenderer>("SpriteRenderer")
                                               .Base<Component>()
                                               .Field("color", &SpriteRenderer::color)
                                               .Field("size", &SpriteRenderer::size);

Matrix4 SpriteRenderer::ModelMatrix() const {
    // The size applies before the object's transform: 2 by 3 takes the quad's corner (0.5, 0, 0.5)
    // to (1, 0, 1.5).
    return glm::scale(GetTransform()->LocalToWorldMatrix(), Vector3(size.x, 1.0f, size.y));
}

std::shared_ptr<const Mesh> SpriteRenderer::SharedMesh() {
    // Built on the first call; later calls return the same mesh.
    static const auto quad = std::make_shared<const Mesh>(Mesh::Plane(1.0f));
    return quad;
}

}  // namespace engine
