#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class UIElement;

// The tutorial's text box, shown at one of several authored places on screen. One global
// instance, used by the tutorial steps.
class GuideBox : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The first one created; a later one is not used.
    static inline engine::Ref<GuideBox> Instance;

    // --- settings ---
    engine::Ref<UIElement> boxUIE;
    engine::Ref<engine::Text> guideTXT;
    // Where the box may stand.
    std::vector<engine::Ref<engine::RectTransform>> positions;

    // Moves the box to positions[positionIndex], writes `guide` into it and shows it. An index
    // outside the list keeps the box where it is, with an error.
    void ShowGuide(const std::string& guide, int positionIndex);
    void HideGuide();

    void Awake() override;
    void OnDestroy() override;
};
