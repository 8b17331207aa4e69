#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {

// Spins its object: degrees per second about each of its own axes.
class AutoRotate : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Vector3 direction{0.0f, 90.0f, 0.0f};

    void Update() override;
};

// Keeps its object facing the way the main camera looks, as a sign or a label would.
class Billboard : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> cam;
};

// Keeps its object at a fixed offset from another, after everything else has moved.
class LinkPosition : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Ref<engine::Transform> linkTo;
    engine::Vector3 offset{0.0f};

    void LateUpdate() override;
    // Follows `to` from the distance the two stand at now.
    void Link(engine::Transform* to);
};

}  // namespace ZUtilities
