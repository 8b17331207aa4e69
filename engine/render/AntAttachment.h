#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// A mesh that rides on an ant (a skin's band or spots), placed in the ant's own space. A swarm
// wearing one skin shares one list of them, so the pieces cost nothing per ant but their draw.
struct AntAttachment {
    std::shared_ptr<const Mesh> mesh;
    Material material;
    Matrix4 local{1.0f};  // ant space
};

using AntAttachments = std::vector<AntAttachment>;

}  // namespace engine
