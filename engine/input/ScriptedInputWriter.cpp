#include "engine/input/ScriptedInputWriter.h"

#include "engine/input/Key.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>

namespace engine {

namespace {

// The fraction of a screen side that ScriptedPoint turns back into `pixels` (as float times the
// side), where one is within a few steps of the nearest; else the nearest. Kept within 0..1.
float Fraction(float pixels, int side) {
    if (side <= 0) return 0.0f;
    const float length = static_cast<float>(side);
    const float nearest = std::clamp(static_cast<float>(static_cast<double>(pixels) / side), 0.0f, 1.0f);
    float above = nearest;
    float below = nearest;
    for (int step = 0; step < 4; ++step) {
        if (above * length == pixels) return above;
        if (below * length == pixels) return below;
        above = std::min(std::nextafter(above, 2.0f), 1.0f);
        below = std::max(std::nextafter(below, -1.0f), 0.0f);
    }
    return nearest;
}

// The shortest decimal that reads back (as a double, then a float, as the loader does) as `value`.
std::string Number(float value) {
    char text[32] = {};
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<float>(std::strtod(text, nullptr)) == value) break;
    }
    return text;
}

std::string Point(const RecordedInputEvent& recorded) {
    const Vector2 at = recorded.event.position;
    return "[" + Number(Fraction(at.x, recorded.screenWidth)) + ", " +
           Number(Fraction(at.y, recorded.screenHeight)) + "]";
}

// The events of one script, written as they come; tracks what is held.
class ScriptText {
public:
    explicit ScriptText(InputEvent::Device pointer) : pointer_(pointer) {}

    // False when the event is not one a script can play.
    bool Add(const RecordedInputEvent& recorded) {
        const InputEvent& event = recorded.event;
        switch (event.type) {
            case InputEvent::Type::KeyDown:
                held_.insert(event.key);
                Line(recorded.frame, "\"key_down\", \"key\": \"" + std::string(KeyName(event.key)) + "\"");
                return true;
            case InputEvent::Type::KeyUp:
                held_.erase(event.key);
                Line(recorded.frame, "\"key_up\", \"key\": \"" + std::string(KeyName(event.key)) + "\"");
                return true;
            default:
                return AddPointer(recorded);
        }
    }

    // Lets go of whatever is still held, in `frame`, and closes the text.
    std::string Finish(std::uint64_t frame) {
        if (pointerId_) Line(frame, "\"release\"");
        for (Key key : held_) Line(frame, "\"key_up\", \"key\": \"" + std::string(KeyName(key)) + "\"");
        const char* pointer = pointer_ == InputEvent::Device::Touch ? "touch" : "mouse";
        return std::string("{\n  \"pointer\": \"") + pointer + "\",\n  \"events\": [" + events_ +
               (events_.empty() ? "" : "\n  ") + "]\n}\n";
    }

    std::size_t Count() const { return count_; }

private:
    bool AddPointer(const RecordedInputEvent& recorded) {
        const InputEvent& event = recorded.event;
        if (event.device != pointer_) return false;
        const bool mouse = pointer_ == InputEvent::Device::Mouse;
        // The mouse's moves carry no button; a finger's moves are its own.
        const bool primary = pointerId_ ? event.id == *pointerId_ : (mouse ? event.id == 0 : true);
        switch (event.type) {
            case InputEvent::Type::PointerDown:
                if (pointerId_ || !primary) return false;
                pointerId_ = event.id;
                Line(recorded.frame, "\"press\", \"atNormalized\": " + Point(recorded));
                return true;
            case InputEvent::Type::PointerMove:
                // The mouse hovers; a finger moves only while it is down.
                if (mouse ? event.id != 0 : !(pointerId_ && primary)) return false;
                Line(recorded.frame, "\"move\", \"atNormalized\": " + Point(recorded));
                return true;
            case InputEvent::Type::PointerUp:
                if (!pointerId_ || !primary) return false;
                pointerId_.reset();
                Line(recorded.frame, "\"release\", \"atNormalized\": " + Point(recorded));
                return true;
            case InputEvent::Type::PointerCancel:
                // A script cannot cancel: the nearest it has is letting go where the pointer is.
                if (!pointerId_ || !primary) return false;
                pointerId_.reset();
                Line(recorded.frame, "\"release\"");
                return true;
            default:
                return false;
        }
    }

    void Line(std::uint64_t frame, const std::string& action) {
        events_ += (count_ == 0 ? "\n    " : ",\n    ");
        events_ += "{\"frame\": " + std::to_string(frame) + ", \"action\": " + action + "}";
        ++count_;
    }

    InputEvent::Device pointer_;
    std::optional<int> pointerId_;
    std::set<Key> held_;
    std::string events_;
    std::size_t count_ = 0;
};

bool IsPointerEvent(const InputEvent& event) {
    return event.type != InputEvent::Type::KeyDown && event.type != InputEvent::Type::KeyUp;
}

}  // namespace

ScriptedInputWriter::Script ScriptedInputWriter::Write(const std::vector<RecordedInputEvent>& recorded,
                                                       std::uint64_t lastFrame) {
    InputEvent::Device pointer = InputEvent::Device::Touch;
    const auto first = std::find_if(recorded.begin(), recorded.end(),
                                    [](const RecordedInputEvent& r) { return IsPointerEvent(r.event); });
    if (first != recorded.end()) pointer = first->event.device;

    ScriptText text(pointer);
    Script script;
    for (const RecordedInputEvent& event : recorded) {
        if (!text.Add(event)) ++script.leftOut;
    }
    script.text = text.Finish(lastFrame + 1);
    script.events = text.Count();
    return script;
}

bool ScriptedInputWriter::WriteFile(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    out << text;
    out.close();
    if (!out) {
        error = "the write did not complete";
        return false;
    }
    return true;
}

}  // namespace engine
