#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

// A menu switch for the sound or the music: Toggle() (bound to its button) flips the stored
// switch through the managers' AudioSettings, and its label and colour show the state.
class AudioToggle : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    // The music switch; off: the sound effects.
    bool music = false;
    engine::Ref<engine::Text> label;
    std::string onText = "On";
    std::string offText = "Off";
    engine::Ref<engine::Image> background;
    engine::Color onColor{0.42f, 0.76f, 0.29f, 1.0f};
    engine::Color offColor{0.6f, 0.6f, 0.6f, 1.0f};

    bool IsOn() const;
    void Toggle();

    void Start() override { Show(); }
    void Update() override { Show(); }

private:
    void Show();
};
