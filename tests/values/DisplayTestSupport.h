/*
 * Builds value displays on a canvas for tests that read what the player would see. SetUp creates
 * the canvas, Rect places objects on it, and TextDisplay uses Rect to assemble an icon and a
 * label, then wires and initialises the display.
 */
#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/RuntimeTest.h"
#include "values/ScriptableFloat.h"
#include "values/displays/ScriptableFloatUIText.h"

#include <string>

namespace valuetests {

// A screen canvas and value displays on it, as the HUD has them.
class DisplayTest : public testsupport::RuntimeTest {
protected:
    engine::GameObject* canvas = nullptr;

    // A derived fixture with its own SetUp has to call this one first, as Rect falls back to the
    // canvas when it gets no parent.
    void SetUp() override {
        canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                engine::Vector2 size = {100, 100}) {
        engine::GameObject* object = Make(name, parent != nullptr ? parent : canvas->GetTransform());
        auto* rect = engine::RectTransform::Require(*object);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect;
    }

    // A text display of `value` with an icon, marked as the value's main display.
    ScriptableFloatUIText* TextDisplay(ScriptableFloat& value, engine::Vector2 at = {300, 800},
                                       bool compact = true) {
        engine::RectTransform* root = Rect("Display", nullptr, at, {300, 120});
        engine::RectTransform* icon = Rect("Icon", root->GetTransform(), {-100, 0});
        icon->GetGameObject()->AddComponent<engine::Image>();
        engine::RectTransform* amount = Rect("Amount", root->GetTransform(), {60, 0}, {180, 100});
        auto* label = amount->GetGameObject()->AddComponent<engine::Text>();
        auto* display = root->GetGameObject()->AddComponent<ScriptableFloatUIText>();
        // The display keeps the address, so the value must outlive it; a fixture member does,
        // since TearDown destroys the runtime first.
        display->scriptableFloat = &value;
        display->isMainVisual = true;
        display->iconRT = icon;
        display->amountTXT = label;
        display->displayAsCompact = compact;
        // Comes last, when the value, icon and label are all in place.
        display->Initialization();
        return display;
    }

    // Reads the label and not the value, so tests notice when the two differ during an animation.
    static std::string Shown(const ScriptableFloatUIText& display) { return display.amountTXT->GetText(); }
};

}  // namespace valuetests
