#include "engine/render/SceneRenderables.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/AntRenderer.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/CreatureRenderer.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"

#include <typeinfo>

namespace engine {

namespace {

template <class T>
bool Take(Component* component, std::vector<T*>& into) {
    T* found = dynamic_cast<T*>(component);
    if (found != nullptr) into.push_back(found);
    return found != nullptr;
}

// The ants are by far the most, so they are tried first. Returns whether `c` is a canvas, under
// which particles and trails draw over the UI rather than in the scene.
bool Sort(Component* c, SceneRenderables& out) {
    // By the exact type first, which is cheaper than a cast.
    if (typeid(*c) == typeid(AntRenderer)) {
        out.ants.push_back(static_cast<AntRenderer*>(c));
        return false;
    }
    return !(Take(c, out.ants) || Take(c, out.meshes) || Take(c, out.sprites) || Take(c, out.effects) ||
             Take(c, out.trails) || Take(c, out.texts) || Take(c, out.cameras) || Take(c, out.lights) ||
             Take(c, out.creatures) || Take(c, out.shadows)) &&
           dynamic_cast<Canvas*>(c) != nullptr;
}

// Under a canvas only particles and trails draw; the rest is the UI's.
void SortUnderCanvas(Component* c, SceneRenderables& out) { Take(c, out.uiEffects) || Take(c, out.uiTrails); }

void Walk(const GameObject& object, SceneRenderables& out, bool underCanvas) {
    if (!object.ActiveInHierarchy()) return;
    const auto& components = object.Components();
    // The first is the transform.
    for (std::size_t i = 1; i < components.size(); ++i) {
        if (underCanvas) {
            SortUnderCanvas(components[i].get(), out);
        } else if (Sort(components[i].get(), out)) {
            underCanvas = true;
        }
    }
    const Transform* transform = object.GetTransform();
    for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
        Walk(*transform->GetChild(i)->GetGameObject(), out, underCanvas);
    }
}

}  // namespace

SceneRenderables SceneRenderables::Find(const Runtime& runtime) {
    SceneRenderables found;
    for (Scene* scene : runtime.LoadedScenes()) {
        for (GameObject* root : scene->Roots()) Walk(*root, found, false);
    }
    return found;
}

}  // namespace engine
