/*
 * Registers the four margins with reflection by name, which lets a RectOffset serve as a field of
 * other reflected types, such as LayoutGroup's padding.
 */
#include "engine/ui/RectOffset.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& RectOffset::typeInfo = Reflect<RectOffset>("RectOffset")
                                           .Field("left", &RectOffset::left)
                                           .Field("right", &RectOffset::right)
                                           .Field("top", &RectOffset::top)
                                           .Field("bottom", &RectOffset::bottom);

}  // namespace engine
