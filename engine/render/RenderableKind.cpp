#include "engine/render/RenderableKind.h"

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

#include <cstddef>
#include <typeinfo>

namespace engine {
namespace {

template <class T>
bool Is(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}

// The first kind the component is, in the order drawing has always tried them.
RenderableKind Classify(const Component& c) {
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

// Kinds by exact type, in an open-addressed table that never forgets (the set of types is fixed
// for the run). Should it ever fill, the rest are classified each time.
class KindTable {
public:
    RenderableKind Of(const Component& component) {
        const std::type_info* type = &typeid(component);
        const std::size_t start = (reinterpret_cast<std::uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull >> 54;
        for (std::size_t probe = 0; probe < kSlots; ++probe) {
            Slot& slot = slots_[(start + probe) & (kSlots - 1)];
            if (slot.type == type) return slot.kind;
            if (slot.type != nullptr) continue;
            slot.type = type;
            slot.kind = Classify(component);
            return slot.kind;
        }
        return Classify(component);
    }

private:
    static constexpr std::size_t kSlots = 1024;  // 2^10, the hash's top bits
    struct Slot {
        const std::type_info* type = nullptr;
        RenderableKind kind = RenderableKind::None;
    };
    Slot slots_[kSlots];
};

}  // namespace

RenderableKind RenderableKindOf(const Component& component) {
    static KindTable table;
    return table.Of(component);
}

}  // namespace engine
