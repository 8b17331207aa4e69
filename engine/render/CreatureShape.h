#pragma once

#include "engine/reflect/TypeInfo.h"

namespace engine {

// The procedural creatures besides the ant. Each is a mesh in the ant's proportions (about 0.5 m
// long, facing +Z, its parts tagged as the ant's are), so the ant shading poses it; a creature is
// drawn larger by its object's scale. The markings are a second mesh in a second colour (eyes,
// stripes) that takes the same pose.
enum class CreatureShape { Beetle, BeetleMarkings, Cat, CatMarkings };

extern const TypeInfo& creatureShapeType;

}  // namespace engine
