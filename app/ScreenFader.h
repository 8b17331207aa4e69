#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {
class Image;
}

namespace ZUtilities {

// Fades a full-screen image in or out with a quadratic ease-in. Only the colour's red, green and
// blue come from `faderColor`; the alpha is what is animated. The image's object is switched on
// for a fade and off again once it is fully transparent. A new fade replaces the running one and
// starts from the alpha reached so far.
class ScreenFader : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    engine::Ref<engine::Image> faderIMG;
    engine::Color faderColor{0.0f, 0.0f, 0.0f, 1.0f};

    // Fades to fully opaque over `duration` seconds of game time.
    void Show(float duration);
    // Fades to fully transparent.
    void Hide(float duration);
    // Used from the next fade step on.
    void SetColor(const engine::Color& color) { faderColor = color; }

    bool IsFading() const { return fadingEnum.IsRunning(); }

private:
    void StartFade(float duration, float targetAlpha);
    engine::Routine Fade(float duration, float targetAlpha);
    void Paint(float alpha) const;

    engine::RoutineHandle fadingEnum;
};

}  // namespace ZUtilities
