/*
 * Projects a world point onto the screen and puts this object there, or hides the content when
 * there is nothing to point at. Follow checks the target, then the camera, then the depth, and the
 * first check that fails hides the content and leaves the position as it was. MainCamera and
 * ShowContent do real work only when something has changed, so Follow can run every frame.
 */
#include "kit/utilities/ui/UIFollowWorld.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace ZUtilities {

const engine::TypeInfo& UIFollowWorld::typeInfo = engine::Reflect<UIFollowWorld>("UIFollowWorld")
                                                      .Base<engine::Component>()
                                                      .Field("target", &UIFollowWorld::target)
                                                      .Field("offset", &UIFollowWorld::offset)
                                                      .Field("content", &UIFollowWorld::content)
                                                      .Operation("Follow", &UIFollowWorld::Follow);

void UIFollowWorld::LateUpdate() { Follow(); }

void UIFollowWorld::Follow() {
    engine::Transform* followed = target.Get();
    if (followed == nullptr || !followed->GetGameObject()->ActiveInHierarchy()) {
        ShowContent(false);
        return;
    }
    const engine::Camera* camera = MainCamera();
    if (camera == nullptr) {
        ShowContent(false);
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(followed->Position() + offset);
    // A point behind the camera can still project to ordinary-looking x and y, so only the depth
    // tells it apart.
    if (screen.z <= 0.0f) {
        ShowContent(false);
        return;
    }
    ShowContent(true);
    const engine::Vector3 place(screen.x, screen.y, 0.0f);
    if (engine::RectTransform* rect = GetGameObject()->GetComponent<engine::RectTransform>()) {
        // Moved only when it must: moving a rectangle brings its whole subtree up to date.
        if (rect->Position() != place) rect->SetPosition(place);
    } else {
        GetTransform()->SetPosition(place);
    }
}

const engine::Camera* UIFollowWorld::MainCamera() {
    // While no camera is found the reference stays empty, so each call searches again.
    if (!camera_ || !camera_->IsActiveAndEnabled())
        camera_ = engine::Camera::Main(*GetGameObject()->GetRuntime());
    return camera_.Get();
}

void UIFollowWorld::ShowContent(bool visible) {
    engine::Transform* shown = content.Get();
    // Content may be this very object; deactivating it would stop LateUpdate, which is what brings
    // the content back.
    if (shown == nullptr || shown == GetTransform()) return;
    if (shown->GetGameObject()->ActiveSelf() != visible) shown->GetGameObject()->SetActive(visible);
}

}  // namespace ZUtilities
