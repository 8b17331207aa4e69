#include "engine/render/RenderSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {
// The part of the image its fill leaves showing, in screen pixels (radial fills show whole for now).
Rect FilledScreenRect(Image& image, RectTransform& rect) {
    const Rect screen = rect.ScreenRect();
    const Rect local = rect.LocalRect();
    if (local.width <= 0.0f || local.height <= 0.0f) return screen;
    const Rect filled = image.FilledRect();
    const float sx = screen.width / local.width;
    const float sy = screen.height / local.height;
    return Rect{screen.x + (filled.x - local.x) * sx, screen.y + (filled.y - local.y) * sy, filled.width * sx,
                filled.height * sy};
}

template <class T>
T* FirstLive(const Runtime& runtime) {
    for (T* component : runtime.FindAll<T>()) {
        if (component->IsActiveAndEnabled()) return component;
    }
    return nullptr;
}
}  // namespace

RenderSystem::RenderSystem(Runtime& runtime, std::unique_ptr<Renderer> renderer)
    : runtime_(runtime), renderer_(renderer ? std::move(renderer) : std::make_unique<NullRenderer>()) {}

RenderSystem& RenderSystem::Install(Runtime& runtime, std::unique_ptr<Renderer> renderer) {
    return *runtime.AddSystem(std::make_unique<RenderSystem>(runtime, std::move(renderer)));
}

void RenderSystem::Draw() {
    const int width = Screen::Width();
    const int height = Screen::Height();
    renderer_->BeginFrame(width, height);
    const SceneView view = CollectView(static_cast<float>(width) / static_cast<float>(height));
    // Without a camera there is no scene to see, only the background and the UI.
    std::vector<DrawBatch> batches;
    if (FirstLive<Camera>(runtime_) != nullptr) batches = CollectBatches();
    renderer_->DrawScene(view, batches);
    renderer_->DrawUi(CollectUi());
    renderer_->EndFrame();
    if (keepFrames_ && !renderer_->ReadPixels(lastFrame_, lastWidth_, lastHeight_)) {
        lastFrame_.clear();
        lastWidth_ = lastHeight_ = 0;
    }
    if (present_) present_();
}

SceneView RenderSystem::CollectView(float aspect) const {
    SceneView view;
    if (const Camera* camera = FirstLive<Camera>(runtime_)) {
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix(aspect);
        view.clearColor = camera->backgroundColor;
    }
    if (const DirectionalLight* light = FirstLive<DirectionalLight>(runtime_)) {
        const Vector3 direction = light->GetTransform()->Forward();
        if (glm::length(direction) > 0.0f) view.lightDirection = glm::normalize(direction);
        const Color& c = light->color;
        const float i = light->intensity;
        view.lightColor = Color(c.r * i, c.g * i, c.b * i, 1.0f);
        view.ambient = light->ambient;
    }
    return view;
}

std::vector<DrawBatch> RenderSystem::CollectBatches() const {
    std::vector<DrawBatch> batches;
    for (const MeshRenderer* renderer : runtime_.FindAll<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        std::shared_ptr<const Mesh> mesh = renderer->DrawnMesh();
        DrawBatch* batch = nullptr;
        for (DrawBatch& candidate : batches) {
            if (candidate.mesh == mesh && candidate.material == renderer->material) {
                batch = &candidate;
                break;
            }
        }
        if (batch == nullptr) batch = &batches.emplace_back(DrawBatch{mesh, renderer->material, {}});
        batch->models.push_back(renderer->GetTransform()->LocalToWorldMatrix());
    }
    return batches;
}

std::vector<UiQuad> RenderSystem::CollectUi() {
    std::vector<UiQuad> quads;
    for (const UiDrawItem& item : UiDrawList::Collect()) {
        // Only images are flat colour; text waits for the glyph atlas.
        auto* image = dynamic_cast<Image*>(item.graphic);
        if (image == nullptr) continue;
        RectTransform* rect = image->GetRectTransform();
        if (rect == nullptr) continue;
        quads.push_back(UiQuad{FilledScreenRect(*image, *rect), item.color, item.clipped, item.clip});
    }
    return quads;
}

}  // namespace engine
