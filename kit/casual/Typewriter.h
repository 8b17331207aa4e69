#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/ui/Text.h"

#include <string>

namespace VEzidudEdevIro {

// Types a configured text once, letter by letter, into the text label on its own object, with a
// click per letter through the SFXManager. The label keeps what it showed until the first letter.
class Typewriter : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    std::string textToType;
    bool playOnStart = true;
    // Seconds before the first letter.
    float startAfter = 0.0f;
    // Seconds between letters.
    float durationBetweenLetters = 0.025f;
    // Played at volume 1 for each letter; none types silently.
    engine::Ref<engine::AudioClip> clickSFX;

    void Start() override;

    // Types from the start again, replacing a typing under way.
    void StartTyping();

    engine::Text* Label() const { return tmproText.Get(); }
    bool IsTyping() const { return typingEnum.IsRunning(); }

private:
    engine::Routine Typing();
    void Click(bool& reportedNoPlayer);

    // --- state ---
    engine::Ref<engine::Text> tmproText;
    engine::RoutineHandle typingEnum;
};

}  // namespace VEzidudEdevIro
