/*
 * Registers the flash settings by name with the engine's reflection, under a type name that
 * follows the alias inside GlobalCamMan rather than the namespace in which the struct is declared.
 */
#include "kit/utilities/camera/FlashData.h"

#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& FlashData::typeInfo = engine::Reflect<FlashData>("GlobalCamMan.FlashData")
                                                  .Field("Color", &FlashData::Color)
                                                  .Field("Power", &FlashData::Power)
                                                  .Field("ShowDuration", &FlashData::ShowDuration)
                                                  .Field("VisibleDuration", &FlashData::VisibleDuration)
                                                  .Field("HideDuration", &FlashData::HideDuration);

}  // namespace ZUtilities
