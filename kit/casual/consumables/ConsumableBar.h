#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VEzidudEdevIro {

// A currency's bar on screen: its amount as text, and the icon gained units fly to.
class ConsumableBar : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Ref<engine::Text> amountTXT;
    engine::Ref<engine::RectTransform> iconRT;

    float Amount() const { return curAmount; }
    // Shows `value` (whole numbers without a decimal point, up to seven significant digits).
    void SetAmount(float value);
    engine::RectTransform* IconRect() const { return iconRT.Get(); }
    engine::Text* AmountTXT() const { return amountTXT.Get(); }

private:
    float curAmount = 0.0f;
};

}  // namespace VEzidudEdevIro
