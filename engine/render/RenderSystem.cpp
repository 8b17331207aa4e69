/*
 * Turns the state of the scenes into one frame of renderer calls. Draw refreshes the list of
 * renderables, derives a view from the first live camera and light, gathers and sorts the batches,
 * then draws the scene and lays the UI over it. The batch list and the renderable list are members
 * reused by each frame. Reading pixels back comes after EndFrame and before present_.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/BlendedOrder.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SceneBatchCollector.h"
#include "engine/render/SceneRenderables.h"
#include "engine/render/UiOverlayCollector.h"
#include "engine/render/UiQuadCollector.h"
#include "engine/render/WorldTextCollector.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {
// Null when the list is empty or everything in it is inactive or disabled, so callers must handle
// both.
template <class T>
T* FirstLive(const std::vector<T*>& found) {
    for (T* component : found) {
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
    // Read once, so the frame size, the aspect ratio and the UI view agree.
    const int width = Screen::Width();
    const int height = Screen::Height();
    renderer_->BeginFrame(width, height);
    scene_.Update(runtime_);
    const SceneRenderables& scene = scene_;
    const Camera* camera = FirstLive(scene.cameras);
    const SceneView view =
        CollectView(camera, FirstLive(scene.lights), static_cast<float>(width) / static_cast<float>(height));
    // Without a camera there is no scene to see, only the background and the UI.
    if (camera != nullptr) {
        // This must come before the text: it starts the list afresh and would discard batches
        // already in it.
        SceneBatchCollector::Collect(scene, batches_);
        WorldTextCollector::Collect(scene.texts, camera->GetTransform()->Rotation(), UiQuadCollector::Texts(),
                                    batches_);
        // Sorting waits until meshes and text are both in the list, so that they are ordered
        // together.
        BlendedOrder::Sort(batches_, camera->GetTransform()->Position());
    } else {
        // Without this the batches of the last frame that had a camera would be drawn again.
        batches_.clear();
    }
    renderer_->DrawScene(view, batches_);
    DrawUi(UiQuadCollector::Collect(), UiOverlayCollector::Collect(scene), width, height);
    renderer_->EndFrame();
    // A failed read empties the kept frame, so LastFrame never passes off an older picture as this
    // one.
    if (keepFrames_ && !renderer_->ReadPixels(lastFrame_, lastWidth_, lastHeight_)) {
        lastFrame_.clear();
        lastWidth_ = lastHeight_ = 0;
    }
    if (present_) present_();
}

void RenderSystem::DrawUi(const std::vector<UiQuad>& quads,
                          const std::vector<UiOverlayCollector::Layer>& overlay, int width, int height) {
    if (overlay.empty()) {
        renderer_->DrawUi(quads);
        return;
    }
    // Quads come in sorting order: each overlay layer goes in just before the first quad of its
    // own order or a higher one.
    const SceneView screen = UiOverlayCollector::ScreenView(width, height);
    // Quads before this index are already drawn. The layers are expected in rising order too.
    std::size_t drawn = 0;
    for (const UiOverlayCollector::Layer& layer : overlay) {
        // With quads of orders 0, 0, 5 and a layer of order 5, the first two quads are drawn, then
        // the layer, then the last quad.
        std::size_t end = drawn;
        while (end < quads.size() && quads[end].sortingOrder < layer.sortingOrder) ++end;
        if (end > drawn) renderer_->DrawUi(std::span<const UiQuad>(quads).subspan(drawn, end - drawn));
        drawn = end;
        renderer_->DrawOverlay(screen, layer.batches);
    }
    if (drawn < quads.size()) renderer_->DrawUi(std::span<const UiQuad>(quads).subspan(drawn));
}

SceneView RenderSystem::CollectView(const Camera* camera, const DirectionalLight* light, float aspect) {
    SceneView view;
    if (camera != nullptr) {
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix(aspect);
        view.clearColor = camera->backgroundColor;
    }
    if (light != nullptr) {
        const Vector3 direction = light->GetTransform()->Forward();
        // Normalising a zero vector would give NaN, so the view's default direction stays in that
        // case.
        if (glm::length(direction) > 0.0f) view.lightDirection = glm::normalize(direction);
        const Color& c = light->color;
        const float i = light->intensity;
        // Intensity scales only the colour channels; alpha stays 1.
        view.lightColor = Color(c.r * i, c.g * i, c.b * i, 1.0f);
        view.ambient = light->ambient;
    }
    return view;
}

}  // namespace engine
