/*
 * Projects the target's position plus offset to screen pixels and moves the object's own rectangle
 * there. Start looks the rectangle up and places it once, and Follow repeats the placement on each
 * late update, finding the main camera again when the one it holds is gone or disabled.
 */
#include "game/ui/WorldPointUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

const engine::TypeInfo& WorldPointUI::typeInfo = engine::Reflect<WorldPointUI>("WorldPointUI")
                                                     .Base<engine::Component>()
                                                     .Field("target", &WorldPointUI::target)
                                                     .Field("offset", &WorldPointUI::offset);

void WorldPointUI::Start() {
    rect = GetComponent<engine::RectTransform>();
    if (!rect)
        engine::Log::Error("WorldPointUI on " + GetGameObject()->Name() + " needs a RectTransform to move.");
    Follow();
}

void WorldPointUI::Follow() {
    engine::RectTransform* own = rect.Get();
    if (own == nullptr) return;
    if (!camera || !camera->IsActiveAndEnabled())
        camera = engine::Camera::Main(*GetGameObject()->GetRuntime());
    const engine::Vector2 screenSize(static_cast<float>(engine::Screen::Width()),
                                     static_cast<float>(engine::Screen::Height()));
    // The default is far off the screen, (-19200, -10800) on a 1920 by 1080 one, and stands unless
    // a point in front of the camera replaces it.
    engine::Vector2 pixels = -10.0f * screenSize;
    const engine::Camera* eye = camera.Get();
    const engine::Transform* followed = target.Get();
    if (eye != nullptr && followed != nullptr) {
        const engine::Vector3 seen = eye->WorldToScreenPoint(followed->Position() + offset, screenSize);
        if (seen.z > 0.0f) pixels = engine::Vector2(seen);
    }
    // Only x and y follow the point; the rectangle keeps its own depth.
    own->SetPosition(engine::Vector3(pixels, own->Position().z));
}
