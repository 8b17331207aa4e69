/*
 * Walks the object trees of the loaded scenes and files the components that drawing needs into
 * typed lists. Update is the way in: when the runtime or its scene version differs from the last
 * walk, it empties the lists and sends each root through Walk, which goes depth first, parents
 * before children. Walk hands components to Sort until it meets a canvas, and from there down to
 * SortUnderCanvas. The lists hold raw pointers to components the objects keep, so after a scene
 * change Update has to run before they are read again.
 */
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
#include "engine/render/RenderableKind.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

#include <typeinfo>

namespace engine {

namespace {

// Returns whether `c` is a canvas, under which particles and trails draw over the UI rather than in
// the scene.
bool Sort(Component* c, SceneRenderables& out) {
    // The ants are by far the most: their exact type is tried before the table.
    if (typeid(*c) == typeid(AntRenderer)) {
        // The exact type has matched, so the cast needs no check. A class derived from AntRenderer
        // fails that test and goes on to the table.
        out.ants.push_back(static_cast<AntRenderer*>(c));
        return false;
    }
    switch (RenderableKindOf(*c)) {
        case RenderableKind::None:
            return false;
        case RenderableKind::Ant:
            out.ants.push_back(static_cast<AntRenderer*>(c));
            return false;
        case RenderableKind::Mesh:
            out.meshes.push_back(static_cast<MeshRenderer*>(c));
            return false;
        case RenderableKind::Sprite:
            out.sprites.push_back(static_cast<SpriteRenderer*>(c));
            return false;
        case RenderableKind::Effect:
            out.effects.push_back(static_cast<ParticleEffect*>(c));
            return false;
        case RenderableKind::Trail:
            out.trails.push_back(static_cast<TrailRenderer*>(c));
            return false;
        case RenderableKind::Text:
            out.texts.push_back(static_cast<TextMesh*>(c));
            return false;
        case RenderableKind::Camera:
            out.cameras.push_back(static_cast<Camera*>(c));
            return false;
        case RenderableKind::Light:
            out.lights.push_back(static_cast<DirectionalLight*>(c));
            return false;
        case RenderableKind::Creature:
            out.creatures.push_back(static_cast<CreatureRenderer*>(c));
            return false;
        case RenderableKind::Shadow:
            out.shadows.push_back(static_cast<BlobShadow*>(c));
            return false;
        // The canvas itself is not listed; returning true switches the walk to the UI rules.
        case RenderableKind::Canvas:
            return true;
    }
    return false;
}

// Under a canvas only particles and trails draw; the rest is the UI's.
void SortUnderCanvas(Component* c, SceneRenderables& out) {
    const RenderableKind kind = RenderableKindOf(*c);
    if (kind == RenderableKind::Effect) out.uiEffects.push_back(static_cast<ParticleEffect*>(c));
    if (kind == RenderableKind::Trail) out.uiTrails.push_back(static_cast<TrailRenderer*>(c));
}

// underCanvas is passed by value: a canvas turns it on for the components after it on the same
// object and for everything below, while that object's siblings keep the caller's value.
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
    // Children not made yet have nothing to draw.
    for (const Transform* child : object.GetTransform()->MadeChildren()) Walk(*child->GetGameObject(), out, underCanvas);
}

}  // namespace

SceneRenderables SceneRenderables::Find(const Runtime& runtime) {
    SceneRenderables found;
    found.Update(runtime);
    return found;
}

void SceneRenderables::Update(const Runtime& runtime) {
    // walked_ starts null, so the first call always walks. Both have to match, since two runtimes
    // could carry the same version number.
    if (walked_ == &runtime && version_ == runtime.SceneVersion()) return;
    Clear();
    for (Scene* scene : runtime.LoadedScenes()) {
        for (GameObject* root : scene->Roots()) Walk(*root, *this, false);
    }
    walked_ = &runtime;
    version_ = runtime.SceneVersion();
}

void SceneRenderables::Clear() {
    // Walk only appends, so every list has to be emptied here; one left out would keep its old
    // pointers with the new ones behind them.
    cameras.clear();
    lights.clear();
    meshes.clear();
    ants.clear();
    sprites.clear();
    effects.clear();
    trails.clear();
    texts.clear();
    uiEffects.clear();
    uiTrails.clear();
    creatures.clear();
    shadows.clear();
}

}  // namespace engine
