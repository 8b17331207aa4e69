#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/AntPose.h"
#include "engine/render/CreatureShape.h"

namespace engine {

// Draws one of the procedural creatures (a beetle, a cat) at its object's transform, in its
// colour and its current pose, the way AntRenderer draws the ant: every copy of one shape and
// colour is one instanced draw, each carrying its own pose. The animation controller on the
// object writes `pose` to every creature renderer there, so a body and its markings move as one.
class CreatureRenderer : public Component {
public:
    CreatureShape shape = CreatureShape::Beetle;
    Color color{0.23f, 0.16f, 0.35f, 1.0f};
    AntPose pose;

    static const TypeInfo& typeInfo;
};

}  // namespace engine
