/*
 * Mouse, touch and key events come in through the On methods, and those that pass the filters join
 * one queue, which TakeEvents empties in arrival order. The held-button bits, the finger count and
 * the last touch time carry over between calls: touches set the last two, and the mouse path reads
 * them to drop echoes. Positions are converted on arrival, with the canvas geometry of that
 * moment.
 */
#include "engine/platform/web/WebEventTranslator.h"

#include <array>
#include <iterator>
#include <utility>

namespace engine {

namespace {

// The browser numbers the middle button 1 and the secondary 2; input wants 1 secondary, 2 middle.
int GameButton(int domButton) {
    switch (domButton) {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 1;
        default:
            // Negative makes OnMouse leave before it shifts by the button number.
            return -1;
    }
}

struct NamedKey {
    std::string_view code;
    Key key;
};

constexpr std::array kNamedKeys{
    NamedKey{"ArrowUp", Key::Up},
    NamedKey{"ArrowDown", Key::Down},
    NamedKey{"ArrowLeft", Key::Left},
    NamedKey{"ArrowRight", Key::Right},
    NamedKey{"Space", Key::Space},
    NamedKey{"Escape", Key::Escape},
    NamedKey{"Enter", Key::Enter},
    NamedKey{"NumpadEnter", Key::Enter},
    NamedKey{"Tab", Key::Tab},
    NamedKey{"Backspace", Key::Backspace},
    NamedKey{"ShiftLeft", Key::LeftShift},
    NamedKey{"ShiftRight", Key::RightShift},
    NamedKey{"ControlLeft", Key::LeftControl},
    NamedKey{"ControlRight", Key::RightControl},
    NamedKey{"AltLeft", Key::LeftAlt},
    NamedKey{"AltRight", Key::RightAlt},
};

}  // namespace

// The arithmetic needs the letters, and likewise the digits, to be consecutive in Key: "KeyD"
// gives Key::A + 3. Each size test comes first, so the index after it is in range.
Key WebEventTranslator::KeyFromCode(std::string_view code) {
    // "KeyA".."KeyZ" and "Digit0".."Digit9": one character after the prefix.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code[5] - '0'));
    for (const NamedKey& named : kNamedKeys) {
        if (named.code == code) return named.key;
    }
    return Key::None;
}

// After a touch at 5000, a mouse event at 5999 is an echo and one at 6000 is not; while a finger
// is down, no time limit applies.
bool WebEventTranslator::IsTouchEcho(double milliseconds) const {
    return fingersDown_ > 0 || milliseconds - lastTouch_ < kTouchEchoMilliseconds;
}

void WebEventTranslator::OnMouse(MouseAction action, int domButton, double cssX, double cssY,
                                 double milliseconds) {
    const Vector2 at = geometry_->ToPixels(cssX, cssY);
    if (action == MouseAction::Move) {
        // A drag goes on off the canvas; a hover there is nobody's business.
        if (buttonsDown_ == 0 && (IsTouchEcho(milliseconds) || !geometry_->Contains(cssX, cssY))) return;
        events_.push_back(InputEvent::MouseMove(at));
        return;
    }
    const int button = GameButton(domButton);
    if (button < 0) return;
    const unsigned bit = 1u << button;
    if (action == MouseAction::Down) {
        // A dropped press leaves its bit clear, so its release is dropped below as well, and the
        // game gets no release without a press.
        if ((buttonsDown_ & bit) != 0 || IsTouchEcho(milliseconds)) return;
        buttonsDown_ |= bit;
        events_.push_back(InputEvent::MouseDown(button, at));
        return;
    }
    // Only a button pressed on the canvas is released: one pressed elsewhere was never down here.
    if ((buttonsDown_ & bit) == 0) return;
    buttonsDown_ &= ~bit;
    events_.push_back(InputEvent::MouseUp(button, at));
}

void WebEventTranslator::OnTouch(TouchAction action, long identifier, double cssX, double cssY,
                                 double milliseconds) {
    lastTouch_ = milliseconds;
    const int finger = static_cast<int>(identifier);
    const Vector2 at = geometry_->ToPixels(cssX, cssY);
    switch (action) {
        case TouchAction::Start:
            ++fingersDown_;
            events_.push_back(InputEvent::TouchBegan(finger, at));
            return;
        case TouchAction::Move:
            events_.push_back(InputEvent::TouchMoved(finger, at));
            return;
        case TouchAction::End:
            // Held at zero: a negative count would hide the next finger from IsTouchEcho.
            if (fingersDown_ > 0) --fingersDown_;
            events_.push_back(InputEvent::TouchEnded(finger, at));
            return;
        case TouchAction::Cancel:
            if (fingersDown_ > 0) --fingersDown_;
            events_.push_back(InputEvent::TouchCanceled(finger));
            return;
    }
}

bool WebEventTranslator::OnKey(bool down, std::string_view code, bool repeat) {
    const Key key = KeyFromCode(code);
    if (key == Key::None) return false;
    // A repeat queues nothing but still returns true, so holding an arrow key does not scroll the
    // page.
    if (!repeat) events_.push_back(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
    return true;
}

void WebEventTranslator::TakeEvents(std::vector<InputEvent>& events) {
    events.insert(events.end(), std::make_move_iterator(events_.begin()),
                  std::make_move_iterator(events_.end()));
    // The moved-from events are still in the queue and would be handed out again on the next call.
    events_.clear();
}

}  // namespace engine
