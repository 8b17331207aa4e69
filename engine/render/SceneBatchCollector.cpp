#include "engine/render/SceneBatchCollector.h"

#include "engine/core/Transform.h"
#include "engine/render/AntMesh.h"
#include "engine/render/AntRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SceneRenderables.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// The batches of one frame, found by mesh, material and shading. Runs of renderers usually share
// a batch (a swarm of one colour), so the last one found is tried first.
class Batches {
public:
    DrawBatch& For(const std::shared_ptr<const Mesh>& mesh, const Material& material, BatchShading shading) {
        if (last_ < list_.size() && Matches(list_[last_], mesh, material, shading)) return list_[last_];
        for (last_ = 0; last_ < list_.size(); ++last_) {
            if (Matches(list_[last_], mesh, material, shading)) return list_[last_];
        }
        return list_.emplace_back(DrawBatch{mesh, material, {}, shading, {}});
    }
    std::vector<DrawBatch> Take() { return std::move(list_); }

private:
    static bool Matches(const DrawBatch& batch, const std::shared_ptr<const Mesh>& mesh,
                        const Material& material, BatchShading shading) {
        return batch.mesh == mesh && batch.shading == shading && batch.material == material;
    }

    std::vector<DrawBatch> list_;
    std::size_t last_ = 0;
};

Vector4 ToVector(const Color& c) { return {c.r, c.g, c.b, c.a}; }

void CollectMeshes(const SceneRenderables& scene, Batches& batches) {
    for (const MeshRenderer* renderer : scene.meshes) {
        if (!renderer->IsActiveAndEnabled()) continue;
        std::shared_ptr<const Mesh> mesh = renderer->DrawnMesh();
        if (!mesh) continue;
        batches.For(mesh, renderer->material, BatchShading::Lit)
            .models.push_back(renderer->GetTransform()->LocalToWorldMatrix());
    }
}

void CollectAnts(const SceneRenderables& scene, Batches& batches) {
    const std::shared_ptr<const Mesh> mesh = AntMesh::Shared();
    for (const AntRenderer* ant : scene.ants) {
        if (!ant->IsActiveAndEnabled()) continue;
        Material material;
        material.color = ant->color;
        material.transparent = ant->color.a < 1.0f;
        DrawBatch& batch = batches.For(mesh, material, BatchShading::Ant);
        // A swarm is mostly one colour: room for all of it at once rather than growing by copies.
        if (batch.models.empty()) {
            batch.models.reserve(scene.ants.size());
            batch.params.reserve(scene.ants.size());
        }
        batch.models.push_back(ant->GetTransform()->LocalToWorldMatrix());
        batch.params.push_back(AntMesh::Pack(ant->pose));
    }
}

void CollectSprites(const SceneRenderables& scene, Batches& batches) {
    const std::shared_ptr<const Mesh> mesh = SpriteRenderer::SharedMesh();
    for (const SpriteRenderer* sprite : scene.sprites) {
        if (!sprite->IsActiveAndEnabled()) continue;
        Material material;
        material.transparent = sprite->IsBlended();
        material.texture = sprite->texture;
        DrawBatch& batch = batches.For(mesh, material, BatchShading::Unlit);
        batch.models.push_back(sprite->ModelMatrix());
        batch.params.push_back({ToVector(sprite->color), Vector4(0.0f)});
    }
}

void CollectParticles(const std::vector<ParticleEffect*>& effects, Batches& batches) {
    const std::shared_ptr<const Mesh> mesh = ParticleEffect::SharedMesh();
    Material material;
    material.transparent = true;
    DrawBatch* batch = nullptr;
    for (const ParticleEffect* effect : effects) {
        if (!effect->IsActiveAndEnabled() || effect->AliveCount() == 0) continue;
        if (batch == nullptr) batch = &batches.For(mesh, material, BatchShading::Unlit);
        for (const ParticleEffect::Particle& particle : effect->Particles()) {
            const Matrix4 model =
                glm::scale(glm::translate(Matrix4(1.0f), particle.position), Vector3(particle.size));
            batch->models.push_back(model);
            batch->params.push_back({ToVector(ParticleEffect::ColorOf(particle)), Vector4(0.0f)});
        }
    }
}

void CollectTrails(const std::vector<TrailRenderer*>& trails, Batches& batches) {
    Material material;
    material.transparent = true;
    for (const TrailRenderer* trail : trails) {
        if (!trail->IsActiveAndEnabled() || !trail->CurrentMesh()) continue;
        DrawBatch& batch = batches.For(trail->CurrentMesh(), material, BatchShading::Unlit);
        batch.models.push_back(Matrix4(1.0f));  // the strip is in world space already
        batch.params.push_back({ToVector(trail->color), Vector4(1.0f, 0.0f, 0.0f, 0.0f)});
    }
}

}  // namespace

std::vector<DrawBatch> SceneBatchCollector::Collect(const Runtime& runtime) {
    return Collect(SceneRenderables::Find(runtime));
}

std::vector<DrawBatch> SceneBatchCollector::Collect(const SceneRenderables& scene) {
    Batches batches;
    CollectMeshes(scene, batches);
    CollectAnts(scene, batches);
    CollectSprites(scene, batches);
    CollectParticles(scene.effects, batches);
    CollectTrails(scene.trails, batches);
    return batches.Take();
}

std::vector<DrawBatch> SceneBatchCollector::CollectEffects(const std::vector<ParticleEffect*>& effects,
                                                           const std::vector<TrailRenderer*>& trails) {
    Batches batches;
    CollectParticles(effects, batches);
    CollectTrails(trails, batches);
    return batches.Take();
}

}  // namespace engine
