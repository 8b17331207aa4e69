/*
 * Gives each CreatureShape enumerator the text name that reflection knows it by; the strings match
 * the enumerators, and a new shape needs its own line here.
 */
#include "engine/render/CreatureShape.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& creatureShapeType = ReflectEnum<CreatureShape>("CreatureShape")
                                        .Value("Beetle", CreatureShape::Beetle)
                                        .Value("BeetleMarkings", CreatureShape::BeetleMarkings)
                                        .Value("Cat", CreatureShape::Cat)
                                        .Value("CatMarkings", CreatureShape::CatMarkings);

}  // namespace engine
