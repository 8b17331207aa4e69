#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// Draws a mesh at its object's transform. Renderers sharing a mesh and an equal material are
// drawn together, instanced.
class MeshRenderer : public Component {
public:
    // The built-in mesh to draw, unless customMesh is set.
    PrimitiveType mesh = PrimitiveType::Box;
    Material material;
    // A mesh built at run time (Mesh::Build, or a primitive of other proportions); takes the place
    // of `mesh`. Meshes made and dropped freely leave the GPU once they are gone.
    std::shared_ptr<const Mesh> customMesh;

    // What is drawn: customMesh, or the shared built-in one.
    std::shared_ptr<const Mesh> DrawnMesh() const;

    static const TypeInfo& typeInfo;
};

}  // namespace engine
