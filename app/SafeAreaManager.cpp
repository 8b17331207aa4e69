/*
 * Turns the screen's safe area from pixels into fractions of the canvas and gives the same pair of
 * anchors to each listed rectangle that is set. Awake must look up the canvas before Fit, which
 * logs an error and changes nothing without one.
 */
#include "app/SafeAreaManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ZUtilities {

const engine::TypeInfo& SafeAreaManager::typeInfo =
    engine::Reflect<SafeAreaManager>("SafeAreaManager")
        .Base<engine::Component>()
        .Field("safeAreaTransforms", &SafeAreaManager::safeAreaTransforms)
        .Field("fakeNotchInEditor", &SafeAreaManager::fakeNotchInEditor)
        .Field("fakeNotchSize", &SafeAreaManager::fakeNotchSize);

void SafeAreaManager::Awake() {
    canvas = GetComponent<engine::Canvas>();
    Fit();
}

void SafeAreaManager::Fit() const {
    if (!canvas) {
        engine::Log::Error("SafeAreaManager: needs a Canvas on its own object; nothing is fitted.");
        return;
    }
    const engine::Vector2 size = canvas->PixelSize();
    // The negated tests also refuse NaN, and they keep the divisions below from dividing by zero.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        engine::Log::Error("SafeAreaManager: the canvas has no size in pixels; nothing is fitted.");
        return;
    }
    const engine::Rect safeArea = engine::Screen::SafeArea();
    // On a 1000 x 2000 canvas, a safe area from (0, 100) to (1000, 1900) gives anchors (0, 0.05)
    // and (1, 0.95).
    const engine::Vector2 anchorMin = safeArea.Min() / size;
    const engine::Vector2 anchorMax = safeArea.Max() / size;
    for (const engine::Ref<engine::RectTransform>& rect : safeAreaTransforms) {
        if (rect) rect->SetAnchors(anchorMin, anchorMax);
    }
}

}  // namespace ZUtilities
