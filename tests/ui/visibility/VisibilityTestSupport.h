/*
 * Gives the visibility tests a canvas, elements ready to animate and a journal of their hooks.
 * MakeElement builds and configures an element and lets Record attach listeners that write into
 * the journal; StepFrames then moves time in fixed frames, and At yields the frame suffix that
 * expected entries need. The listeners point back at the fixture, which works because the base
 * TearDown destroys the runtime while the journal still exists.
 */
#pragma once

#include "tests/support/RuntimeTest.h"

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"
#include "ui/visibility/UIElement.h"
#include "ui/visibility/ZUIElementBase.h"

#include <functional>
#include <string>
#include <vector>

namespace visibilitytest {

using ZUtilities::EasingEquationsParameters;
using ZUtilities::EasingType;
using ZUtilities::MotionType;

// Frames of 1/8 s, so that times add up exactly.
constexpr double kFrame = 0.125;

// Sets the enabled flag explicitly, so a channel made here counts whatever its default is; the
// easing gets default parameters.
inline VisibilityTrack Track(float delay, float duration, MotionType easing = MotionType::Linear) {
    VisibilityTrack track;
    track.enabled = true;
    track.delay = delay;
    track.duration = duration;
    track.easing = EasingType(easing, EasingEquationsParameters());
    return track;
}

// A headless runtime with the UI installed on a 540 x 960 screen, and one canvas that takes hits.
class VisibilityTest : public testsupport::RuntimeTest {
protected:
    engine::ScriptedInput& input = engine::ScriptedInput::Install(*runtime);
    engine::UiSystem& ui = engine::UiSystem::Install(*runtime);
    engine::Canvas* canvas = nullptr;
    // Hooks as they fire: "name:Hook@frame".
    std::vector<std::string> journal;

    // Done in the constructor and not in SetUp, because derived fixtures create elements in their
    // member initialisers and need the canvas by then.
    VisibilityTest() {
        engine::Screen::SetSize(540, 960);
        engine::GameObject* go = Make("Canvas");
        canvas = go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::UiRaycaster>();
    }

    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) runtime->StepFrame(kFrame);
    }

    // A full-canvas panel with an image, its UIElement configured before it wakes.
    UIElement* MakeElement(const std::string& name, const std::function<void(UIElement&)>& configure = {}) {
        // Lives until the return, so both configure and Record run before the element wakes, and
        // hooks raised on waking would be journalled too.
        engine::Runtime::AwakeBatch batch(*runtime);
        engine::GameObject* go = Make(name, canvas->GetTransform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no size delta make the rect as large as its parent.
        rect->SetAnchors(engine::Vector2(0.0f), engine::Vector2(1.0f));
        rect->SetSizeDelta(engine::Vector2(0.0f));
        go->AddComponent<engine::Image>();
        auto* element = go->AddComponent<UIElement>();
        if (configure) configure(*element);
        Record(*element, name);
        return element;
    }

    void Record(ZUIElementBase& element, const std::string& name) {
        const auto note = [this, name](const char* hook) {
            // The frame count is read when the hook fires, not when the listener is added. The
            // hook pointer is kept as it is, which suits the string literals passed below.
            return [this, name, hook] {
                journal.push_back(name + ":" + hook + "@" + std::to_string(engine::Time::FrameCount()));
            };
        };
        element.OnShowStarted.AddListener(note("ShowStarted"));
        element.OnShown.AddListener(note("Shown"));
        element.OnHideStarted.AddListener(note("HideStarted"));
        element.OnHidden.AddListener(note("Hidden"));
    }

    // Counts from the frame of the call: after two steps At(2) means frame 4, so take the stamp
    // before stepping.
    static std::string At(std::uint64_t framesFromNow) {
        return "@" + std::to_string(engine::Time::FrameCount() + framesFromNow);
    }

    // Dereferences without a check: MakeElement adds no CanvasGroup itself, so this relies on the
    // element having one.
    static engine::CanvasGroup& Group(const UIElement& element) {
        return *element.GetGameObject()->GetComponent<engine::CanvasGroup>();
    }
};

}  // namespace visibilitytest
