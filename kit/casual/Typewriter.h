#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/TextMesh.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/ui/Text.h"

#include <string>

namespace VEzidudEdevIro {

// Types a configured text once, letter by letter, with a click per letter through the SFXManager:
// into the world text on its own object (a caption standing in the level), or, without one, into
// its UI text label. The text keeps what it showed until the first letter.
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
    engine::TextMesh* WorldText() const { return textMesh.Get(); }
    // Whether it types into the world text.
    bool TypesIntoWorldText() const { return normalTextMesh; }
    bool IsTyping() const { return typingEnum.IsRunning(); }

private:
    engine::Routine Typing();
    void Click(bool& reportedNoPlayer);

    void FindTarget();
    void Show(const std::string& typed);

    // --- state ---
    engine::Ref<engine::TextMesh> textMesh;
    engine::Ref<engine::Text> tmproText;
    bool normalTextMesh = true;
    engine::RoutineHandle typingEnum;
};

}  // namespace VEzidudEdevIro
