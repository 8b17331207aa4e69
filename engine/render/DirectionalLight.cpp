/*
 * Registers the light's colour, intensity and ambient with reflection as fields of a Component;
 * its direction is no field, since it comes from the object's transform.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& DirectionalLight::typeInfo = Reflect<DirectionalLight>("DirectionalLight")
                                                 .Base<Component>()
                                                 .Field("color", &DirectionalLight::color)
                                                 .Field("intensity", &DirectionalLight::intensity)
                                                 .Field("ambient", &DirectionalLight::ambient);

}  // namespace engine
