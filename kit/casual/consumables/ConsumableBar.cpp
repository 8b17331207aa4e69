#include "kit/casual/consumables/ConsumableBar.h"

#include "engine/reflect/Reflect.h"

#include <charconv>

namespace VEzidudEdevIro {

const engine::TypeInfo& ConsumableBar::typeInfo = engine::Reflect<ConsumableBar>("ConsumableBar")
                                                      .Base<engine::Component>()
                                                      .Field("amountTXT", &ConsumableBar::amountTXT)
                                                      .Field("iconRT", &ConsumableBar::iconRT);

void ConsumableBar::SetAmount(float value) {
    curAmount = value;
    if (!amountTXT) return;
    char buffer[32];
    const auto done = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    amountTXT->SetText(std::string(buffer, done.ptr));
}

}  // namespace VEzidudEdevIro
