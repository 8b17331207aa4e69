#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

// A flat coloured quad lying in its object's XZ plane (facing the object's +Y), centred on the
// object: area markings on the ground. Unlit, so it shows its colour whatever the light, and drawn
// over a ground in the same plane. Sprites sharing a texture draw together whatever their colours.
class SpriteRenderer : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  // blended when alpha is below 1
    Vector2 size{1.0f, 1.0f};             // metres along the object's X and Z, before its scale
    // Times the colour (v = 1 is the texture's top row, towards the object's +Z); a textured
    // sprite is always blended by the texture's alpha. Set in code: content has no texture assets.
    std::shared_ptr<const Texture> texture;

    // Whether it is drawn blended (after the opaque surfaces).
    bool IsBlended() const { return color.a < 1.0f || texture != nullptr; }
    // Object to world for the shared quad: the object's transform times the size.
    Matrix4 ModelMatrix() const;
    // The quad every sprite draws: 1 m on a side in XZ, facing +Y.
    static std::shared_ptr<const Mesh> SharedMesh();

    static const TypeInfo& typeInfo;
};

}  // namespace engine
