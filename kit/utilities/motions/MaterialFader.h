#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routines/RoutineHandle.h"

namespace ZUtilities {

// Fades a mesh's own material to an alpha over a time, from wherever the alpha stands.
class MaterialFader : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Ref<engine::MeshRenderer> meshRenderer;
    // Seconds.
    float fadingDuration = 1.0f;

    void Awake() override;
    void Fade(float alpha);

private:
    engine::Color myColor;
    engine::RoutineHandle fadingEnum;
};

}  // namespace ZUtilities
