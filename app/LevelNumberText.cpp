/*
 * Writes a label once, in Start, by joining the prefix to the current level number held by
 * GameManager. If the Text or the manager is absent, an error is logged and the label keeps the
 * text it had.
 */
#include "app/LevelNumberText.h"

#include "app/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"

const engine::TypeInfo& LevelNumberText::typeInfo = engine::Reflect<LevelNumberText>("LevelNumberText")
                                                        .Base<engine::Component>()
                                                        .Field("prefix", &LevelNumberText::prefix);

void LevelNumberText::Start() {
    auto* text = GetComponent<engine::Text>();
    if (text == nullptr) {
        engine::Log::Error("LevelNumberText on '" + GetGameObject()->Name() +
                           "' needs a Text on its object.");
        return;
    }
    KelvoKit::GameManager* manager = KelvoKit::GameManager::Instance.Get();
    if (manager == nullptr) {
        engine::Log::Error("LevelNumberText: there is no GameManager to read the level from.");
        return;
    }
    // Read only here, so a later change of the number or prefix does not reach the label.
    text->SetText(prefix + std::to_string(manager->GetCurrentLevelNumber()));
}
