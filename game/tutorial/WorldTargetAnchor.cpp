/*
 * Projects a world point through the camera and moves this object's UI rectangle to the resulting
 * pixel. The same step runs at start and in each late update, with the camera looked up once and
 * kept while its reference holds. When there is nothing to project, the rectangle goes far outside
 * the screen instead of being hidden.
 */
#include "game/tutorial/WorldTargetAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

const engine::TypeInfo& WorldTargetAnchor::typeInfo =
    engine::Reflect<WorldTargetAnchor>("WorldTargetAnchor")
        .Base<engine::Component>()
        .Field("target", &WorldTargetAnchor::target)
        .Field("worldOffset", &WorldTargetAnchor::worldOffset);

bool WorldTargetAnchor::WorldToScreen(const engine::Camera& camera, const engine::Vector2& screenSize,
                                      const engine::Vector3& world, engine::Vector2& screen) {
    // A screen of zero height would divide by zero, so it counts as square.
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    const engine::Vector4 clip =
        camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * engine::Vector4(world, 1.0f);
    // At or behind the eye the divide below would blow up or mirror the point; `screen` is left
    // untouched.
    if (clip.w <= 0.0001f) return false;
    const engine::Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
    // Maps -1..1 to 0..size: on a 1920 by 1080 screen, ndc (0, 0) lands on (960, 540).
    screen = (ndc + engine::Vector2(1.0f)) * 0.5f * screenSize;
    return true;
}

void WorldTargetAnchor::Follow() {
    auto* rect = GetGameObject()->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    if (!camera) camera = GetGameObject()->GetRuntime()->FindFirst<engine::Camera>();
    const engine::Vector2 size(static_cast<float>(engine::Screen::Width()),
                               static_cast<float>(engine::Screen::Height()));
    // Stays in force when WorldToScreen is skipped or returns false, which is why its result needs
    // no check.
    engine::Vector2 screen(-10.0f * size.x, -10.0f * size.y);
    if (target && camera) WorldToScreen(*camera, size, target->Position() + worldOffset, screen);
    const engine::Vector3 current = rect->Position();
    rect->SetPosition(engine::Vector3(screen, current.z));
}
