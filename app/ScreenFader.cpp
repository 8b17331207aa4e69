/*
 * Runs the fade as a routine that advances once per frame. Showing and hiding share one starter,
 * which stops the running routine, wakes the image's object and hands over to the coroutine; that
 * repaints until its time is up, lands on the target and switches the object off after a fade-out.
 * The tint is read afresh at each paint, the starting alpha only once.
 */
#include "app/ScreenFader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "kit/utilities/easing/MotionEquations.h"

namespace ZUtilities {
namespace {

// Below this the image is as good as invisible and its object is switched off.
constexpr float kTransparent = 0.001f;

}  // namespace

const engine::TypeInfo& ScreenFader::typeInfo = engine::Reflect<ScreenFader>("ScreenFader")
                                                    .Base<engine::Component>()
                                                    .Field("faderIMG", &ScreenFader::faderIMG)
                                                    .Field("faderColor", &ScreenFader::faderColor)
                                                    .Operation("Show", &ScreenFader::Show)
                                                    .Operation("Hide", &ScreenFader::Hide)
                                                    .Operation("SetColor", &ScreenFader::SetColor);

void ScreenFader::Show(float duration) { StartFade(duration, 1.0f); }

void ScreenFader::Hide(float duration) { StartFade(duration, 0.0f); }

void ScreenFader::StartFade(float duration, float targetAlpha) {
    StopRoutine(fadingEnum);
    if (!faderIMG) {
        engine::Log::Error("ScreenFader: no fader image is set.");
        return;
    }
    // Switched on before the routine starts, so that a fader living on the image's own object can
    // still run its fade.
    engine::GameObject* imageObject = faderIMG->GetGameObject();
    if (!imageObject->ActiveSelf()) imageObject->SetActive(true);
    fadingEnum = StartRoutine(Fade(duration, targetAlpha));
}

engine::Routine ScreenFader::Fade(float duration, float targetAlpha) {
    const float start = engine::Time::GameTime();
    const float startAlpha = faderIMG ? faderIMG->color.a : targetAlpha;
    // A zero or negative duration skips the loop, so the division below never sees zero and the
    // target is painted at once. The image is tested again after each wait because it may go away
    // between frames.
    while (faderIMG && engine::Time::GameTime() < start + duration) {
        const float t = (engine::Time::GameTime() - start) / duration;
        // Halfway through a fade from 0 to 1 the quadratic curve paints an alpha of 0.25.
        Paint(startAlpha + (targetAlpha - startAlpha) * MotionEquations::EaseIn(t, 2));
        co_await engine::NextFrame{};
    }
    if (!faderIMG) co_return;
    Paint(targetAlpha);
    if (targetAlpha < kTransparent) faderIMG->GetGameObject()->SetActive(false);
}

void ScreenFader::Paint(float alpha) const {
    faderIMG->SetColor(engine::Color(faderColor.r, faderColor.g, faderColor.b, alpha));
}

}  // namespace ZUtilities
