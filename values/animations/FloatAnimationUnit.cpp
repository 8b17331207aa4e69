/*
 * Gives a pooled icon its picture; a unit without an image ignores the call, so a unit with only a
 * mesh can still fly.
 */
#include "values/animations/FloatAnimationUnit.h"

#include "engine/reflect/Reflect.h"

const engine::TypeInfo& FloatAnimationUnit::typeInfo =
    engine::Reflect<FloatAnimationUnit>("FloatAnimationUnit")
        .Base<engine::Component>()
        .Field("mainRT", &FloatAnimationUnit::mainRT)
        .Field("mainImage", &FloatAnimationUnit::mainImage)
        .Field("mesh", &FloatAnimationUnit::mesh);

void FloatAnimationUnit::SetSprite(engine::Sprite* sprite) {
    if (mainImage) mainImage->SetSprite(sprite);
}
