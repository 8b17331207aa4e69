#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/MathTypes.h"

namespace engine {

class InputField;
class PointerHandler;
class Runtime;

// Runs the UI inside the frame (one per runtime):
//   frame step 1 (after the input system, so install it after the input): canvases follow the
//     screen, layouts are rebuilt, every UI rectangle and its Transform is brought up to date,
//     then the primary pointer is dispatched to the controls (press, drag, release, click) and
//     keys are typed into the focused input field;
//   frame step 7: layouts and rectangles again, so the frame is drawn (and the next frame's
//     pointer is tested) with everything the frame's updates changed; controls' tints follow
//     their state.
// It also answers engine::PointerOverUiQuery (so ZHelper::IsPointerOverUI works) for as long as
// it is installed: the primary pointer, or a touch that began this frame, is over a graphic that
// takes hits.
class UiSystem final : public RuntimeSystem {
public:
    // Pixels the pointer must move from where it was pressed before a drag begins.
    float dragThreshold = 10.0f;
    // Type key-downs of the input service (letters, digits, space; shift for capitals, Backspace,
    // Enter) into the focused input field. A window that feeds its own text input into
    // FocusedInputField()->Type turns this off, so letters are not typed twice.
    bool typeFromKeys = true;

    // Adds a UI system to the runtime and installs the pointer-over-UI query.
    static UiSystem& Install(Runtime& runtime);
    // The installed system, or none.
    static UiSystem* Current() { return current_; }

    // The answer given to PointerOverUiQuery.
    static bool IsPointerOverUi();

    // Layouts and rectangles now, as the frame's two passes do.
    static void UpdateUi();

    // The input field being edited, or none.
    InputField* FocusedInputField() const;

    void BeginFrame() override;
    void Draw() override;
    void Shutdown() override;

    ~UiSystem() override;

private:
    void DispatchPointer();
    void Press(const Vector2& position);
    void Move(const Vector2& position);
    void Release(const Vector2& position);
    void TypeKeys();
    void EndPress();

    bool pressing_ = false;
    bool dragging_ = false;
    bool clickable_ = false;  // no drag has taken the press over
    Vector2 pressPosition_{0.0f};
    Vector2 lastPosition_{0.0f};
    Ref<Component> pressTarget_;
    Ref<Component> dragTarget_;
    Ref<Component> selected_;  // the last control pressed
    static inline UiSystem* current_ = nullptr;
};

}  // namespace engine
