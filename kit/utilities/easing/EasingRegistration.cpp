// Content registration of the easing records, so components can embed an EasingType setting.
#include "engine/reflect/Reflect.h"
#include "kit/utilities/easing/EasingEquationsParameters.h"
#include "kit/utilities/easing/EasingType.h"
#include "kit/utilities/easing/MotionType.h"

namespace ZUtilities {

namespace {

using Params = EasingEquationsParameters;

// These references are initialised at namespace scope, so registration happens as a side effect of
// static initialisation, without a call from elsewhere. Within this file the initialisers run top
// to bottom, which registers the enum and the blocks before the records that contain them. A new
// MotionType value needs its entry here besides its cases in GetEaseFloat and TypeName.
const engine::TypeInfo& motionTypeType = engine::ReflectEnum<MotionType>("MotionType")
                                             .Value("Custom", MotionType::Custom)
                                             .Value("Linear", MotionType::Linear)
                                             .Value("EaseIn", MotionType::EaseIn)
                                             .Value("EaseOut", MotionType::EaseOut)
                                             .Value("EaseInOut", MotionType::EaseInOut)
                                             .Value("EaseInBack", MotionType::EaseInBack)
                                             .Value("EaseOutBack", MotionType::EaseOutBack)
                                             .Value("EaseInOutBack", MotionType::EaseInOutBack)
                                             .Value("EaseInElastic", MotionType::EaseInElastic)
                                             .Value("EaseOutElastic", MotionType::EaseOutElastic)
                                             .Value("EaseInOutElastic", MotionType::EaseInOutElastic)
                                             .Value("EaseInBounce", MotionType::EaseInBounce)
                                             .Value("EaseOutBounce", MotionType::EaseOutBounce)
                                             .Value("EaseInOutBounce", MotionType::EaseInOutBounce);

// The dotted name follows the nesting of the C++ type: CustomParameters lives inside
// EasingEquationsParameters.
const engine::TypeInfo& customType =
    engine::Reflect<Params::CustomParameters>("EasingEquationsParameters.CustomParameters")
        .Field("Curve", &Params::CustomParameters::Curve);

// One integer exponent covers EaseIn, EaseOut and EaseInOut, so the three need no records of their
// own.
const engine::TypeInfo& easeInOutType =
    engine::Reflect<Params::EaseInOutParameters>("EasingEquationsParameters.EaseInOutParameters")
        .Field("EasingPower", &Params::EaseInOutParameters::EasingPower);

const engine::TypeInfo& backType =
    engine::Reflect<Params::EaseInOutBackParameters>("EasingEquationsParameters.EaseInOutBackParameters")
        .Field("BackPower", &Params::EaseInOutBackParameters::BackPower);

const engine::TypeInfo& elasticType =
    engine::Reflect<Params::EaseInOutElasticParameters>(
        "EasingEquationsParameters.EaseInOutElasticParameters")
        .Field("ElasticityPower", &Params::EaseInOutElasticParameters::ElasticityPower);

// The member pointers are to std::optional fields, so what is registered is the optional block,
// present or empty, and not just its contents. A fifth block would need its own Reflect call above
// and a Field line here.
const engine::TypeInfo& parametersType = engine::Reflect<Params>("EasingEquationsParameters")
                                             .Field("Custom", &Params::Custom)
                                             .Field("EaseInOut", &Params::EaseInOut)
                                             .Field("EaseInOutBack", &Params::EaseInOutBack)
                                             .Field("EaseInOutElastic", &Params::EaseInOutElastic);

// Comes last, after the types of both its fields are registered.
const engine::TypeInfo& easingTypeType = engine::Reflect<EasingType>("EasingType")
                                             .Field("Easing", &EasingType::Easing)
                                             .Field("Parameters", &EasingType::Parameters);

}  // namespace

}  // namespace ZUtilities
