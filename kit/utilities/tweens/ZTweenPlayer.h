#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/RoutineHandle.h"
#include "kit/utilities/tweens/ZTween.h"

#include <memory>
#include <unordered_map>

namespace ZUtilities::ZTweeners {

// Runs every tween of the game on one object kept across scene loads, so a tween outlives the
// scene that started it.
class ZTweenPlayer : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    void Awake() override;

    // Starts `tween` and keeps it until it completes or is terminated. A tween plays once.
    void PlayTween(const std::shared_ptr<ZTween>& tween);
    std::size_t RunningCount() const { return runningTweens.size(); }

private:
    struct Running {
        std::shared_ptr<ZTween> tween;
        engine::RoutineHandle routine;
    };
    std::unordered_map<const ZTween*, Running> runningTweens;
};

}  // namespace ZUtilities::ZTweeners
