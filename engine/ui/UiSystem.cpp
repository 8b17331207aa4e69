/*
 * Brings layout and rectangles up to date, turns the state of mouse button 0 into press, drag,
 * release and click calls, and types keys into the focused field. Press chooses a press target and
 * a drag target, which may differ; Move and Release then talk to those, wherever the pointer has
 * gone, and EndPress clears them. Targets are looked up again after handler calls, since a handler
 * can change the UI.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/PointerOverUiQuery.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiHitTest.h"

#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {

enum class Wants { Press, Drag };

// The nearest live control at or above the graphic's object that takes this kind of pointer.
Component* FindHandler(const Graphic* hit, Wants wants) {
    if (hit == nullptr) return nullptr;
    for (const Transform* t = hit->GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& c : t->GetGameObject()->Components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler == nullptr || !c->IsActiveAndEnabled()) continue;
            // A control that refuses this kind does not end the climb, so a drag begun on a
            // press-only control can still reach one above it that takes drags.
            if (wants == Wants::Press ? handler->TakesPress() : handler->TakesDrag()) return c.get();
        }
    }
    return nullptr;
}

PointerHandler* HandlerOf(const Ref<Component>& ref) { return dynamic_cast<PointerHandler*>(ref.Get()); }

// The letter a key types, or none; shift gives capitals.
std::string Typed(Key key, bool shift) {
    const int k = static_cast<int>(key);
    // Needs the letter keys to be consecutive in Key: C is two past A, so 'a' + 2 gives 'c'.
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
        return std::string(1, static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(Key::A))));
    // Shift makes no difference to digits.
    if (k >= static_cast<int>(Key::Digit0) && k <= static_cast<int>(Key::Digit9))
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Digit0))));
    if (key == Key::Space) return " ";
    return {};
}

}  // namespace

UiSystem& UiSystem::Install(Runtime& runtime) {
    // The runtime takes ownership; current_ only points at the system.
    UiSystem* system = runtime.AddSystem(std::make_unique<UiSystem>());
    current_ = system;
    PointerOverUiQuery::Install([] { return UiSystem::IsPointerOverUi(); });
    return *system;
}

UiSystem::~UiSystem() {
    // A later Install may have made another system current, and that one must stay.
    if (current_ == this) current_ = nullptr;
}

bool UiSystem::IsPointerOverUi() {
    if (UiHitTest::IsOverUi(Input::MousePosition())) return true;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        // A touch counts only in the frame it begins, while the mouse position is tested on every
        // call.
        if (touch.phase == TouchPhase::Began && UiHitTest::IsOverUi(touch.position)) return true;
    }
    return false;
}

void UiSystem::UpdateUi() {
    // Layout goes first so that the rectangles Collect resolves already reflect it. The returned
    // list is ignored; the call is made for the rectangles.
    LayoutRebuilder::RebuildAll();
    UiDrawList::Collect();
}

InputField* UiSystem::FocusedInputField() const {
    auto* field = dynamic_cast<InputField*>(selected_.Get());
    return field != nullptr && field->IsFocused() ? field : nullptr;
}

// Rectangles must be current before the pointer is tested against them. Keys come last, so a press
// that changes the selection already decides which field receives this frame's keys.
void UiSystem::BeginFrame() {
    UpdateUi();
    DispatchPointer();
    if (typeFromKeys) TypeKeys();
}

void UiSystem::Draw() {
    UpdateUi();
    // A copy (a tint may enable or disable a control), kept so that it costs no allocation.
    static std::vector<Selectable*> controls;
    controls.assign(Selectable::LiveSelectables().begin(), Selectable::LiveSelectables().end());
    for (Selectable* control : controls) control->RefreshTint();
}

void UiSystem::Shutdown() {
    // Only the current system removes the query, so shutting down an older one leaves a newer
    // one's in place.
    if (current_ == this) {
        current_ = nullptr;
        PointerOverUiQuery::Uninstall();
    }
}

void UiSystem::DispatchPointer() {
    const Vector2 position = Input::MousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    // A press still open when the next one comes (its release was never seen, or came earlier in
    // this frame) ends first.
    if (down && pressing_) Release(lastPosition_);
    if (down) Press(position);
    // Also runs in the frame of the press, where Press has just set lastPosition_, so the movement
    // is zero.
    if (pressing_) Move(position);
    // Still held at the end of the frame: the last event was a press, which stays open.
    if (pressing_ && (!held || (up && !down))) Release(position);
    lastPosition_ = position;
}

void UiSystem::Press(const Vector2& position) {
    pressing_ = true;
    dragging_ = false;
    clickable_ = true;
    pressPosition_ = position;
    lastPosition_ = position;
    const Graphic* hit = UiHitTest::Raycast(position);
    pressTarget_ = FindHandler(hit, Wants::Press);
    dragTarget_ = FindHandler(hit, Wants::Drag);

    // Pressing the selected control again does not deselect it. Otherwise the old control is told
    // before the new one gets PointerDown, and a press that finds no control leaves nothing
    // selected.
    if (PointerHandler* previous = HandlerOf(selected_);
        previous != nullptr && !(selected_ == pressTarget_.Get()))
        previous->PointerDeselect();
    selected_ = pressTarget_;
    if (PointerHandler* target = HandlerOf(pressTarget_))
        target->PointerDown({position, pressPosition_, Vector2(0.0f)});
}

void UiSystem::Move(const Vector2& position) {
    const PointerEvent event{position, pressPosition_, position - lastPosition_};
    PointerHandler* drag = HandlerOf(dragTarget_);
    // Measured from the press point, so slow movement adds up over frames. Once begun, it stays a
    // drag even if the pointer comes back.
    if (!dragging_ && drag != nullptr && glm::distance(position, pressPosition_) >= dragThreshold) {
        dragging_ = true;
        drag->PointerBeginDrag(event);
        // The drag takes the press over: the pressed control lets go without a click.
        if (pressTarget_.Get() != dragTarget_.Get()) {
            if (PointerHandler* press = HandlerOf(pressTarget_)) press->PointerUp(event);
            // With the target cleared, Release sends this control neither a second PointerUp nor a
            // click.
            pressTarget_ = nullptr;
            clickable_ = false;
        }
    }
    // Looked up again because the calls above may have removed the target.
    drag = HandlerOf(dragTarget_);
    if (dragging_ && drag != nullptr && position != lastPosition_) drag->PointerDrag(event);
}

void UiSystem::Release(const Vector2& position) {
    const PointerEvent event{position, pressPosition_, position - lastPosition_};
    if (PointerHandler* press = HandlerOf(pressTarget_)) {
        press->PointerUp(event);
        const Component* over = FindHandler(UiHitTest::Raycast(position), Wants::Press);
        // Handlers are compared, not graphics, so sliding from one graphic of a control to another
        // still clicks. If PointerUp removed the target both sides can be null, which the look-up
        // below catches.
        if (clickable_ && over == pressTarget_.Get()) {
            if (PointerHandler* again = HandlerOf(pressTarget_)) again->PointerClick(event);
        }
    }
    if (dragging_) {
        if (PointerHandler* drag = HandlerOf(dragTarget_)) drag->PointerEndDrag(event);
    }
    EndPress();
}

// Leaves selected_ alone, so a control stays selected, and a field can keep its typing, after the
// pointer lets go.
void UiSystem::EndPress() {
    pressing_ = false;
    dragging_ = false;
    clickable_ = false;
    pressTarget_ = nullptr;
    dragTarget_ = nullptr;
}

void UiSystem::TypeKeys() {
    InputField* field = FocusedInputField();
    if (field == nullptr) return;
    const bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    // Keys pressed in the same frame are handled in the order of Key, not in the order they were
    // struck.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const Key key = static_cast<Key>(k);
        if (!Input::GetKeyDown(key)) continue;
        if (key == Key::Backspace) {
            field->Backspace();
        } else if (key == Key::Enter) {
            field->Submit();
            // Keys that come after Enter in Key are dropped for this frame, so nothing is typed
            // after the submit.
            return;
        } else if (const std::string typed = Typed(key, shift); !typed.empty()) {
            field->Type(typed);
        }
    }
}

}  // namespace engine
