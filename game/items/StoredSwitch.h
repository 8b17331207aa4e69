#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

// Something in a level that changes once and stays changed, such as a twig the swarm has pushed
// aside: Switch() remembers it under the level number and `id`, and raises OnSwitched; when the
// level is loaded again after it was switched, OnSwitched is raised again when the switch first
// runs, so the level shows it as it was left. OnSwitchedNow is raised only when it happens in play
// (for its sound).
class StoredSwitch : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    // Unique within the level; empty keeps nothing (logged).
    std::string id;

    // --- hooks ---
    engine::Event<> OnSwitched;
    engine::Event<> OnSwitchedNow;

    void Start() override;

    // Switches once; later calls do nothing.
    void Switch();
    bool IsSwitched() const { return switched; }

private:
    std::string Key() const;

    bool switched = false;
};
