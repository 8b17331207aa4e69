#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

#include <vector>

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace ZUtilities {

// Sits on a canvas and, once when it wakes, anchors the chosen UI rectangles to the screen's safe
// area (the part not covered by notches and rounded corners). Later changes of the safe area or
// of the orientation are not followed.
class SafeAreaManager : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    std::vector<engine::Ref<engine::RectTransform>> safeAreaTransforms;
    // Editor preview only; no effect in the game.
    bool fakeNotchInEditor = false;
    float fakeNotchSize = 0.05f;

    void Awake() override;

private:
    void Fit() const;

    engine::Ref<engine::Canvas> canvas;
};

}  // namespace ZUtilities
