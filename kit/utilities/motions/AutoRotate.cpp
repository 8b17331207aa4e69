#include "kit/utilities/motions/AutoRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotations.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"

namespace ZUtilities {

const engine::TypeInfo& AutoRotate::typeInfo = engine::Reflect<AutoRotate>("AutoRotate")
                                                   .Base<engine::Component>()
                                                   .Field("direction", &AutoRotate::direction);

const engine::TypeInfo& Billboard::typeInfo =
    engine::Reflect<Billboard>("Billboard").Base<engine::Component>();

const engine::TypeInfo& LinkPosition::typeInfo = engine::Reflect<LinkPosition>("LinkPosition")
                                                     .Base<engine::Component>()
                                                     .Field("linkTo", &LinkPosition::linkTo)
                                                     .Field("offset", &LinkPosition::offset);

void AutoRotate::Update() {
    const engine::Vector3 degrees = direction * engine::Time::DeltaTime();
    engine::Transform* transform = GetTransform();
    transform->SetLocalRotation(transform->LocalRotation() *
                                engine::Rotations::Euler(degrees.x, degrees.y, degrees.z));
}

void Billboard::Start() {
    if (engine::Camera* camera = engine::Camera::Main(*GetGameObject()->GetRuntime()))
        cam = camera->GetTransform();
}

void Billboard::Update() {
    if (cam) GetTransform()->SetRotation(cam->Rotation());
}

void LinkPosition::LateUpdate() {
    if (linkTo) GetTransform()->SetPosition(linkTo->Position() + offset);
}

void LinkPosition::Link(engine::Transform* to) {
    linkTo = to;
    if (to != nullptr) offset = GetTransform()->Position() - to->Position();
}

}  // namespace ZUtilities
