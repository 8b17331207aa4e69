/*
 * Copies the main camera's rotation onto the object each frame, through a camera transform looked
 * up once in Start.
 */
#include "kit/utilities/motions/Billboard.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"

namespace ZUtilities {

const engine::TypeInfo& Billboard::typeInfo =
    engine::Reflect<Billboard>("Billboard").Base<engine::Component>();

void Billboard::Start() {
    // Without a main camera at this moment cam stays empty, and Update leaves the rotation alone.
    if (engine::Camera* camera = engine::Camera::Main(*GetGameObject()->GetRuntime()))
        cam = camera->GetTransform();
}

void Billboard::Update() {
    if (cam) GetTransform()->SetRotation(cam->Rotation());
}

}  // namespace ZUtilities
