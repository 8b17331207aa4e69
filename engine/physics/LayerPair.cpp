/*
 * Registers both layer numbers for reflection, so content can list pairs.
 */
#include "engine/physics/LayerPair.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& LayerPair::typeInfo =
    Reflect<LayerPair>("LayerPair").Field("a", &LayerPair::a).Field("b", &LayerPair::b);

}  // namespace engine
