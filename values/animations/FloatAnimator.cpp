/*
 * Registers the abstract animator so that concrete ones can name it as their reflected base.
 */
#include "values/animations/FloatAnimator.h"

#include "engine/reflect/Reflect.h"

const engine::TypeInfo& FloatAnimator::typeInfo =
    engine::Reflect<FloatAnimator>("FloatAnimator").Base<engine::Component>();
