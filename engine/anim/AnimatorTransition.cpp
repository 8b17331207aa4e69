/*
 * Registers the fields that content may set on a transition; the resolved indices are left out, so
 * they keep their "never taken" defaults until the controller fills them in.
 */
#include "engine/anim/AnimatorTransition.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& AnimatorTransition::typeInfo = Reflect<AnimatorTransition>("AnimatorTransition")
                                                   .Field("from", &AnimatorTransition::from)
                                                   .Field("to", &AnimatorTransition::to)
                                                   .Field("trigger", &AnimatorTransition::trigger)
                                                   .Field("conditions", &AnimatorTransition::conditions)
                                                   .Field("exitTime", &AnimatorTransition::exitTime);

}  // namespace engine
