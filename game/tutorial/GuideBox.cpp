/*
 * Shows and hides one text box for callers that reach it through the static Instance. Awake claims
 * Instance if it is free and OnDestroy gives it up. ShowGuide places the box, fills in the text
 * and then makes it visible.
 */
#include "game/tutorial/GuideBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/visibility/UIElement.h"

const engine::TypeInfo& GuideBox::typeInfo = engine::Reflect<GuideBox>("GuideBox")
                                                 .Base<engine::Component>()
                                                 .Field("boxUIE", &GuideBox::boxUIE)
                                                 .Field("guideTXT", &GuideBox::guideTXT)
                                                 .Field("positions", &GuideBox::positions)
                                                 .Operation("HideGuide", &GuideBox::HideGuide);

namespace {
// Registers a reset that empties Instance, leaving it free for the next box to claim.
const engine::StaticReset guideBoxReset{[] { GuideBox::Instance = nullptr; }};
}  // namespace

void GuideBox::Awake() {
    if (!Instance) Instance = this;
}

void GuideBox::OnDestroy() {
    // Only the holder clears the reference; destroying an unused second box leaves the first in
    // place.
    if (Instance.Get() == this) Instance.Reset();
}

void GuideBox::ShowGuide(const std::string& guide, int positionIndex) {
    // The range is tested before the list is indexed, and an empty slot counts as no position:
    // with three entries, -1 and 3 both end in the error.
    if (positionIndex < 0 || positionIndex >= static_cast<int>(positions.size()) ||
        !positions[positionIndex]) {
        engine::Log::Error("GuideBox on '" + GetGameObject()->Name() + "' has no position " +
                           std::to_string(positionIndex) + "; the box stays where it is.");
    } else if (boxUIE) {
        engine::GameObject* box = boxUIE->GetGameObject();
        const engine::Vector3 at = positions[positionIndex]->Position();
        if (auto* rect = box->GetComponent<engine::RectTransform>()) {
            rect->SetPosition(at);
        } else {
            box->GetTransform()->SetPosition(at);
        }
    }
    // Reached after a bad index too, so the player still gets the text, at the box's previous
    // place.
    if (guideTXT) guideTXT->SetText(guide);
    if (boxUIE) boxUIE->ChangeVisibility(true);
}

void GuideBox::HideGuide() {
    if (boxUIE) boxUIE->ChangeVisibility(false);
}
