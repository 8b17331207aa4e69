#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"

#include <string>

namespace ZUtilities {

// Types its label's text letter by letter, clears it and starts over: waiting dots and similar
// captions. The text is the one the label holds when the repeater first runs.
class TextRepeater : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<engine::Text> txt;
    // Seconds before the first letter.
    float startDelay = 0.75f;
    // Seconds each letter, and the cleared text at the end of a cycle, is shown.
    float letterDelay = 0.25f;
    // Cycles to type; 0 repeats for ever.
    int cycles = 0;

    void Start() override;

    const std::string& OriginalString() const { return originalString; }
    int CyclesMade() const { return cyclesMade; }

private:
    engine::Routine Repeat();
    // Shows `shown`; false once the label is gone.
    bool Show(const std::string& shown);

    // --- state ---
    std::string originalString;
    std::string sb;
    int cyclesMade = 0;
};

}  // namespace ZUtilities
