/*
 * Registers AntRenderer under its base Component with `color` as its reflected field; pose and
 * attachments are not registered.
 */
#include "engine/render/AntRenderer.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& AntRenderer::typeInfo =
    Reflect<AntRenderer>("AntRenderer").Base<Component>().Field("color", &AntRenderer::color);

}  // namespace engine
