/*
 * Keeps a bar's shown amount as a number beside its text, so that a count can start from what the
 * bar shows.
 */
#include "kit/casual/consumables/ConsumableBar.h"

#include "engine/core/FloatChars.h"
#include "engine/reflect/Reflect.h"

namespace VEzidudEdevIro {

const engine::TypeInfo& ConsumableBar::typeInfo = engine::Reflect<ConsumableBar>("ConsumableBar")
                                                      .Base<engine::Component>()
                                                      .Field("amountTXT", &ConsumableBar::amountTXT)
                                                      .Field("iconRT", &ConsumableBar::iconRT);

void ConsumableBar::SetAmount(float value) {
    // Stored before the label check, so Amount() is right even on a bar without a text.
    curAmount = value;
    if (!amountTXT) return;
    amountTXT->SetText(engine::FloatChars::General(value, 7));
}

}  // namespace VEzidudEdevIro
