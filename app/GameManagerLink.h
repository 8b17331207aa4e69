#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

// Lets content in a scene call the game manager, which lives in the managers group of another
// scene and so cannot be a binding's target itself: a button's OnClick binds to this link on its
// own object, and the link calls GameManager::Instance.
class GameManagerLink : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    void LoadCurrentLevel();
    void LevelCompleted();
    void LevelFailed();
    void LoadNextLevel();
    void ReloadCurrentLevel();
};
