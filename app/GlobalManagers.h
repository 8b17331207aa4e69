#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

// Marks the application-wide managers group (the root of the "GlobalManagers" template: the game
// manager, the loading-screen transition, the service start-up and whatever else every scene
// needs). The group is made once per run, before the first scene loads, and kept across loads.
class GlobalManagers : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The name of the template the group is made from.
    static constexpr char TemplateName[] = "GlobalManagers";

    // The live group's marker; none before the group exists and after the runtime shuts down.
    static inline engine::Ref<GlobalManagers> Instance;

    // Run once per run by the start-up hooks: makes the group from its template, unless one is
    // already live. A missing template is reported and the game goes on without the group.
    static void SpawnManagers();

    // The first marker becomes Instance and keeps its object across loads; a later one (a copy
    // of the group placed in a level for playing it directly) destroys its own object.
    void Awake() override;
};
