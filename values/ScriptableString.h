#pragma once

#include "engine/core/Asset.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

// One shared text kept in stored settings (a player-chosen name), stored under `id` itself.
class ScriptableString : public engine::Asset {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // The stored key, with nothing added.
    std::string id;
    // Text used when nothing is stored yet.
    std::string defaultValue;

    // --- hooks ---

    // SetValue.
    engine::Event<> OnChange;

    // Reads the stored text again, even when it was read before.
    void OnEnable() override;

    // The current text; loads first if that has not happened yet.
    const std::string& GetValue();
    // Sets the text, stores it and fires OnChange.
    void SetValue(const std::string& newValue);

    bool InitialLoadDone() const { return initialLoadDone; }

private:
    void Load();

    // --- state ---
    std::string curValue;
    bool initialLoadDone = false;
};
