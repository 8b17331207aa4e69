/*
 * Types a label's text in a loop from one routine that Start launches. Repeat keeps a copy of the
 * full text, grows a buffer by one whole UTF-8 letter per wait and shows it, then clears the label
 * and counts the cycle. Show reports a lost label, which ends the routine.
 */
#include "kit/utilities/ui/TextRepeater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/routines/Yielders.h"
#include "kit/utilities/ui/TextLetters.h"

namespace ZUtilities {

const engine::TypeInfo& TextRepeater::typeInfo = engine::Reflect<TextRepeater>("TextRepeater")
                                                     .Base<engine::Component>()
                                                     .Field("txt", &TextRepeater::txt)
                                                     .Field("startDelay", &TextRepeater::startDelay)
                                                     .Field("letterDelay", &TextRepeater::letterDelay)
                                                     .Field("cycles", &TextRepeater::cycles);

void TextRepeater::Start() {
    if (!txt) {
        engine::Log::Error("TextRepeater on '" + GetGameObject()->Name() + "' has no text label (txt).");
        return;
    }
    StartRoutine(Repeat());
}

bool TextRepeater::Show(const std::string& shown) {
    if (!txt) return false;
    txt->SetText(shown);
    return true;
}

engine::Routine TextRepeater::Repeat() {
    // Must come before the label is cleared below, or there would be nothing left to type.
    originalString = txt->GetText();
    if (!Show({})) co_return;
    co_await Yielders::GetWaitForSeconds(startDelay);
    // Every pass waits at least once (a wait lasts a frame or more), so even an empty text with
    // no delay cannot hold the frame.
    do {
        sb.clear();
        for (std::size_t at = 0; at < originalString.size();) {
            const std::size_t length = TextLetters::LetterLength(originalString, at);
            sb.append(originalString, at, length);
            at += length;
            if (!Show(sb)) co_return;
            co_await Yielders::GetWaitForSeconds(letterDelay);
        }
        ++cyclesMade;
        sb.clear();
        if (!Show(sb)) co_return;
        // The cleared label is held for one more wait: "..." at 0.25 s takes three waits and this
        // one, about 1 s a cycle.
        co_await Yielders::GetWaitForSeconds(letterDelay);
    } while (cycles == 0 || cyclesMade < cycles);
}

}  // namespace ZUtilities
