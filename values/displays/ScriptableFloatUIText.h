#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "values/displays/ScriptableFloatUIBase.h"

// A value as a whole number (truncated), in the compact form of big numbers (1.2K) or plain.
class ScriptableFloatUIText : public ScriptableFloatUIBase {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    bool displayAsCompact = true;
    engine::Ref<engine::Text> amountTXT;
    // Shows the value's icon when set.
    engine::Ref<engine::Image> IconImage;

    // The text a number shows as.
    std::string Format(float value) const;

protected:
    engine::Routine AnimatingToValue(float value, float duration) override;
    void ChangeDisplayedValue(float newValue) override;
    void ShowFirstValue() override;

private:
    void Redraw();
    // The whole number last written, so a count writes the label only when the digits change.
    long long shownWhole_ = 0;
    bool shownAny_ = false;
};
