/*
 * Binds a condition's three content keys to its members; parameterIndex stays out because
 * AnimatorLayer::ResolveNames derives it from the parameter's name.
 */
#include "engine/anim/AnimatorCondition.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& AnimatorCondition::typeInfo = Reflect<AnimatorCondition>("AnimatorCondition")
                                                  .Field("parameter", &AnimatorCondition::parameter)
                                                  .Field("greater", &AnimatorCondition::greater)
                                                  .Field("less", &AnimatorCondition::less);

}  // namespace engine
