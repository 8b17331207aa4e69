/*
 * Binds the content keys `time` and `operation` of a clip event to the members that hold them.
 */
#include "engine/anim/AnimatorClipEvent.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& AnimatorClipEvent::typeInfo = Reflect<AnimatorClipEvent>("AnimatorClipEvent")
                                                  .Field("time", &AnimatorClipEvent::time)
                                                  .Field("operation", &AnimatorClipEvent::operation);

}  // namespace engine
