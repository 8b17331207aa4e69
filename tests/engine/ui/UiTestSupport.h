#pragma once

#include "tests/support/RuntimeTest.h"

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

using engine::Vector2;

// A headless runtime with scripted touch input and the UI installed (input first, as the
// application does), on a 540 x 960 screen: a canvas made for 1080 x 1920 scales by 0.5 there.
class UiTest : public testsupport::RuntimeTest {
protected:
    engine::ScriptedInput& input = engine::ScriptedInput::Install(*runtime);
    engine::UiSystem& ui = engine::UiSystem::Install(*runtime);

    // Before the derived fixtures make their canvases.
    UiTest() { engine::Screen::SetSize(540, 960); }

    // The frame `n` frames from now (the next Step is Frame(1)).
    static int Frame(int n) { return static_cast<int>(engine::Time::FrameCount()) + n; }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, bool takesHits = true) {
        engine::GameObject* go = Make(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        if (takesHits) go->AddComponent<engine::UiRaycaster>();
        return canvas;
    }

    // A rectangle under `parent`'s object with the given anchors, pivot, position and size delta.
    engine::RectTransform* MakeRect(const std::string& name, engine::Component* parent, Vector2 anchorMin,
                                    Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 sizeDelta) {
        engine::GameObject* go = Make(name, parent->GetTransform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetPivot(pivot);
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(sizeDelta);
        return rect;
    }

    // A centred rectangle of `size` canvas units at `position` from the parent's centre.
    engine::RectTransform* MakeBox(const std::string& name, engine::Component* parent, Vector2 position,
                                   Vector2 size) {
        return MakeRect(name, parent, Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), position, size);
    }

    // An image filling its parent.
    engine::Image* MakeFill(const std::string& name, engine::Component* parent) {
        engine::RectTransform* rect =
            MakeRect(name, parent, Vector2(0.0f), Vector2(1.0f), Vector2(0.5f), Vector2(0.0f), Vector2(0.0f));
        return rect->GetGameObject()->AddComponent<engine::Image>();
    }
};

inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, const std::string& what) {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

template <class V>
void ExpectNear(const V& actual, const V& expected, const std::string& what) {
    for (int i = 0; i < V::length(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " [" << i << "]";
}

}  // namespace uitest
