// Content registration of PositionType, written by name or number.
#include "game/swarm/PositionType.h"

#include "engine/reflect/Reflect.h"

namespace {

const engine::TypeInfo& positionTypeType = engine::ReflectEnum<PositionType>("PositionType")
                                               .Value("Segments", PositionType::Segments)
                                               .Value("Circle", PositionType::Circle);

}  // namespace
