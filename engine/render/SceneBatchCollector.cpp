/*
 * Gathers what is live in a scene into instanced batches, one for each distinct mix of mesh,
 * material and shading. Each Collect function walks one kind of renderable, skips the inactive
 * ones, asks Batches for the fitting batch and appends a matrix, plus a params entry for shadings
 * other than Lit. Matrices and params must be appended together, since the same index describes
 * the same copy. Batches overwrites the caller's list from the front, and Finish has to follow the
 * last append to cut off what this frame didn't use.
 */
#include "engine/render/SceneBatchCollector.h"

#include "engine/core/Transform.h"
#include "engine/render/AntMesh.h"
#include "engine/render/AntRenderer.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/CreatureMeshes.h"
#include "engine/render/CreatureRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SceneRenderables.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {

// The batches of one frame, found by mesh, material and shading. Runs of renderers usually share
// a batch (a swarm of one colour), so the last one found is tried first.
class Batches {
public:
    Batches() : list_(own_) {}
    // Reuses the batches (and the room their copies had) of the frame before.
    explicit Batches(std::vector<DrawBatch>& list) : list_(list) {
        // Clearing the vectors keeps their capacity. Old meshes and materials stay in place but
        // can't match, because used_ starts at zero.
        for (DrawBatch& batch : list_) {
            batch.models.clear();
            batch.params.clear();
        }
    }
    // The reference holds until the next call, which may grow the list and move its batches.
    // Callers that keep a pointer across copies make no other call in between or take the new
    // result.
    DrawBatch& For(const std::shared_ptr<const Mesh>& mesh, const Material& material, BatchShading shading) {
        if (last_ < used_ && Matches(list_[last_], mesh, material, shading)) return list_[last_];
        // The member itself is the loop counter. If three batches are used and none match, it ends
        // at 3, the slot the new batch is about to take, so the next call tries that one first.
        for (last_ = 0; last_ < used_; ++last_) {
            if (Matches(list_[last_], mesh, material, shading)) return list_[last_];
        }
        // The list grows only once the slots left from the frame before have run out.
        if (used_ == list_.size()) list_.emplace_back();
        DrawBatch& batch = list_[used_++];
        batch.mesh = mesh;
        batch.material = material;
        batch.shading = shading;
        return batch;
    }
    // Drops the batches left over from a busier frame, which would otherwise reach the renderer
    // with no copies in them.
    void Finish() { list_.resize(used_); }
    std::vector<DrawBatch> Take() {
        Finish();
        // list_ is a reference, so without the move the whole list would be copied.
        return std::move(list_);
    }

private:
    static bool Matches(const DrawBatch& batch, const std::shared_ptr<const Mesh>& mesh,
                        const Material& material, BatchShading shading) {
        // Meshes are compared by pointer: two equal meshes built separately don't share a batch.
        // The cheap tests come before the material.
        return batch.mesh == mesh && batch.shading == shading && batch.material == material;
    }

    // Used only by the default constructor; declared before list_, which binds to it.
    std::vector<DrawBatch> own_;
    std::vector<DrawBatch>& list_;
    std::size_t used_ = 0;
    std::size_t last_ = 0;
};

// The object-to-world matrix of a transform with no parent, built in place rather than as the
// product of three.
Matrix4 RootMatrix(const Transform& transform) {
    Matrix4 m = glm::mat4_cast(transform.LocalRotation());
    const Vector3 scale = transform.LocalScale();
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so an
    // x scale of 2 doubles column 0 alone. The position then fills the last column. A parent's
    // transform is not included.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(transform.LocalPosition(), 1.0f);
    return m;
}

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
    // A swarm is mostly one colour: the batch of the ant before is tried first, without a lookup.
    DrawBatch* batch = nullptr;
    Color colour;
    for (const AntRenderer* ant : scene.ants) {
        if (!ant->IsActiveAndEnabled()) continue;
        // Colours red, red, blue, red look up a batch three times and still end in two batches.
        // The null test covers the first ant, when colour holds nothing meaningful yet.
        if (batch == nullptr || !(ant->color == colour)) {
            Material material;
            material.color = ant->color;
            material.transparent = ant->color.a < 1.0f;
            colour = ant->color;
            batch = &batches.For(mesh, material, BatchShading::Ant);
            // Room for the whole swarm is an upper bound for any one colour. Capacity survives
            // between frames, so this normally reserves only when the swarm grows.
            if (batch->models.capacity() < scene.ants.size()) {
                batch->models.reserve(scene.ants.size());
                batch->params.reserve(scene.ants.size());
            }
        }
        const Transform& transform = *ant->GetTransform();
        batch->models.push_back(transform.Parent() ? transform.LocalToWorldMatrix() : RootMatrix(transform));
        batch->params.push_back(AntMesh::Pack(ant->pose));
    }
}

