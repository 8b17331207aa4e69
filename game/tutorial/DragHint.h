#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

// Moves its UI rectangle back and forth between its place and `offset` from it, pausing at each
// end: the path the pointing hand follows to show a drag.
class DragHint : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    // Canvas units from where it stands to the far end of the drag.
    engine::Vector2 offset{0.0f, 260.0f};
    // Seconds of one way.
    float duration = 0.8f;
    // Seconds held at each end.
    float pause = 0.3f;

    void Awake() override;
    void Update() override;

private:
    engine::Vector2 home{0.0f};
    float elapsed = 0.0f;
};
