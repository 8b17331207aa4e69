#include "engine/render/PrimitiveType.h"

#include "engine/reflect/Reflect.h"

namespace engine {

namespace {
const TypeInfo& primitiveTypeType = ReflectEnum<PrimitiveType>("PrimitiveType")
                                        .Value("Box", PrimitiveType::Box)
                                        .Value("Plane", PrimitiveType::Plane)
                                        .Value("Sphere", PrimitiveType::Sphere);
}  // namespace

}  // namespace engine
