/*
 * Moves a RectTransform to the place on screen where a world point appears. Start finds the
 * rectangle; LateUpdate finds a camera when needed, projects the target's position plus offset
 * through ToScreen and converts the pixels to canvas units.
 */
#include "game/combat/WorldPointUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

const engine::TypeInfo& WorldPointUI::typeInfo = engine::Reflect<WorldPointUI>("WorldPointUI")
                                                     .Base<engine::Component>()
                                                     .Field("target", &WorldPointUI::target)
                                                     .Field("offset", &WorldPointUI::offset);

void WorldPointUI::Start() {
    rect = GetComponent<engine::RectTransform>();
    if (!rect)
        engine::Log::Error("WorldPointUI on " + GetGameObject()->Name() + " needs a RectTransform to move.");
}

bool WorldPointUI::ToScreen(const engine::Camera& camera, const engine::Vector3& world,
                            const engine::Vector2& screen, engine::Vector2& pixels) {
    // Guards the division by height below, and a screen without area has no place to return.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return false;
    const engine::Vector4 clip =
        camera.ProjectionMatrix(screen.x / screen.y) * camera.ViewMatrix() * engine::Vector4(world, 1.0f);
    // Dividing by a w near zero would blow up, and a negative one would mirror points behind the
    // camera onto the screen. On false, `pixels` is left untouched.
    if (clip.w <= 1e-4f) return false;
    const engine::Vector2 ndc(clip.x / clip.w, clip.y / clip.w);
    // Maps -1..1 to 0..screen: on 1920 by 1080, an ndc of (0, 0) gives (960, 540) and (0.5, -1)
    // gives (1440, 0).
    pixels = (ndc * 0.5f + 0.5f) * screen;
    return true;
}

void WorldPointUI::LateUpdate() {
    engine::RectTransform* own = rect.Get();
    const engine::Transform* followed = target.Get();
    if (own == nullptr || followed == nullptr) return;
    // The camera is kept between frames and searched for again once it is gone or switched off.
    if (!camera || !camera->IsActiveAndEnabled())
        camera = GetGameObject()->GetRuntime()->FindFirst<engine::Camera>();
    const engine::Camera* eye = camera.Get();
    if (eye == nullptr) return;
    const engine::Vector2 screen(static_cast<float>(engine::Screen::Width()),
                                 static_cast<float>(engine::Screen::Height()));
    engine::Vector2 pixels;
    const bool inFront = ToScreen(*eye, followed->Position() + offset, screen, pixels);
    const engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    const float scale = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    // Anchored positions are in canvas units: at a scale factor of 2, pixel 960 becomes 480.
    // Without a usable factor, pixels are used as they are.
    own->SetAnchoredPosition(inFront ? pixels / scale : engine::Vector2(-10000.0f));
}
