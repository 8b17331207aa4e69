/*
 * Registers the currency asset's fields with reflection under the names content uses, and does
 * nothing else. The strings are the link between stored assets and members, so renaming one
 * without its content breaks that link.
 */
#include "kit/casual/consumables/ConsumableData.h"

#include "engine/reflect/Reflect.h"

namespace VEzidudEdevIro {

const engine::TypeInfo& ConsumableData::typeInfo =
    engine::Reflect<ConsumableData>("ConsumableData")
        .Base<engine::Asset>()
        .Field("ID", &ConsumableData::ID)
        .Field("DisplayName", &ConsumableData::DisplayName)
        .Field("Icon", &ConsumableData::Icon)
        .Field("StartingValue", &ConsumableData::StartingValue)
        .Field("IsRechargeable", &ConsumableData::IsRechargeable)
        .Field("ChargingDuration", &ConsumableData::ChargingDuration)
        .Field("ChargeAmount", &ConsumableData::ChargeAmount)
        .Field("IsCapped", &ConsumableData::IsCapped)
        .Field("MaximumAmount", &ConsumableData::MaximumAmount);

}  // namespace VEzidudEdevIro
