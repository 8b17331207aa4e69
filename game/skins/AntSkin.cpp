/*
 * Dresses an ant in two ways. Awake colours the ant found above a skin object that has a parent;
 * PutOn works from the skin itself, handing the wearer's renderer the colour and a shared list of
 * meshes with their matrices. That list is gathered by one walk down the skin's hierarchy, on
 * first request.
 */
#include "game/skins/AntSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/AntRenderer.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

const engine::TypeInfo& AntSkin::typeInfo =
    engine::Reflect<AntSkin>("AntSkin").Base<ZUtilities::Skin>().Field("color", &AntSkin::color);

namespace {

engine::Matrix4 LocalMatrix(const engine::Transform& t) {
    // Scale acts first, then rotation, then translation: with scale 2, no rotation and position
    // (1, 0, 0), the point (1, 0, 0) lands at (3, 0, 0).
    return glm::scale(
        glm::translate(engine::Matrix4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()),
        t.LocalScale());
}

// Every mesh under `object` (itself included), placed in the space of the skin root's parent.
void CollectPieces(const engine::GameObject& object, const engine::Matrix4& parentSpace,
                   engine::AntAttachments& into) {
    // An inactive object drops its whole subtree, whereas a disabled renderer below drops just its
    // own mesh.
    if (!object.ActiveSelf()) return;
    const engine::Transform& transform = *object.GetTransform();
    const engine::Matrix4 space = parentSpace * LocalMatrix(transform);
    for (const engine::MeshRenderer* renderer : object.GetComponents<engine::MeshRenderer>()) {
        if (renderer->Enabled()) into.push_back({renderer->DrawnMesh(), renderer->material, space});
    }
    for (const engine::Transform* child : transform.Children())
        CollectPieces(*child->GetGameObject(), space, into);
}

}  // namespace

engine::AntRenderer* AntSkin::AntOf(engine::GameObject& wearer) {
    return wearer.GetComponentInParent<engine::AntRenderer>();
}

void AntSkin::Awake() {
    engine::Transform* parent = GetTransform()->Parent();
    if (parent == nullptr) return;
    if (auto* ant = AntOf(*parent->GetGameObject())) ant->color = color;
}

std::shared_ptr<const engine::AntAttachments> AntSkin::Pieces() const {
    // Once built, the list is not refreshed: pieces switched on or off later do not show in it.
    if (pieces_) return pieces_;
    auto pieces = std::make_shared<engine::AntAttachments>();
    CollectPieces(*GetGameObject(), engine::Matrix4(1.0f), *pieces);
    pieces_ = std::move(pieces);
    return pieces_;
}

void AntSkin::PutOn(engine::GameObject& wearer) const {
    engine::AntRenderer* ant = AntOf(wearer);
    if (ant == nullptr) return;
    ant->color = color;
    ant->attachments = Pieces();
}

void AntSkin::TakeOff(engine::GameObject& wearer) const {
    // The colour stays, as it does when a copied skin is destroyed; the pieces go.
    if (engine::AntRenderer* ant = AntOf(wearer)) ant->attachments.reset();
}
