/*
 * Registers the built-in mesh choice and the material with reflection, and picks the mesh to draw.
 * customMesh is not registered, so it has to be set from code.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& MeshRenderer::typeInfo = Reflect<MeshRenderer>("MeshRenderer")
                                             .Base<Component>()
                                             .Field("mesh", &MeshRenderer::mesh)
                                             .Field("material", &MeshRenderer::material);

std::shared_ptr<const Mesh> MeshRenderer::DrawnMesh() const {
    return customMesh ? customMesh : Mesh::Primitive(mesh);
}

}  // namespace engine
