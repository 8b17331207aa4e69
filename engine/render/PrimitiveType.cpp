/*
 * Registers the primitive shapes with the reflection system under their text names.
 */
#include "engine/render/PrimitiveType.h"

#include "engine/reflect/Reflect.h"

namespace engine {

namespace {
// Initialising this reference is what runs the registration. A new enumerator needs its own Value
// line here to be reflected.
const TypeInfo& primitiveTypeType = ReflectEnum<PrimitiveType>("PrimitiveType")
                                        .Value("Box", PrimitiveType::Box)
                                        .Value("Plane", PrimitiveType::Plane)
                                        .Value("Sphere", PrimitiveType::Sphere)
                                        .Value("Capsule", PrimitiveType::Capsule)
                                        .Value("Cylinder", PrimitiveType::Cylinder)
                                        .Value("Quad", PrimitiveType::Quad);
}  // namespace

}  // namespace engine
