/*
 * Groups the particles and trails found under canvases into layers by canvas sorting order, lowest
 * first, and gives the view that draws them in screen pixels. Collect first gathers the distinct
 * orders that have something to show, then batches the effects and trails of each order through
 * SceneBatchCollector.
 */
#include "engine/render/UiOverlayCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SceneBatchCollector.h"
#include "engine/render/SceneRenderables.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {

// The sorting order the nearest live canvas above `component` draws at.
int OrderOf(const Component& component) {
    // Starts at the component's own object, so a canvas there counts; inactive or disabled
    // canvases are passed over for one further up.
    for (const Transform* at = component.GetTransform(); at != nullptr; at = at->Parent()) {
        const Canvas* canvas = at->GetGameObject()->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsActiveAndEnabled()) return canvas->EffectiveSortingOrder();
    }
    return 0;
}

}  // namespace

std::vector<UiOverlayCollector::Layer> UiOverlayCollector::Collect(const SceneRenderables& scene) {
    std::vector<Layer> layers;
    if (scene.uiEffects.empty() && scene.uiTrails.empty()) return layers;
    std::vector<int> orders;
    for (const ParticleEffect* effect : scene.uiEffects) {
        // Only effects with live particles bring in an order, so idle ones do not open a layer.
        if (effect->IsActiveAndEnabled() && effect->AliveCount() > 0) orders.push_back(OrderOf(*effect));
    }
    for (const TrailRenderer* trail : scene.uiTrails) {
        if (trail->IsActiveAndEnabled() && trail->CurrentMesh()) orders.push_back(OrderOf(*trail));
    }
    std::sort(orders.begin(), orders.end());
    // unique removes only neighbouring duplicates, hence the sort before it: orders 5, 0, 5 become
    // 0, 5.
    orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    for (int order : orders) {
        std::vector<ParticleEffect*> effects;
        std::vector<TrailRenderer*> trails;
        for (ParticleEffect* effect : scene.uiEffects) {
            if (OrderOf(*effect) == order) effects.push_back(effect);
        }
        for (TrailRenderer* trail : scene.uiTrails) {
            if (OrderOf(*trail) == order) trails.push_back(trail);
        }
        Layer layer{order, SceneBatchCollector::CollectEffects(effects, trails)};
        // An order whose batches come out empty gets no layer.
        if (!layer.batches.empty()) layers.push_back(std::move(layer));
    }
    return layers;
}

SceneView UiOverlayCollector::ScreenView(int width, int height) {
    SceneView view;
    view.view = Matrix4(1.0f);
    // One unit is one pixel, with the origin at the bottom left and y upwards. A size of zero is
    // raised to 1, as the projection divides by width and height.
    view.projection = glm::ortho(0.0f, static_cast<float>(std::max(width, 1)), 0.0f,
                                 static_cast<float>(std::max(height, 1)), -10000.0f, 10000.0f);
    return view;
}

}  // namespace engine
