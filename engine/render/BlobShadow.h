#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// A soft dark blob laid on the ground under its object, as the ants have: it follows the object's
// place, turn and scale every frame, fades as the object rises off the ground (a lifted crumb)
// and goes with the object. Every blob of the frame is one instanced, blended draw over the
// solid surfaces, so what stands on it hides it.
class BlobShadow : public Component {
public:
    // Half the blob's width across the object, in the object's units (its scale applies).
    float radius = 0.5f;
    // The blob's length along the object's forward axis over its width: 1 is round.
    float stretch = 1.0f;
    // How dark the middle is, 0 (none) to 1 (black).
    float darkness = 0.35f;
    // The height of the ground the blob lies on.
    float groundHeight = 0.0f;
    // How far above the ground the object's origin can rise before its blob is gone; the blob
    // fades evenly on the way. 0 keeps it whatever the height.
    float fadeHeight = 4.0f;
    // 0: a round blob, darkest in the middle. Above 0: the shadow of a box standing on the ground
    // (a wall, a rock): a rectangle radius wide and radius * stretch long on each side, dark to
    // its edges and fading over `spread` metres beyond them.
    float spread = 0.0f;

    // The blob's copy this frame: the unit quad (x and z in -1..1) to world, lying flat at the
    // ground under the object, turned with its heading and sized by its scale (and, for a box,
    // reaching `spread` beyond it).
    Matrix4 GroundMatrix() const;
    // A box's half width and half length on the ground this frame, in metres.
    Vector2 Footprint() const;
    // The blob's darkness this frame, 0 once the object has risen fadeHeight.
    float Strength() const;

    // The unit quad every blob is drawn from, flat on the ground: x and z in -1..1.
    static std::shared_ptr<const Mesh> SharedMesh();

    static const TypeInfo& typeInfo;
};

}  // namespace engine
