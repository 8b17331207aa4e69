/*
 * Runs one alpha fade at a time on a mesh renderer's material. Awake records the base colour, and
 * Fade replaces any running fade with a routine that blends from the current alpha to the
 * requested one.
 */
#include "kit/utilities/motions/MaterialFader.h"

#include "engine/reflect/Reflect.h"
#include "kit/utilities/routines/CompactCouroutines.h"

namespace ZUtilities {

const engine::TypeInfo& MaterialFader::typeInfo = engine::Reflect<MaterialFader>("MaterialFader")
                                                      .Base<engine::Component>()
                                                      .Field("meshRenderer", &MaterialFader::meshRenderer)
                                                      .Field("fadingDuration", &MaterialFader::fadingDuration)
                                                      .Operation("Fade", &MaterialFader::Fade);

void MaterialFader::Awake() {
    // Every fade step writes this red, green and blue back, so a tint given to the material after
    // Awake is lost at the next fade.
    if (meshRenderer) myColor = meshRenderer->material.color;
}

void MaterialFader::Fade(float alpha) {
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (renderer == nullptr) return;
    StopRoutine(fadingEnum);
    // Read from the material rather than myColor, so a fade that interrupts another continues from
    // the alpha reached.
    const float from = renderer->material.color.a;
    engine::Ref<engine::MeshRenderer> ref(renderer);
    const engine::Color color = myColor;
    const auto apply = [ref, color, from, alpha](float t) {
        if (!ref) return;
        // From 1 to 0.2, t = 0.5 gives 0.6; at the end alpha is used directly, so no rounding
        // error remains.
        const float a = t >= 1.0f ? alpha : from + (alpha - from) * t;
        ref->material.color = engine::Color(color.r, color.g, color.b, a);
        // Only a blended material shows its alpha.
        ref->material.transparent = a < 1.0f;
    };
    fadingEnum =
        CompactCouroutines::StartCompactCoroutine(*this, 0.0f, fadingDuration, apply, nullptr, nullptr);
}

}  // namespace ZUtilities
