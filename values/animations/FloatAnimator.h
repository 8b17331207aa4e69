#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "values/FloatAnimationData.h"

#include <memory>
#include <typeinfo>

// Shows requests of one exact data class as an animation; the coordinator picks the animator by
// that class.
class FloatAnimator : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    virtual void CoordinateAnimation(const std::shared_ptr<FloatAnimationData>& animationData) = 0;
    // The exact class of request this animator handles.
    virtual const std::type_info& GetDataType() const = 0;
};
