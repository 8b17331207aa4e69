/*
 * Sorts components into drawing kinds by their dynamic type. The lookup goes through one table
 * shared by all callers, which turns to the chain of casts in Classify for its answers. Those
 * answers must depend on the type alone, never on a component's state.
 */
#include "engine/render/RenderableKind.h"

#include "engine/core/ExactTypeTable.h"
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

namespace engine {
namespace {

template <class T>
bool Is(const Component& component) {
    // The pointer form of the cast gives null on a mismatch instead of throwing; a class derived
    // from T matches too.
    return dynamic_cast<const T*>(&component) != nullptr;
}

// The first kind the component is, in the order drawing has always tried them.
RenderableKind Classify(const Component& c) {
    // A component matching several of these gets the earliest, so a subclass needing its own kind
    // must be tested before its base.
    if (Is<AntRenderer>(c)) return RenderableKind::Ant;
    if (Is<MeshRenderer>(c)) return RenderableKind::Mesh;
    if (Is<SpriteRenderer>(c)) return RenderableKind::Sprite;
    if (Is<ParticleEffect>(c)) return RenderableKind::Effect;
    if (Is<TrailRenderer>(c)) return RenderableKind::Trail;
    if (Is<TextMesh>(c)) return RenderableKind::Text;
    if (Is<Camera>(c)) return RenderableKind::Camera;
    if (Is<DirectionalLight>(c)) return RenderableKind::Light;
    if (Is<CreatureRenderer>(c)) return RenderableKind::Creature;
    if (Is<BlobShadow>(c)) return RenderableKind::Shadow;
    if (Is<Canvas>(c)) return RenderableKind::Canvas;
    return RenderableKind::None;
}

}  // namespace

RenderableKind RenderableKindOf(const Component& component) {
    // Being static, the table lasts from the first call to the end of the program.
    static ExactTypeTable<RenderableKind, &Classify> table;
    return table.Of(component);
}

}  // namespace engine
