/*
 * Reveals a text by growing a string and handing the whole of it to the label at each step.
 * StartTyping makes sure there is a label, stops the routine under way and starts Typing, which
 * waits, appends a letter with its markup, shows the result and clicks. Which of the two label
 * kinds is written to is settled by FindTarget and kept in normalTextMesh.
 */
#include "kit/casual/Typewriter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/audio/SFXManager.h"
#include "kit/utilities/routines/Yielders.h"
#include "kit/utilities/ui/TextLetters.h"

namespace VEzidudEdevIro {

const engine::TypeInfo& Typewriter::typeInfo =
    engine::Reflect<Typewriter>("Typewriter")
        .Base<engine::Component>()
        .Field("textToType", &Typewriter::textToType)
        .Field("playOnStart", &Typewriter::playOnStart)
        .Field("startAfter", &Typewriter::startAfter)
        .Field("durationBetweenLetters", &Typewriter::durationBetweenLetters)
        .Field("clickSFX", &Typewriter::clickSFX)
        .Operation("StartTyping", &Typewriter::StartTyping);

void Typewriter::Start() {
    FindTarget();
    if (playOnStart) StartTyping();
}

// The world text wins when both are present; the UI label is looked up only without it.
void Typewriter::FindTarget() {
    textMesh = GetComponent<engine::TextMesh>();
    normalTextMesh = static_cast<bool>(textMesh);
    if (!normalTextMesh) tmproText = GetComponent<engine::Text>();
}

void Typewriter::Show(const std::string& typed) {
    if (normalTextMesh) {
        if (textMesh) textMesh->SetText(typed);
    } else if (tmproText) {
        tmproText->SetText(typed);
    }
}

void Typewriter::StartTyping() {
    // A call from content before the first frame finds the text here.
    if (!textMesh && !tmproText) FindTarget();
    if (!textMesh && !tmproText) {
        engine::Log::Error("Typewriter on '" + GetGameObject()->Name() +
                           "' has no TextMesh or Text to type into.");
        return;
    }
    // Stopped first, or two routines would write their own partial texts to the same label in
    // turn.
    StopRoutine(typingEnum);
    typingEnum = StartRoutine(Typing());
}

engine::Routine Typewriter::Typing() {
    co_await ZUtilities::Yielders::GetWaitForSeconds(startAfter);
    std::string typed;
    bool reportedNoPlayer = false;
    // For "<b>Hi</b>", with the tags recognised as markup, the label shows "<b>H", then "<b>Hi",
    // then the full string. The index counts bytes, and LetterLength says how many belong to the
    // next letter.
    for (std::size_t at = 0; at < textToType.size();) {
        // Markup comes with the letter after it, whole, so a half-typed tag never shows.
        while (const std::size_t tag = ZUtilities::TextLetters::TagLength(textToType, at)) {
            typed.append(textToType, at, tag);
            at += tag;
        }
        // Only markup was left, so it is shown without a click or a further wait.
        if (at >= textToType.size()) {
            if (normalTextMesh ? !textMesh : !tmproText) co_return;
            Show(typed);
            break;
        }
        const std::size_t length = ZUtilities::TextLetters::LetterLength(textToType, at);
        typed.append(textToType, at, length);
        at += length;
        // The label may have been destroyed during the wait, which ends the typing quietly.
        if (normalTextMesh ? !textMesh : !tmproText) co_return;
        Show(typed);
        Click(reportedNoPlayer);
        co_await ZUtilities::Yielders::GetWaitForSeconds(durationBetweenLetters);
    }
}

// The flag belongs to the running Typing routine, so typing again can report a missing player once
// more.
void Typewriter::Click(bool& reportedNoPlayer) {
    if (!clickSFX) return;
    ZUtilities::SFXManager* player = ZUtilities::SFXManager::Instance.Get();
    if (player != nullptr) {
        player->PlayClip(clickSFX.Get(), 1.0f);
        return;
    }
    // Once per text: the letters still type without their clicks.
    if (reportedNoPlayer) return;
    reportedNoPlayer = true;
    engine::Log::Error("Typewriter on '" + GetGameObject()->Name() +
                       "': there is no SFXManager to click with.");
}

}  // namespace VEzidudEdevIro
