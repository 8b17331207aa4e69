#pragma once

#include "engine/render/AntPose.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// The procedural ant: a low-poly mesh about 0.5 m long, facing +Z and standing on y = 0, whose
// vertices say which part they belong to so that the ant shading can move legs, head and
// mandibles per copy. uv.x is the body part, uv.y how far along a limb the vertex lies (0 where it
// joins the body .. 1 at its tip; 0 on the body parts).
class AntMesh {
public:
    enum Part {
        Thorax = 0,  // and the waist; the body the legs hang from
        Abdomen = 1,
        Head = 2,
        Antenna = 3,
        LeftMandible = 4,
        RightMandible = 5,
        // FirstLeg + 0..2: left legs front to back (-X); + 3..5: right legs front to back.
        FirstLeg = 10,
    };
    static constexpr int kLegCount = 6;
    // Height of the body's axis, metres: the death roll turns about it.
    static constexpr float kBodyHeight = 0.12f;

    static Mesh Build();
    // The one shared ant mesh, so that every ant draws in one instanced batch.
    static std::shared_ptr<const Mesh> Shared();
    // The pose as the ant shading reads it (see InstanceParams): amounts clamped to 0..1, the run
    // phase wrapped into one cycle so it keeps its precision however long an ant runs.
    static InstanceParams Pack(const AntPose& pose);
};

}  // namespace engine