// The pieces ants wear (a skin's bands and spots), each placed on its ant. Pieces of one mesh and
// material, whichever ant wears them, are one batch.
void CollectAntAttachments(const SceneRenderables& scene, Batches& batches) {
    for (const AntRenderer* ant : scene.ants) {
        // The pointer is tested before the list is read; ants wearing nothing are passed over
        // before the activity check.
        if (!ant->attachments || ant->attachments->empty() || !ant->IsActiveAndEnabled()) continue;
        const Transform& transform = *ant->GetTransform();
        // Worked out once per ant and shared by all its pieces.
        const Matrix4 model = transform.Parent() ? transform.LocalToWorldMatrix() : RootMatrix(transform);
        for (const AntAttachment& piece : *ant->attachments) {
            if (!piece.mesh) continue;
            // The piece's own placement applies first, then the ant's, so the piece follows its
            // ant as it moves, turns and scales.
            batches.For(piece.mesh, piece.material, BatchShading::Lit).models.push_back(model * piece.local);
        }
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
        // The tint travels with each copy instead of in the material, so sprites of different
        // colours but one texture and blend mode share a batch.
        batch.params.push_back({ToVector(sprite->color), Vector4(0.0f)});
    }
}

void CollectParticles(const std::vector<ParticleEffect*>& effects, Batches& batches) {
    const std::shared_ptr<const Mesh> mesh = ParticleEffect::SharedMesh();
    Material material;
    material.transparent = true;
    DrawBatch* batch = nullptr;
    for (const ParticleEffect* effect : effects) {
        // Effects with nothing in the air are skipped before the lookup, so a scene of idle
        // effects adds no empty batch.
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
        // A trail's mesh is its own strip, so trails with different meshes get separate batches
        // even though the material is the same.
        DrawBatch& batch = batches.For(trail->CurrentMesh(), material, BatchShading::Unlit);
        batch.models.push_back(Matrix4(1.0f));  // the strip is in world space already
        // The 1 in the second vector sets trails apart from sprites and particles, which use the
        // same shading but pass zeros there.
        batch.params.push_back({ToVector(trail->color), Vector4(1.0f, 0.0f, 0.0f, 0.0f)});
    }
}

// The beetles and cats: few, each posed per copy like the ants.
void CollectCreatures(const SceneRenderables& scene, Batches& batches) {
    for (const CreatureRenderer* creature : scene.creatures) {
        if (!creature->IsActiveAndEnabled()) continue;
        Material material;
        material.color = creature->color;
        material.transparent = creature->color.a < 1.0f;
        // The mesh depends on the shape, so creatures of one shape and colour share a batch
        // whatever their poses.
        DrawBatch& batch = batches.For(CreatureMeshes::Shared(creature->shape), material, BatchShading::Ant);
        batch.models.push_back(creature->GetTransform()->LocalToWorldMatrix());
        batch.params.push_back(AntMesh::Pack(creature->pose));
    }
}

// The blobs under objects: one batch whatever they lie under.
void CollectShadows(const SceneRenderables& scene, Batches& batches) {
    DrawBatch* batch = nullptr;
    for (const BlobShadow* shadow : scene.shadows) {
        if (!shadow->IsActiveAndEnabled()) continue;
        const float strength = shadow->Strength();
        // An invisible shadow costs neither a copy nor, if all are like it, a batch.
        if (strength <= 0.0f) continue;
        if (batch == nullptr) {
            Material material;
            material.transparent = true;
            batch = &batches.For(BlobShadow::SharedMesh(), material, BatchShading::Shadow);
        }
        batch->models.push_back(shadow->GroundMatrix());
        const float spread = std::max(shadow->spread, 0.0f);
        // The footprint is asked for only when the spread needs it. Strength 0.5 with a spread of
        // 0 or less packs as (0.5, 0, 0, 0).
        const Vector2 box = spread > 0.0f ? shadow->Footprint() : Vector2(0.0f);
        batch->params.push_back({Vector4(strength, spread, box.x, box.y), Vector4(0.0f)});
    }
}

}  // namespace

std::vector<DrawBatch> SceneBatchCollector::Collect(const Runtime& runtime) {
    // Walks the runtime for its renderables on each call; callers that already hold them can use
    // the overloads below.
    return Collect(SceneRenderables::Find(runtime));
}

std::vector<DrawBatch> SceneBatchCollector::Collect(const SceneRenderables& scene) {
    std::vector<DrawBatch> batches;
    Collect(scene, batches);
    return batches;
}

void SceneBatchCollector::Collect(const SceneRenderables& scene, std::vector<DrawBatch>& into) {
    // Whatever the list held is discarded, but its storage is reused, so passing the same list
    // each frame saves allocations.
    Batches batches(into);
    CollectMeshes(scene, batches);
    CollectAnts(scene, batches);
    CollectAntAttachments(scene, batches);
    CollectSprites(scene, batches);
    CollectParticles(scene.effects, batches);
    CollectTrails(scene.trails, batches);
    CollectCreatures(scene, batches);
    CollectShadows(scene, batches);
    batches.Finish();
}

std::vector<DrawBatch> SceneBatchCollector::CollectEffects(const std::vector<ParticleEffect*>& effects,
                                                           const std::vector<TrailRenderer*>& trails) {
    // Starts from a list of its own, so the result holds only these effects and trails and can be
    // drawn apart from the scene.
    Batches batches;
    CollectParticles(effects, batches);
    CollectTrails(trails, batches);
    return batches.Take();
}

}  // namespace engine
