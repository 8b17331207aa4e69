#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace VEzidudEdevIro {

// One currency of the consumables registry (coins and the like).
class ConsumableData : public engine::Asset {
public:
    static const engine::TypeInfo& typeInfo;

    // Registry key and stem of the stored key "CONSUMABLE_{ID}_UNITS". Unique.
    std::string ID;
    std::string DisplayName;
    engine::Ref<engine::Sprite> Icon;
    // Units when nothing is stored yet.
    float StartingValue = 0.0f;
    // Kept for content; nothing recharges a consumable.
    bool IsRechargeable = false;
    float ChargingDuration = 0.0f;
    float ChargeAmount = 0.0f;
    // AddUnits stops at MaximumAmount when set.
    bool IsCapped = false;
    float MaximumAmount = 0.0f;
};

}  // namespace VEzidudEdevIro
