#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

// How a surface looks: a colour, optionally times a texture, opaque or alpha-blended. Equal
// materials draw in one batch.
struct Material {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Blend by color.a (and the texture's alpha) and draw after the opaque objects, without
    // writing depth.
    bool transparent = false;
    // Multiplies the colour, sampled at the mesh's uvs (v = 1 is the texture's top row); none is
    // plain white. Set in code; content cannot name one. The ant, whose uvs tag its parts, ignores it.
    std::shared_ptr<const Texture> texture;
    // How strongly a lit surface is broken up the way ground is, by where it lies in the world
    // (0 plain colour .. 1 fully): darker and lighter grass, soil patches and pebbles over the
    // colour. Copies that move do not drag the pattern along.
    float groundVariation = 0.0f;

    bool operator==(const Material& other) const {
        return color == other.color && transparent == other.transparent && texture == other.texture &&
               groundVariation == other.groundVariation;
    }

    static const TypeInfo& typeInfo;
};

}  // namespace engine
