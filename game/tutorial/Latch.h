#pragma once

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

// Something the player has done in the level, kept once it happened. Once set it raises
// OnLatched at once and again every frame after, so that a tutorial step that only starts
// listening later (the player went ahead of the tutorial) still hears it. An unarmed latch
// ignores what happens until Arm() is called.
class Latch : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    // Listens from the start; off: only after Arm().
    bool armOnStart = true;

    // --- hooks ---
    engine::Event<> OnLatched;

    void Arm();
    // Sets the latch, if armed.
    void Set();
    bool IsArmed() const { return progress_->armed; }
    bool IsLatched() const { return progress_->latched; }

    void Start() override;
    void Update() override;

protected:
    Latch() = default;
    Latch(const Latch&) = default;

    // Called when armed, to begin watching.
    virtual void Armed() {}

private:
    struct Progress {
        bool armed = false;
        bool latched = false;
    };
    engine::NotCopied<Progress> progress_;
};
