#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/AntAttachment.h"
#include "engine/render/AntPose.h"

#include <memory>

namespace engine {

// Draws the procedural ant at its object's transform, in its colour and its current pose. Every
// ant with the same colour is one instanced draw whatever its pose: the pose travels per copy.
// The animation controller on the object writes `pose` every frame; code may write it too.
class AntRenderer : public Component {
public:
    Color color{0.16f, 0.1f, 0.07f, 1.0f};
    AntPose pose;
    // Pieces drawn on the ant, shared with every ant that wears the same ones; none: the bare ant.
    std::shared_ptr<const AntAttachments> attachments;

    static const TypeInfo& typeInfo;
};

}  // namespace engine
