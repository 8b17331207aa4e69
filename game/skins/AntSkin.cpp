#include "game/skins/AntSkin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/AntRenderer.h"

const engine::TypeInfo& AntSkin::typeInfo =
    engine::Reflect<AntSkin>("AntSkin").Base<ZUtilities::Skin>().Field("color", &AntSkin::color);

void AntSkin::Awake() {
    engine::Transform* parent = GetTransform()->Parent();
    if (parent == nullptr) return;
    if (auto* ant = parent->GetGameObject()->GetComponentInParent<engine::AntRenderer>()) ant->color = color;
}
