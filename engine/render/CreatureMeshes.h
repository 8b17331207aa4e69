#pragma once

#include "engine/render/CreatureShape.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

// The meshes of the creatures, built once and shared so that copies draw instanced. Their
// vertices are tagged with the ant's parts (AntMesh::Part): the beetle's horned head strikes and
// its mandibles snap like the ant's, its six legs walk; the cat's head dips to eat, its four legs
// are the ant's first and last pairs, and a crouch sinks it onto its belly.
class CreatureMeshes {
public:
    static Mesh Build(CreatureShape shape);
    static std::shared_ptr<const Mesh> Shared(CreatureShape shape);
};

}  // namespace engine
